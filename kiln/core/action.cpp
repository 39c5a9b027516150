/*
 * Turns frame deltas into progress for interval actions: starting rewinds the clock, and each step
 * hands the new t to update().
 */
#include "kiln/core/action.h"

#include <algorithm>

namespace kiln {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    started_ = false;
}

// Needs at least one step, so a zero-length action still applies t = 1 before it counts as done.
bool ActionInterval::isDone() const { return started_ && elapsed_ + kTimeEpsilon >= duration_; }

void ActionInterval::step(float dt) {
    started_ = true;
    elapsed_ += dt;
    float t = duration_ <= 0 ? 1.0f : static_cast<float>(std::min(1.0, std::max(0.0, elapsed_ / duration_)));
    if (elapsed_ + kTimeEpsilon >= duration_) t = 1.0f;
    update(t);
}

}  // namespace kiln
