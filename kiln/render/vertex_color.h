#pragma once
// Vertex colours are premultiplied: (r*a, g*a, b*a, a).
#include <cstdint>

#include "kiln/base/color.h"

namespace kiln {

inline Color4B premultipliedColor(Color3B c, uint8_t opacity) {
    auto mul = [opacity](uint8_t v) { return static_cast<uint8_t>((v * opacity + 127) / 255); };
    return {mul(c.r), mul(c.g), mul(c.b), opacity};
}

inline Color4B premultipliedColor(const Color4F& c) {
    float a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
    return Color4F(c.r * a, c.g * a, c.b * a, a).toBytes();
}

// Two colours multiplied channel by channel (a colour under a tint).
inline Color3B multipliedColor(Color3B a, Color3B b) {
    auto mul = [](unsigned x, unsigned y) { return static_cast<uint8_t>(x * y / 255); };
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

// A premultiplied colour tinted by `tint` and faded by `opacity` (both 255 = unchanged).
inline Color4B tintedColor(Color4B premultiplied, Color3B tint, uint8_t opacity) {
    auto mul = [](unsigned v, unsigned f) { return static_cast<uint8_t>((v * f + 127) / 255); };
    return {mul(mul(premultiplied.r, tint.r), opacity), mul(mul(premultiplied.g, tint.g), opacity),
            mul(mul(premultiplied.b, tint.b), opacity), mul(premultiplied.a, opacity)};
}

}  // namespace kiln
