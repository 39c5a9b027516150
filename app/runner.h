#pragma once
// One run of the game: set up from the options, then driven a frame at a time
// by the platform's main loop (main_loop.cpp on the desktop, main_loop_web.cpp
// in the browser), then finished with an exit code.
#include <memory>

#include "app/options.h"

namespace kiln {
class SdlView;
}

namespace brindlebake {

class GameRun {
public:
    explicit GameRun(const Options& options);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Sets the engine and the game up. False when the run is over already
    // (a failure, or a layout preview, which is done here): exitCode() says how.
    bool start();

    enum class Frame {
        Ran,   // one frame ran
        Idle,  // in the background: nothing ran; the loop waits a little
        Over,  // the window closed, the game quit or the time limit came
    };
    Frame frame();

    // Ends the run (the last screenshot, the stats, the sound) and returns the
    // exit code. Once only, after start() or frame() said the run was over.
    int finish();
    int exitCode() const { return code_; }

    const Options& options() const { return options_; }
    // Seconds a frame should take with the real clock.
    double frameInterval() const;

private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
    int code_ = 0;
};

// Sets up, runs and finishes the game; the exit code.
int run(const Options& options);

// The game's window for the options (main_loop.cpp or main_loop_web.cpp); null when none can be made.
std::unique_ptr<kiln::SdlView> makeView(const Options& options);

// The platform's loop around GameRun::frame (main_loop.cpp or main_loop_web.cpp);
// `started` is what run->start() said (false: the run is over already). In the
// browser it returns at once and the page drives the frames.
int runMainLoop(std::unique_ptr<GameRun> run, bool started);

}  // namespace brindlebake
