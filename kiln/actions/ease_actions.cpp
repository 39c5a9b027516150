/*
 * Wraps an interval action and feeds it a reshaped progress value. The wrapper takes over the
 * inner action's duration, starts and stops it along with itself, and passes ease(t) on in place
 * of t, so a subclass supplies just the curve and, where needed, its rate. Clones are built around
 * a copy of the inner action, because that one holds running state.
 */
#include "kiln/actions/ease_actions.h"

#include <cmath>

#include "kiln/base/geometry.h"
#include "kiln/base/log.h"

namespace kiln {

void ActionEase::initWithAction(ActionInterval* action) {
    if (!action) logError("ActionEase: action is null");
    inner_ = action;
    initWithDuration(action ? action->getDuration() : 0);
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The curve is bypassed at the end, so the inner action lands on exactly 1 despite any
    // rounding in the curve.
    if (inner_) inner_->update(t >= 1.0f ? 1.0f : ease(t));
}

ActionInterval* ActionEase::cloneInner() const {
    return inner_ ? static_cast<ActionInterval*>(inner_->clone()) : nullptr;
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* e = make<EaseIn>(action);
    e->rate_ = rate;
    return e;
}
EaseIn* EaseIn::clone() const { return create(cloneInner(), rate_); }
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* e = make<EaseOut>(action);
    e->rate_ = rate;
    return e;
}
EaseOut* EaseOut::clone() const { return create(cloneInner(), rate_); }
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    auto* e = make<EaseInOut>(action);
    e->rate_ = rate;
    return e;
}
EaseInOut* EaseInOut::clone() const { return create(cloneInner(), rate_); }
float EaseInOut::ease(float t) const {
    // Each half of the time covers half of the progress. At rate 2, t = 0.25 gives 0.5 * 0.5^2 =
    // 0.125 and t = 0.75 gives 1 - 0.5 * 0.5^2 = 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - t, rate_);
}

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return make<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return create(cloneInner()); }
float EaseSineInOut::ease(float t) const { return -0.5f * (std::cos(kPi * t) - 1.0f); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return make<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(cloneInner()); }
float EaseBackOut::ease(float t) const {
    const float overshoot = 1.70158f;
    t -= 1;
    // Goes past 1 on the way: t = 0.5 gives about 1.088.
    return t * t * ((overshoot + 1) * t + overshoot) + 1;
}

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return make<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(cloneInner()); }
float EaseBackIn::ease(float t) const {
    const float overshoot = 1.70158f;
    // Dips below 0 first: t = 0.5 gives about -0.088, so inner actions must cope with negative
    // progress.
    return t * t * ((overshoot + 1) * t - overshoot);
}

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return make<EaseBounceOut>(action); }
EaseBounceOut* EaseBounceOut::clone() const { return create(cloneInner()); }
float EaseBounceOut::ease(float t) const {
    // Four parabolas that meet at 1, with low points of 0.75, 0.9375 and 0.984375 between the
    // touches.
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace kiln
