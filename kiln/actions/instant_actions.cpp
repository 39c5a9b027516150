/*
 * Builds autoreleased actions that do their work in a single execute call, plus a delay that just
 * takes up time. Changes to the node are skipped when target_ is null, while the callback runs
 * without looking at it.
 */
#include "kiln/actions/instant_actions.h"

#include "kiln/core/node.h"

namespace kiln {

DelayTime* DelayTime::create(float duration) {
    auto* a = makeAutoreleased<DelayTime>();
    a->initWithDuration(duration);
    return a;
}

CallFunc* CallFunc::create(std::function<void()> fn) {
    auto* a = makeAutoreleased<CallFunc>();
    a->fn_ = std::move(fn);
    return a;
}

void CallFunc::execute() {
    // Calling an empty std::function would throw, so an action made without a callback does
    // nothing.
    if (fn_) fn_();
}

Show* Show::create() { return makeAutoreleased<Show>(); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return makeAutoreleased<Hide>(); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

Place* Place::create(Vec2 position) {
    auto* a = makeAutoreleased<Place>();
    a->position_ = position;
    return a;
}
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create() { return makeAutoreleased<RemoveSelf>(); }
void RemoveSelf::execute() {
    if (target_) target_->removeFromParentAndCleanup(true);
}

}  // namespace kiln
