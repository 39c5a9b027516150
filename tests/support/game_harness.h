#pragma once
// Shared by the game's tests: one headless GL view for the whole test process
// (SDL offscreen driver, a real GLES2 context), the game's assets, a private
// writable directory, silent audio, a recording host, and a stepped clock.
//
//   class MyTest : public game_test::GameTest {};
//   TEST_F(MyTest, NextLeadsOn) {
//       startScene(SCENE_GATE);                 // the windows of scene 2
//       tap(centreOf(findWidget("Button_Next")));
//       advance(0.1);
//   }
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "kiln/base/geometry.h"
#include "kiln/base/log.h"

namespace kiln {
class Image;
class Node;
class RecordingHost;
class SilentAudioBackend;
struct AudioCall;
class SdlView;
namespace ui {
class Widget;
}
}  // namespace kiln

namespace game_test {

// The process-wide set-up; safe to call again. The view is 640 x 960 pixels.
void ensureGameEnvironment();
kiln::SdlView* sharedView();
// The private writable directory of this test process (created).
const std::string& testDataDir();
// The game's asset folder (the source tree's Resources/).
std::string assetRoot();

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // --- clock ---
    // Frames run their logic without drawing unless a test looks at pixels:
    // drawFrames(true) draws and presents every frame from then on (the fixture
    // turns it off again for the next test); screenshot() draws its own frame.
    void drawFrames(bool on);
    // Runs whole 1/60 s frames until `seconds` of game time have passed.
    void advance(double seconds);
    void step(int frames = 1);

    // --- input, in design points, through the engine's touch dispatch ---
    // Finger down, one frame, finger up, one frame.
    void tap(kiln::Vec2 at);
    // Finger down at `from`, `steps` moves (one a frame) to `to`, finger up.
    void drag(kiln::Vec2 from, kiln::Vec2 to, int steps);
    void touchDown(kiln::Vec2 at);
    void touchMove(kiln::Vec2 at);
    void touchUp(kiln::Vec2 at);
    // The Android back key pressed and released, then one frame.
    void pressBack();

    // --- looking ---
    // The widget of that name anywhere under the running scene (or `root`), or null.
    kiln::ui::Widget* findWidget(const std::string& name, kiln::Node* root = nullptr) const;
    kiln::Node* findNode(const std::string& name, kiln::Node* root = nullptr) const;
    // The centre of a node's content in design points.
    static kiln::Vec2 centreOf(const kiln::Node* node);
    // Saves the next drawn frame as a PNG at `path` (one frame is run).
    bool screenshot(const std::string& path);
    // Runs one drawn frame and returns its picture (autoreleased, rows top-first), or null.
    kiln::Image* captureFrame();

    // Starts a fresh title scene as the running scene and shows scene n's
    // windows through SceneManager (n = 0 builds the title itself).
    void startScene(int scene);
    // An empty running scene (for tests that place windows themselves).
    void startEmptyScene();

    // --- what the game did ---
    kiln::SilentAudioBackend* audio() const;
    // Paths of the effects / music played since the test began (or since clearSounds()).
    std::vector<std::string> playedEffects() const;
    std::vector<std::string> playedMusic() const;
    void clearSounds() const;
    kiln::RecordingHost& host() const;
    // Whether a log line at or above `level` containing `fragment` was written during the test.
    bool logged(const std::string& fragment, kiln::LogLevel level = kiln::LogLevel::Debug) const;
    int countLogged(const std::string& fragment, kiln::LogLevel level = kiln::LogLevel::Debug) const;
    void clearLog() {
        std::lock_guard<std::mutex> lock(logMutex_);
        log_.clear();
    }

    // Sets the saved sound switch and the sound manager's switch without side effects on the clock.
    void setSoundSwitch(bool on);

private:
    struct Line {
        kiln::LogLevel level;
        std::string text;
    };
    // Workers log too (a skeleton read ahead, the HTTP client): the lines are kept under a lock.
    mutable std::mutex logMutex_;
    std::vector<Line> log_;
    kiln::RecordingHost* host_ = nullptr;
};

}  // namespace game_test
