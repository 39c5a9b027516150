#pragma once
// What is left of a drawing board's canvas, kept on the CPU: which of its
// pixels are not fully transparent. It is read back from the canvas once,
// when the picture is on it, and then follows the erasing done on the canvas
// without reading anything back: a pixel goes transparent when its centre
// lies in a triangle the eraser draws at full strength, decided as a GPU
// fills triangles (corners on a 1/256-pixel grid, a centre on an edge taken
// by the triangle on the edge's right or upper side only, so two triangles
// sharing an edge never both take it).
//
// Pixels are the canvas's own, counted from its bottom-left as GL keeps them;
// samples of a band follow OpaqueSamples' rule (sample (x, y) is column
// x - 1 and drawing row y - 1, the canvas row H - y).
#include <cstdint>
#include <vector>

#include "Component/OpaqueSamples.h"
#include "kiln/base/geometry.h"

namespace kiln {
class RenderTexture;
}

class OpaqueMask {
public:
    // Reads the canvas back once. False (and an empty mask) when it cannot be read.
    bool takeFrom(kiln::RenderTexture* canvas);
    // Pixels opaque in `other` (of the same size) become opaque here: a picture
    // stamped over the canvas keeps what was there and adds its own.
    void add(const OpaqueMask& other);
    // Every pixel covered by the triangles (three canvas-pixel corners each)
    // becomes transparent. Returns how many opaque samples of `band` that took.
    int eraseTriangles(const std::vector<kiln::Vec2>& corners, const SampleBand& band);
    // The opaque samples of the band.
    int count(const SampleBand& band) const;

    bool empty() const { return opaque_.empty(); }
    int width() const { return width_; }
    int height() const { return height_; }
    bool isOpaque(int column, int row) const {
        return column >= 0 && row >= 0 && column < width_ && row < height_ && opaque_[index(column, row)] != 0;
    }

private:
    size_t index(int column, int row) const { return static_cast<size_t>(row) * width_ + column; }
    // The sample of the band that pixel is, if it is one.
    bool inBand(const SampleBand& band, int column, int row) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> opaque_;  // one byte a pixel, bottom row first
};
