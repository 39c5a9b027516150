// The whole game, played by the built-in autoplayer in a headless run of the
// real executable: every scene must report done, in order, and the run must exit 0.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace fs = std::filesystem;

using game_test::GameRun;
using game_test::runGame;

namespace {

fs::path freshDir(const std::string& name) { return game_test::freshDir("bb-e2e", name); }

}  // namespace

TEST(AutoplayEndToEnd, MakesTheWholeCakeAndReportsEverySceneInOrder) {
    fs::path data = freshDir("data");
    fs::path shots = freshDir("shots");
    GameRun run = runGame({"--headless", "--autoplay", "--seed", "7", "--data-dir", data.string(), "--screenshots",
                           shots.string(), "--stats"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::regex line(R"(scene (\d+) (\S+) done at ([0-9.]+) s)");
    std::vector<int> scenes;
    double lastTime = -1;
    for (std::sregex_iterator it(run.output.begin(), run.output.end(), line), end; it != end; ++it) {
        scenes.push_back(std::stoi((*it)[1]));
        double t = std::stod((*it)[3]);
        EXPECT_GE(t, lastTime);
        lastTime = t;
    }
    std::vector<int> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    EXPECT_EQ(scenes, expected) << run.output;
    EXPECT_EQ(run.output.find("autoplay failed"), std::string::npos);
    EXPECT_NE(run.output.find("stats: frames "), std::string::npos);
    // A picture of every screen, logo and loading included.
    size_t pngs = 0;
    for (auto& e : fs::directory_iterator(shots)) pngs += e.path().extension() == ".png";
    EXPECT_GE(pngs, expected.size() + 2);
    fs::remove_all(data);
    fs::remove_all(shots);
}

TEST(CommandLine, UnknownOptionsPrintUsageAndExitTwo) {
    for (const char* bad : {"--bogus", "--size", "--size=10", "--seconds"}) {
        GameRun run = runGame({bad});
        EXPECT_EQ(run.exitCode, 2) << bad;
    }
    // Numbers that are not what the option asks for, and a folder that is not there.
    for (std::vector<std::string> bad :
         {std::vector<std::string>{"--size", "12x"}, {"--promo-server", "file:///etc"}, {"--seconds", "-1"},
          {"--seconds", "nan"}, {"--seconds", "inf"}, {"--seconds", "1e999"}, {"--seed", "x"}, {"--seed", "2.5"},
          {"--seed", "1e300"}, {"--seed", "nan"}, {"--seed", "99999999999999999999999"},
          {"--assets", "/no/such/folder"}})
        EXPECT_EQ(runGame(bad).exitCode, 2) << bad[0] << " " << bad[1];
}

TEST(CommandLine, AnAutoplayCutOffBeforeTheEndFails) {
    fs::path data = freshDir("cutoff");
    GameRun run = runGame({"--headless", "--autoplay", "--seconds", "2", "--data-dir", data.string()});
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("autoplay failed in scene -1: time limit"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cake: fruit -"), std::string::npos) << run.output;
    fs::remove_all(data);
}

TEST(CommandLine, ALayoutPreviewTakesAPathAsGivenOrUnderTheAssets) {
    fs::path shots = freshDir("preview");
    const char* source = std::getenv("BRINDLEBAKE_SOURCE");
    ASSERT_TRUE(source);
    // As the README says it from the checkout: a path relative to where we stand.
    std::string fromHere = fs::relative(fs::path(source) / "Resources/UI/UI_MainWin.json").string();
    for (std::string layout : {fromHere, std::string("UI/UI_MainWin.json")}) {
        GameRun run = runGame({"--headless", "--preview-layout", layout, "--screenshots", shots.string()});
        EXPECT_EQ(run.exitCode, 0) << layout << "\n" << run.output;
        EXPECT_TRUE(fs::exists(shots / "layout_UI_MainWin.png")) << layout;
        fs::remove(shots / "layout_UI_MainWin.png");
    }
    fs::remove_all(shots);
}

TEST(CommandLine, HeadlessRunForAFixedTimeExitsCleanly) {
    fs::path data = freshDir("seconds");
    GameRun run = runGame({"--headless", "--seconds", "1.5", "--data-dir", data.string(), "--stats"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.output.find("stats: frames 90,"), std::string::npos) << run.output;
    fs::remove_all(data);
}
