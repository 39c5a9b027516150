// The browser's main loop: the page calls a frame at each animation frame
// (requestAnimationFrame), or, with the stepped clock (--headless), as many
// frames as fit in a slice of time before it lets the page breathe. The
// lanes' work (pictures decoded ahead, files written, skeletons read ahead)
// runs after the frame, in what is left of its time. A run that ends prints
// "brindlebake: exit code N" and tells the page.
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/runner.h"
#include "kiln/base/work_lane.h"
#include "kiln/files/file_writer.h"
#include "kiln/platform/sdl_view.h"

namespace brindlebake {
namespace {

using Clock = std::chrono::steady_clock;

// Time the stepped clock spends on frames before the page gets a turn.
constexpr double kSteppedSliceMs = 25.0;
// The least the lanes get after a frame, however long the frame took.
constexpr double kMinimumWorkMs = 2.0;

GameRun* game = nullptr;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void tellPageTheEnd(int code) {
    kiln::FileWriter::instance().flush();
    std::printf("brindlebake: exit code %d\n", code);
    std::fflush(stdout);
    std::fflush(stderr);
    EM_ASM({ if (Module.onGameExit) Module.onGameExit($0); }, code);
}

void endRun() {
    emscripten_cancel_main_loop();
    tellPageTheEnd(game->finish());
}

void tick() {
    const Clock::time_point start = Clock::now();
    const bool stepped = game->options().headless;
    const double budgetMs = stepped ? kSteppedSliceMs : game->frameInterval() * 1000.0;
    for (;;) {
        GameRun::Frame frame = game->frame();
        if (frame == GameRun::Frame::Over) {
            endRun();
            return;
        }
        if (frame == GameRun::Frame::Idle || !stepped || msSince(start) >= budgetMs) break;
        kiln::runWorkSlice(0);
    }
    kiln::runWorkSlice(std::max(kMinimumWorkMs, budgetMs * 0.8 - msSince(start)));
}

}  // namespace

std::unique_ptr<kiln::SdlView> makeView(const Options& o) {
    kiln::GlContextOptions gl;
    if (o.sizeGiven) {
        gl.width = o.width;
        gl.height = o.height;
    } else {
        // The page's canvas fills the browser's window; the game shows its
        // design area whole inside it.
        gl.width = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerWidth)); });
        gl.height = EM_ASM_INT({ return Math.max(1, Math.floor(window.innerHeight)); });
    }
    gl.headless = false;  // a page always has its canvas
    gl.resizable = !o.sizeGiven;
    gl.vsync = true;
    return kiln::SdlView::create(gl);
}

int runMainLoop(std::unique_ptr<GameRun> run, bool started) {
    game = run.release();  // lives with the page
    if (!started) {
        tellPageTheEnd(game->exitCode());
        return game->exitCode();
    }
    emscripten_set_main_loop(tick, 0, 0);
    if (game->options().headless) emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
    return 0;
}

}  // namespace brindlebake
