// Every screen mashed as a small child would (seeded taps, drags, long presses,
// double taps and back keys, through the real input path, a fixed number of
// frames on each), then played by the built-in autoplayer: the game must not
// crash, and every screen must still be finished, the cake made and eaten.
#include <gtest/gtest.h>

#include <future>
#include <regex>
#include <string>
#include <vector>

#include "support/run_game.h"

using game_test::GameRun;
using game_test::runGame;

namespace {

// Seeds 1 and 2 take the two tools (the mixer on odd seeds, the whisk on even).
const char* const kSeeds[] = {"1", "2", "3"};
const char* const kMashFrames = "240";

}  // namespace

TEST(MashedScreens, EveryScreenSurvivesMashingAndCanStillBeFinished) {
    std::vector<std::future<GameRun>> runs;
    for (const char* seed : kSeeds) {
        std::string data = game_test::freshDir("bb-mash", std::string("data-") + seed).string();
        runs.push_back(std::async(std::launch::async, [seed, data] {
            return runGame({"--headless", "--no-draw", "--mute", "--autoplay-mash", kMashFrames, "--seed", seed,
                            "--seconds", "1200", "--data-dir", data});
        }));
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(std::string("seed ") + kSeeds[i]);
        GameRun run = runs[i].get();
        EXPECT_EQ(run.exitCode, 0) << run.output;
        for (int scene = 0; scene <= 12; ++scene)
            EXPECT_NE(run.output.find("mashing scene " + std::to_string(scene) + " "), std::string::npos)
                << "scene " << scene << " was not mashed";
        for (int scene = 2; scene <= 12; ++scene) {
            std::regex done("(^|\\n)scene " + std::to_string(scene) + " \\w+ done at ");
            EXPECT_TRUE(std::regex_search(run.output, done)) << "scene " << scene << " was not finished\n" << run.output;
        }
        EXPECT_NE(run.output.find("cake: fruit "), std::string::npos);
        EXPECT_EQ(run.output.find("autoplay failed"), std::string::npos) << run.output;
    }
}
