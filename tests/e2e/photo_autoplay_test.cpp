// The autoplay takes a photo of the finished cake and saves it: the PNG lands
// in <data dir>/Pictures and the log says where; when that folder cannot be
// made the game says the photo could not be saved, and the cake is still eaten.
// The photo is drawn into textures of its own, not onto the screen, so these
// runs leave the screen undrawn (--no-draw); AutoplayEndToEnd checks that a run
// that draws every frame saves the very same picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kiln/render/image.h"
#include "support/run_game.h"

namespace fs = std::filesystem;

using game_test::GameRun;

namespace {

// The log goes with the output: the photo lines are log lines.
GameRun autoplay(const fs::path& data) {
    return game_test::runGame({"--headless", "--autoplay", "--no-draw", "--seed", "7", "--data-dir", data.string()},
                              game_test::GameLog::WithOutput);
}

fs::path freshDir(const std::string& name) { return game_test::freshDir("bb-photo", name); }

}  // namespace

TEST(PhotoAutoplay, SavesOnePngOfTheCakeInThePicturesFolderAndSaysWhere) {
    fs::path data = freshDir("saved");
    GameRun run = autoplay(data);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<fs::path> photos;
    for (const auto& entry : fs::directory_iterator(data / "Pictures")) photos.push_back(entry.path());
    ASSERT_EQ(photos.size(), 1u) << run.output;
    EXPECT_EQ(photos[0].extension(), ".png");
    EXPECT_NE(run.output.find("photo saved to " + photos[0].string()), std::string::npos) << run.output;

    std::ifstream in(photos[0], std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    kiln::RefPtr<kiln::Image> image(new kiln::Image());
    image->release();
    ASSERT_TRUE(image->initWithImageData(bytes.data(), bytes.size(), photos[0].string()));
    EXPECT_EQ(image->getWidth(), 640);
    EXPECT_EQ(image->getHeight(), 960);
    // A picture, not a blank: the top and the middle of the screen differ.
    kiln::Color4B top = image->getPixel(320, 40), middle = image->getPixel(320, 560);
    EXPECT_GT(std::abs(top.r - middle.r) + std::abs(top.g - middle.g) + std::abs(top.b - middle.b), 30);
    fs::remove_all(data);
}

TEST(PhotoAutoplay, WithNoWayToMakeThePicturesFolderItSaysSoAndStillFinishes) {
    fs::path data = freshDir("blocked");
    // A file where the folder would be (a mode bit would not stop a root user).
    std::ofstream(data / "Pictures") << "not a folder";
    GameRun run = autoplay(data);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("autoplay: the photo could not be saved"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("scene 12 EatWin done"), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(data / "Pictures"));
    fs::remove_all(data);
}
