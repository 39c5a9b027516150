/*
 * Changes a node's opacity and colour over time. The end value is fixed at creation, the start
 * value is read from the target at start, and each update writes a fresh mix of the two, so
 * rounding does not build up from frame to frame.
 */
#include "kiln/actions/look_actions.h"

#include <algorithm>

#include "kiln/core/node.h"

namespace kiln {
namespace {

// From a to b by t, as a byte: an overshooting ease (back-out) may take t past 1
// or below 0, and the byte stops at its limit rather than wrapping round.
uint8_t mixByte(uint8_t a, uint8_t b, float t) {
    float value = a + (static_cast<float>(b) - a) * t;
    // Adding 0.5 before the cast rounds to nearest: halfway from 0 to 255 is 127.5, which becomes
    // 128. Clamping first keeps the sum at 255.5 or less, which still fits a byte.
    return static_cast<uint8_t>(std::clamp(value, 0.0f, 255.0f) + 0.5f);
}

}  // namespace

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = makeAutoreleased<FadeTo>();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return a;
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a fade late in a sequence begins from what earlier steps
    // left.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(mixByte(from_, to_, t));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = makeAutoreleased<FadeIn>();
    a->initWithDuration(duration);
    a->to_ = 255;
    return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
// Reversing fades to 0, not back to the opacity the fade began with.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) {
    auto* a = makeAutoreleased<FadeOut>();
    a->initWithDuration(duration);
    a->to_ = 0;
    return a;
}
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

TintTo* TintTo::create(float duration, Color3B color) {
    auto* a = makeAutoreleased<TintTo>();
    a->initWithDuration(duration);
    a->to_ = color;
    return a;
}
TintTo* TintTo::clone() const { return create(duration_, to_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    target_->setColor(Color3B(mixByte(from_.r, to_.r, t), mixByte(from_.g, to_.g, t), mixByte(from_.b, to_.b, t)));
}

}  // namespace kiln
