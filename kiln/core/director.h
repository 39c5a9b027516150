#pragma once
// Runs the game: holds the running scene, the design resolution, the clock and
// the per-frame step (scene swap, input, scheduler, actions, draw, autorelease).
#include <cstdint>
#include <functional>
#include <memory>

#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/core/listener_registry.h"

namespace kiln {

class ActionManager;
class Renderer;
class Scene;
class Scheduler;
class View;

enum class ResolutionPolicy {
    ShowAll,     // the whole design area fits; bars on one side
    ExactFit,    // stretched to fill
    NoBorder,    // fills; some of the design area may be cut
};

class Director {
public:
    static Director& instance();

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getPendingScene() const { return next_.get(); }

    void setView(View* view) { view_ = view; }
    View* getView() const { return view_; }
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    Renderer* getRenderer() const { return renderer_; }
    // How a frame is drawn. The render module installs one that clears the
    // screen and visits the scene with the renderer; without one the scene is
    // visited with no renderer (logic-only tests).
    using DrawHook = std::function<void(Scene*)>;
    void setDrawHook(DrawHook hook) { drawHook_ = std::move(hook); }
    // Whether frames are drawn and presented (on by default). Off, a frame still
    // visits the scene without a renderer, so logic and transforms run the same;
    // tests that never look at pixels save the software driver's drawing time.
    void setDrawingEnabled(bool on) { drawing_ = on; }
    bool isDrawingEnabled() const { return drawing_; }

    // The frame size in pixels (normally given by the view).
    void setFrameSize(Size pixels);
    Size getFrameSize() const { return frameSize_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size in points.
    Size getWinSize() const { return designSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // The pixel rectangle the design area is drawn into (bottom-left origin).
    Rect getViewport() const { return viewport_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // A window point (pixels, top-left origin, y down) in design points (bottom-left, y up).
    Vec2 convertFrameToDesign(Vec2 framePixel) const;
    Vec2 convertDesignToFrame(Vec2 designPoint) const;

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // Stepped clock: every frame advances game time by exactly `dt`.
    void useSteppedClock(double dt);
    void useRealTimeClock();
    bool isSteppedClock() const { return stepped_; }
    double getSteppedDelta() const { return steppedDt_; }
    // Game time since start, in seconds.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }
    // Delta of the frame being run.
    float getDeltaTime() const { return static_cast<float>(lastDt_); }

    // One frame: apply a pending scene, input, scheduler (with actions), draw, drain.
    void step();
    // Runs with a stepped clock until `seconds` of game time have passed or the game quits.
    void advance(double seconds);

    // The frame loop stops while the app is in the background.
    void stopAnimation() { animating_ = false; }
    void startAnimation();
    bool isAnimating() const { return animating_; }

    void end() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    // The keeper of input listeners. Core knows it only by this interface;
    // kiln/events installs its EventDispatcher here on first use
    // (EventDispatcher::instance()), handing it the running scene.
    void setListenerRegistry(std::unique_ptr<ListenerRegistry> registry);
    ListenerRegistry* getListenerRegistry() const { return listeners_.get(); }

    // Wall time of the last frame, present included, in milliseconds (for --stats).
    double getLastFrameMs() const { return lastFrameMs_; }

    // Drops the scene, all schedules, actions and listeners (tests; shutdown).
    void reset();

private:
    Director();
    double nextDelta();
    void drawScene();
    void updateViewport();
    void setRunning(Scene* scene);

    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    DrawHook drawHook_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<ListenerRegistry> listeners_;

    Size frameSize_{640, 960};
    Size designSize_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    Rect viewport_{0, 0, 640, 960};
    float scaleX_ = 1, scaleY_ = 1;

    double interval_ = 1.0 / 60.0;
    bool stepped_ = true;
    double steppedDt_ = 1.0 / 60.0;
    double lastRealTime_ = -1;
    double totalTime_ = 0;
    double lastDt_ = 0;
    uint64_t frames_ = 0;
    bool animating_ = true;
    bool quitRequested_ = false;
    bool drawing_ = true;
    double lastFrameMs_ = 0;
};

}  // namespace kiln
