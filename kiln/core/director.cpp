#include "kiln/core/director.h"


#include <algorithm>
#include <chrono>

#include "kiln/core/action.h"
#include "kiln/base/log.h"
#include "kiln/core/action_manager.h"
#include "kiln/core/scene.h"
#include "kiln/core/scheduler.h"
#include "kiln/core/view.h"

namespace kiln {
namespace {

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Director& Director::instance() {
    // Never destroyed: nodes released during process exit still reach it.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()), actionManager_(std::make_unique<ActionManager>()) {}

void Director::setRunning(Scene* scene) {
    running_ = scene;
    // The registry does not exist until the event dispatcher is first used.
    if (listeners_) listeners_->setScene(scene);
}

void Director::setListenerRegistry(std::unique_ptr<ListenerRegistry> registry) {
    listeners_ = std::move(registry);
    if (listeners_) listeners_->setScene(running_.get());
}

void Director::runWithScene(Scene* scene) {
    // Only the first scene is entered at once; with one already running, the call becomes a
    // deferred replacement.
    if (running_) {
        replaceScene(scene);
        return;
    }
    if (!scene) {
        logError("Director::runWithScene: scene is null");
        return;
    }
    // Set before onEnter(), so code called from there already finds this scene through
    // getRunningScene().
    setRunning(scene);
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Director::replaceScene: scene is null");
        return;
    }
    // Retained here, so an autoreleased scene survives the drain at the end of this frame. A
    // second request before the swap replaces the first, which is then never entered.
    next_ = scene;
}

void Director::setFrameSize(Size pixels) {
    // Sizes that are not positive are ignored, which keeps the scales above zero: the conversions
    // divide by them.
    if (pixels.width <= 0 || pixels.height <= 0) return;
    frameSize_ = pixels;
    updateViewport();
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (width <= 0 || height <= 0) {
        logError("Director: design size %gx%g is not valid", width, height);
        return;
    }
    designSize_ = Size(width, height);
    policy_ = policy;
    updateViewport();
}

void Director::updateViewport() {
    float sx = frameSize_.width / designSize_.width;
    float sy = frameSize_.height / designSize_.height;
    switch (policy_) {
        case ResolutionPolicy::ShowAll: sx = sy = std::min(sx, sy); break;
        case ResolutionPolicy::NoBorder: sx = sy = std::max(sx, sy); break;
        case ResolutionPolicy::ExactFit: break;
    }
    scaleX_ = sx;
    scaleY_ = sy;
    float w = designSize_.width * sx, h = designSize_.height * sy;
    // Centers the scaled design area in the frame. For a 640x960 design in an 800x960 frame the
    // ratios are 1.25 and 1: ShowAll uses 1 and leaves 80 pixels on each side, while NoBorder uses
    // 1.25, is 1200 high and starts at y = -120.
    viewport_ = Rect((frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h);
}

Size Director::getVisibleSize() const {
    if (policy_ != ResolutionPolicy::NoBorder) return designSize_;
    // Only NoBorder cuts anything off. At scale 1.25, a frame 960 pixels high shows 960 / 1.25 =
    // 768 of 960 design points, and the visible origin lies at y = (960 - 768) / 2 = 96.
    return Size(std::min(designSize_.width, frameSize_.width / scaleX_), std::min(designSize_.height, frameSize_.height / scaleY_));
}

Vec2 Director::getVisibleOrigin() const {
    Size visible = getVisibleSize();
    return Vec2((designSize_.width - visible.width) * 0.5f, (designSize_.height - visible.height) * 0.5f);
}

Vec2 Director::convertFrameToDesign(Vec2 p) const {
    // Flipped first, because the viewport's origin is measured from the bottom. Under NoBorder
    // with scale 1.25 and origin y = -120, the pixel at y = 960 becomes (0 + 120) / 1.25 = 96.
    float yUp = frameSize_.height - p.y;
    return Vec2((p.x - viewport_.origin.x) / scaleX_, (yUp - viewport_.origin.y) / scaleY_);
}

Vec2 Director::convertDesignToFrame(Vec2 d) const {
    float x = d.x * scaleX_ + viewport_.origin.x;
    float yUp = d.y * scaleY_ + viewport_.origin.y;
    return Vec2(x, frameSize_.height - yUp);
}

void Director::useSteppedClock(double dt) {
    stepped_ = true;
    steppedDt_ = dt > 0 ? dt : 1.0 / 60.0;
}

void Director::useRealTimeClock() {
    stepped_ = false;
    lastRealTime_ = -1;
}

void Director::startAnimation() {
    animating_ = true;
    lastRealTime_ = -1;  // no catch-up jump after the background
}

double Director::nextDelta() {
    if (stepped_) return steppedDt_;
    double now = monotonicSeconds();
    // A negative lastRealTime_ means there is no earlier frame to measure from, so the nominal
    // interval stands in.
    double dt = lastRealTime_ < 0 ? interval_ : now - lastRealTime_;
    lastRealTime_ = now;
    // A long stall (debugger, slow load) must not teleport actions.
    return std::clamp(dt, 0.0, 0.25);
}

void Director::step() {
    auto frameStart = std::chrono::steady_clock::now();
    // Both begin before the scene swap and input, so an action added from onEnter() or an input
    // handler belongs to this frame and gets its first step in the next.
    scheduler_->beginFrame();
    actionManager_->beginFrame();
    if (next_) {
        // Keeps the outgoing scene alive through onExit() and cleanup(), which run after running_
        // already names the new scene.
        RefPtr<Scene> old = running_;
        setRunning(next_.get());
        next_.reset();
        if (old) {
            old->onExit();
            old->cleanup();
        }
        running_->onEnter();
        running_->onEnterTransitionDidFinish();
    }
    if (view_) view_->pollEvents();
    lastDt_ = nextDelta();
    totalTime_ += lastDt_;
    ++frames_;
    scheduler_->update(static_cast<float>(lastDt_));
    // Actions follow the scheduler's time scale, whereas totalTime_ above counts unscaled time.
    actionManager_->update(static_cast<float>(lastDt_ * scheduler_->getTimeScale()));
    drawScene();
    AutoreleasePool::instance().drain();
    // On the software driver the present is where the drawing happens, so it counts.
    if (view_ && drawing_) view_->present();
    lastFrameMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - frameStart).count();
}

void Director::advance(double seconds) {
    // The slack absorbs rounding in the summed deltas, so advance(0.1) at 1/60 s takes six frames
    // and not a seventh.
    double end = totalTime_ + seconds - 1e-9;
    while (totalTime_ < end && !quitRequested_) step();
}

// Set by the render module: draws the running scene into the view.
void Director::drawScene() {
    if (!running_) return;
    if (drawHook_ && drawing_) drawHook_(running_.get());
    else running_->visit(nullptr, AffineTransform::identity());
}

void Director::reset() {
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    // Clears the scene before the actions and schedules, so its teardown can still use both
    // managers. A pending scene is dropped without being entered, while the view, draw hook, sizes
    // and clock mode stay as they are.
    setRunning(nullptr);
    next_.reset();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    if (listeners_) listeners_->removeAllEventListeners();
    // Drained last, to release what the teardown above handed to the pool.
    AutoreleasePool::instance().drain();
    totalTime_ = 0;
    frames_ = 0;
    quitRequested_ = false;
    animating_ = true;
}

}  // namespace kiln
