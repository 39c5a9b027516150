#pragma once
// An SDL window with an OpenGL ES 2.0 context current on it. With `headless`
// the window lives on SDL's "offscreen" video driver (EGL on Mesa), so there
// is a real GL context, real framebuffers and read-back, and no display.
#include <string>

struct SDL_Window;

namespace kiln {

struct GlContextOptions {
    int width = 640;
    int height = 960;
    std::string title = "Brindlebake";
    bool headless = false;
    bool resizable = true;
    bool vsync = true;
};

class GlContext {
public:
    GlContext() = default;
    ~GlContext() { destroy(); }
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    // False (logged, with SDL's reason) when no window or context can be made.
    bool create(const GlContextOptions& options);
    void destroy();
    bool isValid() const { return context_ != nullptr; }

    SDL_Window* getWindow() const { return window_; }
    void makeCurrent();
    void swapBuffers();
    // The drawable size in pixels.
    void getDrawableSize(int& w, int& h) const;
    // Whether the swap waits for the display's refresh. Asked for on a window,
    // but not every display has it (Xvfb's software GL does not).
    bool hasVsync() const { return vsync_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool ownsVideo_ = false;
    bool vsync_ = false;
};

}  // namespace kiln
