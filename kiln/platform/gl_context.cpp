#include "kiln/platform/gl_context.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "kiln/base/log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace kiln {

bool GlContext::create(const GlContextOptions& options) {
    destroy();
#if defined(__SANITIZE_ADDRESS__)
    // The GL driver (Mesa) keeps a few start-up allocations for the life of
    // the process; they are not ours to free.
    __lsan::ScopedDisabler driverStartUp;
#endif
    if (options.headless) {
        // Before SDL picks a driver: headless never needs a display.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            logError("GlContext: cannot start SDL video: %s", SDL_GetError());
            return false;
        }
        ownsVideo_ = true;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        logError("GlContext: cannot open a %dx%d window: %s", options.width, options.height, SDL_GetError());
        destroy();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        logError("GlContext: no OpenGL ES 2.0 context: %s", SDL_GetError());
        destroy();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const bool wantVsync = options.vsync && !options.headless;
    if (SDL_GL_SetSwapInterval(wantVsync ? 1 : 0) != 0 && wantVsync)
        logInfo("GlContext: the display has no vsync (%s); frames are paced by the clock", SDL_GetError());
    vsync_ = wantVsync && SDL_GL_GetSwapInterval() != 0;
    return true;
}

void GlContext::destroy() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverShutDown;
#endif
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    vsync_ = false;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void GlContext::makeCurrent() {
    if (window_ && context_) SDL_GL_MakeCurrent(window_, context_);
}

void GlContext::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void GlContext::getDrawableSize(int& w, int& h) const {
    // Without a window both sizes are 0. On a high-DPI display they can exceed the requested
    // window size.
    w = h = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
}

}  // namespace kiln
