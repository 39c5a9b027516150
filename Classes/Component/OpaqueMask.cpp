#include "Component/OpaqueMask.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/log.h"
#include "kiln/render/render_texture.h"

namespace {

// Corners are placed on this many steps a pixel, as the GPU places them.
constexpr int64_t kSubpixels = 256;

struct Fixed {
    int64_t x, y;
};

Fixed toFixed(kiln::Vec2 p) {
    return {std::llround(static_cast<double>(p.x) * kSubpixels), std::llround(static_cast<double>(p.y) * kSubpixels)};
}

// Which side of the edge a → b the point lies on: > 0 on its left.
int64_t side(Fixed a, Fixed b, Fixed p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// A centre exactly on an edge of a counter-clockwise triangle belongs to it
// only on its left edges (running down) and its bottom edges (running right).
bool takesEdge(Fixed a, Fixed b) { return b.y < a.y || (b.y == a.y && b.x > a.x); }

bool covers(Fixed a, Fixed b, Fixed p) {
    int64_t s = side(a, b, p);
    return s > 0 || (s == 0 && takesEdge(a, b));
}

}  // namespace

bool OpaqueMask::takeFrom(kiln::RenderTexture* canvas) {
    width_ = height_ = 0;
    opaque_.clear();
    if (!canvas) return false;
    int w = canvas->getPixelsWide(), h = canvas->getPixelsHigh();
    std::vector<uint8_t> rgba;
    if (w <= 0 || h <= 0 || !canvas->readPixelsRect(0, 0, w, h, rgba)) {
        kiln::logError("OpaqueMask: the %dx%d canvas could not be read", w, h);
        return false;
    }
    width_ = w;
    height_ = h;
    opaque_.resize(static_cast<size_t>(w) * h);
    for (size_t i = 0; i < opaque_.size(); ++i) opaque_[i] = rgba[i * 4 + 3] != 0;
    return true;
}

void OpaqueMask::add(const OpaqueMask& other) {
    if (other.width_ != width_ || other.height_ != height_) {
        kiln::logError("OpaqueMask: a %dx%d mask cannot be added to a %dx%d one", other.width_, other.height_, width_,
                       height_);
        return;
    }
    for (size_t i = 0; i < opaque_.size(); ++i) opaque_[i] |= other.opaque_[i];
}

bool OpaqueMask::inBand(const SampleBand& band, int column, int row) const {
    int x = column + 1, y = height_ - row;
    return x >= band.xFrom && x <= band.xTo && y >= band.yFrom && y <= band.yTo;
}

int OpaqueMask::eraseTriangles(const std::vector<kiln::Vec2>& corners, const SampleBand& band) {
    int taken = 0;
    for (size_t t = 0; t + 2 < corners.size(); t += 3) {
        Fixed a = toFixed(corners[t]), b = toFixed(corners[t + 1]), c = toFixed(corners[t + 2]);
        int64_t area = side(a, b, c);
        if (area == 0) continue;  // no pixel's centre is inside a flat triangle
        if (area < 0) std::swap(b, c);
        // The pixels whose centres (column + 1/2, row + 1/2) can lie inside.
        auto first = [](int64_t lo) { return static_cast<int>(std::ceil((lo - kSubpixels / 2) / double(kSubpixels))); };
        auto last = [](int64_t hi) { return static_cast<int>(std::floor((hi - kSubpixels / 2) / double(kSubpixels))); };
        int c0 = std::max(first(std::min({a.x, b.x, c.x})), 0);
        int c1 = std::min(last(std::max({a.x, b.x, c.x})), width_ - 1);
        int r0 = std::max(first(std::min({a.y, b.y, c.y})), 0);
        int r1 = std::min(last(std::max({a.y, b.y, c.y})), height_ - 1);
        for (int row = r0; row <= r1; ++row) {
            for (int column = c0; column <= c1; ++column) {
                Fixed p{column * kSubpixels + kSubpixels / 2, row * kSubpixels + kSubpixels / 2};
                if (!covers(a, b, p) || !covers(b, c, p) || !covers(c, a, p)) continue;
                uint8_t& pixel = opaque_[index(column, row)];
                if (pixel && inBand(band, column, row)) ++taken;
                pixel = 0;
            }
        }
    }
    return taken;
}

int OpaqueMask::count(const SampleBand& band) const {
    int c0 = std::max(band.xFrom - 1, 0), c1 = std::min(band.xTo - 1, width_ - 1);
    // Sample row y is canvas row H - y.
    int r0 = std::max(height_ - band.yTo, 0), r1 = std::min(height_ - band.yFrom, height_ - 1);
    int n = 0;
    for (int row = r0; row <= r1; ++row) {
        const uint8_t* p = opaque_.data() + index(0, row);
        for (int column = c0; column <= c1; ++column) n += p[column];
    }
    return n;
}
