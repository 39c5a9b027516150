// The whole game, played by the built-in autoplayer in a headless run of the
// real executable: every scene must report done, in order, and the run must exit 0.
// The other whole-game tests play with --no-draw, as they look at no screen: a
// run that does not draw the screen must print the very same lines and save
// the very same photo as this one, which draws every frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_game.h"

namespace fs = std::filesystem;

using game_test::GameRun;
using game_test::runGame;

namespace {

fs::path freshDir(const std::string& name) { return game_test::freshDir("bb-e2e", name); }

// The bytes of the one photo the autoplay saved under `data`, or nothing.
std::string photoIn(const fs::path& data) {
    std::error_code ec;
    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(data / "Pictures", ec)) photos.push_back(entry.path());
    if (photos.size() != 1) return "";
    std::ifstream in(photos[0], std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// What the game printed, without the frame-time summary (only a drawn run with --stats has one).
std::vector<std::string> linesOtherThanStats(const std::string& output) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("stats: ", 0) != 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(AutoplayEndToEnd, MakesTheWholeCakeAndReportsEverySceneInOrder) {
    fs::path data = freshDir("data");
    fs::path shots = freshDir("shots");
    fs::path undrawnData = freshDir("data-undrawn");
    std::future<GameRun> undrawn = std::async(std::launch::async, [&undrawnData] {
        return runGame({"--headless", "--autoplay", "--no-draw", "--seed", "7", "--data-dir", undrawnData.string()});
    });
    // Drawn, every frame, in a tiny window: the screens' pixels are checked by
    // their own picture tests; this run shows a whole game draws, is pictured
    // and timed, and plays the same as one that does not draw.
    GameRun run = runGame({"--headless", "--autoplay", "--size", "80x120", "--seed", "7", "--data-dir", data.string(),
                           "--screenshots", shots.string(), "--stats"});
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
    // Nothing is read back from the GPU while the child plays; the photo once,
    // in a still frame. (The uploads during play are not checked here: a
    // picture decoded ahead on the worker thread is late when the machine is
    // busy and is then decoded in the frame that shows it, so that figure is
    // the machine's load as much as the game's; --stats reports it.)
    std::smatch gpu;
    ASSERT_TRUE(std::regex_search(run.output, gpu,
                                  std::regex(R"(stats: per frame draw calls median \d+ max \d+, program binds median \d+, )"
                                             R"(texture uploads during play \d+, read-backs during play (\d+), )"
                                             R"(photo read-backs (\d+)\n)")))
        << run.output;
    EXPECT_EQ(gpu[1], "0");
    EXPECT_EQ(gpu[2], "1");
    // A picture of every screen, logo and loading included.
    size_t pngs = 0;
    for (auto& e : fs::directory_iterator(shots)) pngs += e.path().extension() == ".png";
    EXPECT_GE(pngs, expected.size() + 2);

    GameRun other = undrawn.get();
    EXPECT_EQ(other.exitCode, 0) << other.output;
    EXPECT_EQ(linesOtherThanStats(other.output), linesOtherThanStats(run.output));
    std::string photo = photoIn(data);
    EXPECT_FALSE(photo.empty()) << "one photo in " << (data / "Pictures");
    EXPECT_TRUE(photoIn(undrawnData) == photo) << "the photo of the run that does not draw the screen differs";
    fs::remove_all(data);
    fs::remove_all(shots);
    fs::remove_all(undrawnData);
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
    // A run that never draws the screen has no pictures of it, and no window to show.
    EXPECT_EQ(runGame({"--headless", "--no-draw", "--screenshots", "/tmp", "--seconds", "1"}).exitCode, 2);
    EXPECT_EQ(runGame({"--no-draw", "--seconds", "1"}).exitCode, 2);
}

TEST(CommandLine, AnAutoplayCutOffBeforeTheEndFails) {
    fs::path data = freshDir("cutoff");
    GameRun run = runGame({"--headless", "--autoplay", "--no-draw", "--seconds", "2", "--data-dir", data.string()});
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
