/*
 * Stores the goal when an action is created and reads the node's current state in startWithTarget,
 * so an action can be built before its starting point is known. From then on update(t) applies
 * start plus delta times t, reaching the full change at t = 1. The moves re-read the position on
 * each update; scaling and rotation write from their stored start and overwrite changes made in
 * between.
 */
#include "kiln/actions/transform_actions.h"

#include <cmath>

#include "kiln/core/node.h"

namespace kiln {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = makeAutoreleased<MoveBy>();
    a->initWithDuration(duration);
    a->delta_ = delta;
    return a;
}
MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Moves relative to where the node is now, so moves running together add up.
    Vec2 current = target_->getPosition();
    Vec2 diff = current - previous_;
    // Shifts the origin by whatever else moved the node. With start 0, delta 10 and 5 written at t
    // = 0.5, an outside push to 8 gives diff 3 and start 3, so t = 0.6 lands on 9.
    start_ += diff;
    Vec2 next = start_ + delta_ * t;
    target_->setPosition(next);
    previous_ = next;
}

MoveTo* MoveTo::create(float duration, Vec2 position) {
    auto* a = makeAutoreleased<MoveTo>();
    a->initWithDuration(duration);
    a->end_ = position;
    return a;
}
MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // The inherited update works from delta_, so the absolute goal becomes an offset here. An
    // outside push during the move therefore shifts the end point too.
    delta_ = end_ - target->getPosition();
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = makeAutoreleased<ScaleTo>();
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = endX_ - startX_;
    deltaY_ = endY_ - startY_;
}

void ScaleTo::update(float t) {
    if (!target_) return;
    target_->setScaleX(startX_ + deltaX_ * t);
    target_->setScaleY(startY_ + deltaY_ * t);
}

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    auto* a = makeAutoreleased<ScaleBy>();
    a->initWithDuration(duration);
    a->endX_ = sx;
    a->endY_ = sy;
    return a;
}
ScaleBy* ScaleBy::clone() const { return create(duration_, endX_, endY_); }
// A factor of 4 reverses to 0.25; a factor of 0 has no inverse and gives 0 instead of dividing by
// zero.
ScaleBy* ScaleBy::reverse() const { return create(duration_, endX_ != 0 ? 1 / endX_ : 0, endY_ != 0 ? 1 / endY_ : 0); }

void ScaleBy::startWithTarget(Node* target) {
    // Bypasses ScaleTo::startWithTarget, which would take the factors as final scales. From scale
    // 2 with factor 3 the delta is 2 * 3 - 2 = 4, so the inherited update ends at 6.
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
    deltaX_ = startX_ * endX_ - startX_;
    deltaY_ = startY_ * endY_ - startY_;
}

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = makeAutoreleased<RotateTo>();
    a->initWithDuration(duration);
    a->end_ = degrees;
    return a;
}
RotateTo* RotateTo::clone() const { return create(duration_, end_); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    delta_ = end_ - start_;
    // Whole turns go first, so that one correction is enough to reach -180..180. From 350 to 10
    // the delta is -340, which becomes 20, and the node finishes at 370.
    delta_ = std::fmod(delta_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RotateBy* RotateBy::create(float duration, float deltaDegrees) {
    auto* a = makeAutoreleased<RotateBy>();
    a->initWithDuration(duration);
    a->delta_ = deltaDegrees;
    return a;
}
RotateBy* RotateBy::clone() const { return create(duration_, delta_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -delta_); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The angle is not reduced as in RotateTo, so a delta of 720 really makes two turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

}  // namespace kiln
