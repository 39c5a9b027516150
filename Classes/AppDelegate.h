#pragma once
// The game's start-up, called by the host (app/ on the desktop).

class AppDelegate {
public:
    // Context attributes the game asks for: RGBA 8888, depth 24, stencil 8.
    static void initGLContextAttrs();
    // Design size from the view, 60 frames a second, the promotion feed's
    // first request, then the logo scene. False when there is no view.
    bool applicationDidFinishLaunching();
    // The frame loop stops in the background and starts again in the foreground.
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();
};
