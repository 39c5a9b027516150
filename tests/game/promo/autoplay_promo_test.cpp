// The real executable with --promo-server at a local server: the autoplay
// fetches the feed, opens the more-games window once from the menu bar and
// closes it, and still makes the whole cake. A second run whose server is gone
// shows the same entry from what the first run kept. Only the printed lines and
// the kept files count, so the screen is not drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Promotion/AdController.h"
#include "promo_fixture.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

namespace promo_test {
namespace {

using game_test::freshDir;
using game_test::GameRun;
using game_test::runGame;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(AutoplayWithAPromotionServer, OpensTheMoreGamesWindowOnceAndKeepsTheFeedForLater) {
    // Under ctest (which names the build folder) the game is built before this test; a missing one is a fault.
    if (!fs::exists(game_test::gameBinary())) {
        if (std::getenv("BRINDLEBAKE_BINARY")) FAIL() << game_test::gameBinary() << " is not built";
        GTEST_SKIP() << "the game is not built";
    }
    Routes routes;
    LocalHttpServer server([&routes](const ReceivedRequest& r) { return routes.answer(r); }, kServerLife);
    routes.setList("moregames", makeReply(200, listAnswer({{server.url("/pics/pie.png"), "https://games.example/pie",
                                                            "Pie Parlour"}})));
    routes.setList("homepage_UI", makeReply(200, listAnswer({{server.url("/pics/bun.png"), "https://games.example/bun",
                                                              "Bun GameRun"}})));
    const std::string pie = pngBytes(300, 150);
    const std::string bun = pngBytes(96, 96);
    routes.setPicture("/pics/pie.png", makeReply(200, pie));
    routes.setPicture("/pics/bun.png", makeReply(200, bun));

    fs::path data = freshDir("bb-promo", "data");
    GameRun first = runGame({"--headless", "--autoplay", "--no-draw", "--seed", "7", "--data-dir", data.string(), "--promo-server",
                         server.url("")});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    EXPECT_NE(first.output.find("scene 12 EatWin done"), std::string::npos) << first.output;
    size_t opened = first.output.find("more games: window opened and closed");
    EXPECT_NE(opened, std::string::npos) << first.output;
    EXPECT_EQ(first.output.find("more games: window opened and closed", opened + 1), std::string::npos) << "once";
    EXPECT_EQ(requestsOf(server, "POST").size(), 2u);
    EXPECT_EQ(slurp(data / "promotion/pictures/pie.png"), pie + std::string(1, '\0'));
    EXPECT_EQ(slurp(data / "promotion/pictures/bun.png"), bun + std::string(1, '\0'));
    const std::string more = slurp(data / "promotion/more.json");
    const std::string icon = slurp(data / "promotion/icon.json");
    EXPECT_NE(more.find("\"localicon\":\"pie.png\""), std::string::npos) << more;
    EXPECT_NE(icon.find("\"localicon\":\"bun.png\""), std::string::npos) << icon;

    // The server is gone: the run shows the kept entry and leaves the kept files alone.
    GameRun second = runGame({"--headless", "--autoplay", "--no-draw", "--seed", "7", "--data-dir", data.string(), "--promo-server",
                          "http://127.0.0.1:" + std::to_string(LocalHttpServer::closedPort())});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    EXPECT_NE(second.output.find("more games: window opened and closed"), std::string::npos) << second.output;
    EXPECT_EQ(slurp(data / "promotion/more.json"), more);
    EXPECT_EQ(slurp(data / "promotion/icon.json"), icon);

    // Without any server the run does not visit the window at all.
    GameRun offline = runGame({"--headless", "--autoplay", "--no-draw", "--seed", "7", "--data-dir", data.string()});
    ASSERT_EQ(offline.exitCode, 0) << offline.output;
    EXPECT_EQ(offline.output.find("more games:"), std::string::npos) << offline.output;
    fs::remove_all(data);
}

}  // namespace
}  // namespace promo_test
