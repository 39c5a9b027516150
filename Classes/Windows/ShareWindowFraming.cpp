#include "Windows/ShareWindowFraming.h"

#include <algorithm>
#include <cmath>

namespace {

// Where a piece `length` long starts on a side `side` long, to have `middle` at its middle.
float placeAlong(float side, float length, float middle) {
    if (length >= side) return std::round((side - length) * 0.5f);  // past both ends alike
    return std::clamp(std::round(middle - length * 0.5f), 0.0f, side - length);
}

}  // namespace

kiln::Rect photoCrop(kiln::Size screen, kiln::Size frame, kiln::Rect subject) {
    screen.width = std::floor(screen.width);
    screen.height = std::floor(screen.height);
    kiln::Rect whole(0, 0, screen.width, screen.height);
    if (screen.width < 1 || screen.height < 1 || !(frame.width > 0) || !(frame.height > 0)) return whole;
    const float shape = frame.width / frame.height;

    // Only what is on the screen is in its picture.
    float x0 = std::max(subject.minX(), 0.0f), x1 = std::min(subject.maxX(), screen.width);
    float y0 = std::max(subject.minY(), 0.0f), y1 = std::min(subject.maxY(), screen.height);
    if (!(subject.size.width > 0) || !(subject.size.height > 0) || x1 <= x0 || y1 <= y0) {
        x0 = 0, x1 = screen.width, y0 = 0, y1 = screen.height;
    }

    // As high as the screen holds in the frame's shape, or as the subject needs, whichever is more.
    float inside = std::min(screen.height, screen.width / shape);
    float needed = std::max(y1 - y0, (x1 - x0) / shape);
    float height = std::round(std::max(inside, needed));
    float width = std::round(height * shape);
    if (width < 1 || height < 1) return whole;
    return kiln::Rect(placeAlong(screen.width, width, (x0 + x1) * 0.5f),
                      placeAlong(screen.height, height, (y0 + y1) * 0.5f), width, height);
}
