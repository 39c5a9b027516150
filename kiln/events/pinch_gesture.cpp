#include "kiln/events/pinch_gesture.h"

#include <algorithm>
#include <cmath>

namespace kiln {

namespace {
constexpr float kMinSpan = events_settings::kMinPinchSpan;
constexpr float kHalfTurnDegrees = 180.0f;
}  // namespace

PinchGesture& PinchGesture::instance() {
    static PinchGesture gesture;
    return gesture;
}

int PinchGesture::addListener(Listener listener) {
    // Ids are not reused, which lets dispatch tell a removed listener from a newer one.
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
}

void PinchGesture::removeListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; }),
                     listeners_.end());
}

void PinchGesture::fingerDown(long long id, Vec2 at) {
    // A repeated down for the same id replaces the old entry and moves the finger to the back of
    // the order.
    fingerUp(id);
    fingers_.push_back({id, at});
}

void PinchGesture::fingerUp(long long id) {
    // When one of the first two lifts, the third finger moves up into the pair.
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; }),
                   fingers_.end());
}

void PinchGesture::fingerMove(long long id, Vec2 at) {
    auto it = std::find_if(fingers_.begin(), fingers_.end(), [id](const Finger& f) { return f.id == id; });
    if (it == fingers_.end()) return;
    bool paired = fingers_.size() >= 2 && it - fingers_.begin() < 2;
    Vec2 before = paired ? fingers_[1].at - fingers_[0].at : Vec2();
    // The position is stored even when no step is sent, so the next step is measured from here and
    // does not jump.
    it->at = at;
    if (!paired) return;
    Vec2 after = fingers_[1].at - fingers_[0].at;
    float spanBefore = std::sqrt(before.x * before.x + before.y * before.y);
    float spanAfter = std::sqrt(after.x * after.x + after.y * after.y);
    if (spanBefore < kMinSpan || spanAfter < kMinSpan) return;
    // y is up, so a counter-clockwise turn has a growing angle: clockwise is its negative.
    float turn = std::atan2(before.x * after.y - before.y * after.x, before.x * after.x + before.y * after.y);
    Vec2 centre = (fingers_[0].at + fingers_[1].at) * 0.5f;
    // With the line going from (100, 0) to (0, -200), the factor is 2 and turn is -90 degrees,
    // reported as 90 clockwise.
    dispatch(centre, spanAfter / spanBefore, -turn * kHalfTurnDegrees / kPi);
}

void PinchGesture::wheel(Vec2 at, float clicks) {
    if (!std::isfinite(clicks) || clicks == 0) return;
    // Steps multiply: 2 clicks give 1.21, and -2 undo them.
    dispatch(at, std::pow(kWheelStep, clicks), 0);
}

void PinchGesture::dispatch(Vec2 centre, float factor, float degrees) {
    // A copy: a listener may add or remove listeners while we call them.
    std::vector<Entry> entries = listeners_;
    for (const Entry& e : entries) {
        bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [&e](const Entry& x) { return x.id == e.id; });
        if (stillThere && e.listener) e.listener(centre, factor, degrees);
    }
}

}  // namespace kiln
