// The desktop's main loop: frames back to back, paced to the frame interval
// with the real clock, as fast as they go with the stepped one.
#include <SDL.h>

#include <cstdlib>

#include "app/runner.h"
#include "kiln/platform/sdl_view.h"

namespace brindlebake {

std::unique_ptr<kiln::SdlView> makeView(const Options& o) {
    if (o.headless) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    kiln::GlContextOptions gl;
    gl.width = o.width;
    gl.height = o.height;
    gl.headless = o.headless;
    gl.resizable = !o.headless;
    gl.vsync = !o.headless;
    return kiln::SdlView::create(gl);
}

int runMainLoop(std::unique_ptr<GameRun> game, bool started) {
    if (!started) return game->exitCode();
    const bool paced = !game->options().headless;
    const double interval = game->frameInterval();
    for (;;) {
        Uint64 start = SDL_GetPerformanceCounter();
        GameRun::Frame frame = game->frame();
        if (frame == GameRun::Frame::Over) break;
        if (frame == GameRun::Frame::Idle) {
            SDL_Delay(50);
            continue;
        }
        if (paced) {
            double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
            if (spent < interval) SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
    return game->finish();
}

}  // namespace brindlebake
