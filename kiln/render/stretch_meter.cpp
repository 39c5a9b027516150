#include "kiln/render/stretch_meter.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/geometry.h"

namespace kiln {

StretchMeter& StretchMeter::instance() {
    // Never destroyed: pictures held by other singletons are freed after it at exit, and tell it so.
    static StretchMeter* meter = new StretchMeter;
    return *meter;
}

void StretchMeter::note(const void* picture, float scaleX, float scaleY) {
    if (!enabled_) return;
    float x = std::fabs(scaleX), y = std::fabs(scaleY);
    if (x <= 0 || y <= 0 || !std::isfinite(x) || !std::isfinite(y)) return;  // not seen at all
    float stretch = (std::max(x, y) / std::min(x, y) - 1.0f) * 100.0f;
    auto it = least_.find(picture);
    if (it == least_.end()) least_.emplace(picture, stretch);
    else it->second = std::min(it->second, stretch);
}

void StretchMeter::note(const void* picture, const AffineTransform& world, float sx, float sy) {
    if (!enabled_) return;
    Vec2 ex = world.applyToVector({1, 0}), ey = world.applyToVector({0, 1});
    note(picture, std::hypot(ex.x, ex.y) * sx, std::hypot(ey.x, ey.y) * sy);
}

void StretchMeter::forget(const void* picture) {
    if (least_.empty()) return;  // the common case: off, or nothing drawn
    auto it = least_.find(picture);
    if (it == least_.end()) return;
    worstFinished_ = std::max(worstFinished_, it->second);
    least_.erase(it);
}

float StretchMeter::worstPercent() const {
    float worst = worstFinished_;
    for (const auto& entry : least_) worst = std::max(worst, entry.second);
    return worst;
}

}  // namespace kiln
