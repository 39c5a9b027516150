#include "kiln/actions/look_actions.h"

#include "kiln/core/node.h"

namespace kiln {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* a = makeAutoreleased<FadeTo>();
    a->initWithDuration(duration);
    a->to_ = opacity;
    return a;
}
FadeTo* FadeTo::clone() const { return create(duration_, to_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    float value = from_ + (static_cast<float>(to_) - from_) * t;
    target_->setOpacity(static_cast<uint8_t>(value + 0.5f));
}

FadeIn* FadeIn::create(float duration) {
    auto* a = makeAutoreleased<FadeIn>();
    a->initWithDuration(duration);
    a->to_ = 255;
    return a;
}
FadeIn* FadeIn::clone() const { return create(duration_); }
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
    auto mix = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (static_cast<float>(b) - a) * t + 0.5f); };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace kiln
