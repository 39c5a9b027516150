// The seed chooses the tin and the plate the autoplayer bakes with: three
// whole runs with three seeds make at least two different cakes on at least
// two different plates, and every run bakes through the oven.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct GameRun {
    int exitCode = -1;
    std::string output;
};

GameRun autoplayWithSeed(int seed) {
    const char* binary = std::getenv("BRINDLEBAKE_BINARY");
    std::string command = std::string("'") + (binary ? binary : ".") + "/brindlebake' --headless --autoplay --seed " +
                          std::to_string(seed) + " 2>/dev/null";
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
