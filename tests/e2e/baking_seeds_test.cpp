// The seed chooses the tin and the plate the autoplayer bakes with: three
// whole runs with three seeds make at least two different cakes on at least
// two different plates, and every run bakes through the oven.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/run_game.h"

using game_test::GameRun;

namespace {

GameRun autoplayWithSeed(int seed) {
    // Only the printed lines count here, so the screen is not drawn.
    return game_test::runGame({"--headless", "--autoplay", "--no-draw", "--seed", std::to_string(seed)});
}

}  // namespace

TEST(BakingSeeds, ThreeSeedsBakeAtLeastTwoMouldsOnAtLeastTwoPlates) {
    std::vector<std::future<GameRun>> runs;
    for (int seed : {1, 2, 3}) runs.push_back(std::async(std::launch::async, autoplayWithSeed, seed));
    std::set<std::string> moulds, plates;
    std::regex cake(R"(cake: .* mould (\d+) plate (tuopan_\d+) )");
    for (auto& future : runs) {
        GameRun run = future.get();
        ASSERT_EQ(run.exitCode, 0) << run.output;
        for (const char* scene :
             {"scene 6 SelectmojuWin done", "scene 7 KaoxiangWin done", "scene 8 SelectPanziWin done"})
            EXPECT_NE(run.output.find(scene), std::string::npos) << scene << "\n" << run.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(run.output, m, cake)) << run.output;
        moulds.insert(m[1]);
        plates.insert(m[2]);
    }
    EXPECT_GE(moulds.size(), 2u);
    EXPECT_GE(plates.size(), 2u);
}
