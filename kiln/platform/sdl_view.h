#pragma once
// The game's window (or its offscreen stand-in): a GLES2 context, input
// turned into one-touch events in design points, the back key, and the
// background/foreground signals from minimising or hiding the window.
#include <functional>
#include <memory>
#include <string>

#include "kiln/core/view.h"
#include "kiln/platform/gl_context.h"

union SDL_Event;

namespace kiln {

class SdlView : public View {
public:
    // Null when no window or GL context can be made (logged). Sets the
    // Director's frame size to the drawable size.
    static std::unique_ptr<SdlView> create(const GlContextOptions& options);
    ~SdlView() override;

    Size getFrameSize() const override;
    void pollEvents() override;
    void present() override;
    bool isOpen() const override { return open_; }
    bool isHeadless() const override { return headless_; }
    void close() { open_ = false; }

    // One SDL event, as pollEvents handles it (tests feed events here directly).
    void handleEvent(const SDL_Event& event);

    // Called once per change: minimised or hidden / restored or shown. Losing
    // the focus is not the background. While in the background no input is
    // passed on.
    std::function<void()> onBackground;
    std::function<void()> onForeground;
    // After the window's pixel size changed (the Director has the new frame size).
    std::function<void()> onResized;
    bool isInBackground() const { return background_; }

    // How long the last present waited for the display's refresh: the whole
    // swap with vsync (a GPU draws on its own time; the swap waits for a free
    // buffer), nothing without it (a software driver draws in the swap, and
    // that is work). --stats takes it off the frame's time.
    double lastVsyncWaitMs() const { return vsyncWaitMs_; }

    // Saves the next presented frame as a PNG just before it is shown.
    void requestScreenshot(const std::string& path) { screenshotPath_ = path; }

    GlContext& getContext() { return context_; }

private:
    SdlView() = default;
    Vec2 windowToFramePixels(float x, float y) const;
    void touch(int phase, Vec2 framePixel);
    void cancelHeldTouch();
    void goBackground();
    void goForeground();

    GlContext context_;
    bool headless_ = false;
    bool open_ = true;
    bool background_ = false;
    bool mouseDown_ = false;
    bool fingerDown_ = false;
    long long finger_ = 0;
    std::string screenshotPath_;
    double vsyncWaitMs_ = 0;
};

}  // namespace kiln
