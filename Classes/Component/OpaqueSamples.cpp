#include "Component/OpaqueSamples.h"

#include <algorithm>
#include <vector>

#include "kiln/render/render_texture.h"

namespace OpaqueSamples {
namespace {

// The pixels the band's samples read, as columns [c0, c1] and rows above the bottom edge [r0, r1].
struct PixelBox {
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    bool empty() const { return c1 < c0 || r1 < r0; }
};

PixelBox bandPixels(const kiln::RenderTexture* canvas, const SampleBand& band) {
    PixelBox box;
    box.c0 = std::max(band.xFrom - 1, 0);
    box.c1 = std::min(band.xTo - 1, canvas->getPixelsWide() - 1);
    box.r0 = std::max(band.yFrom - 1, 0);
    box.r1 = std::min(band.yTo - 1, canvas->getPixelsHigh() - 1);
    return box;
}

int countAlpha(const std::vector<uint8_t>& rgba) {
    int count = 0;
    for (size_t i = 3; i < rgba.size(); i += 4) count += rgba[i] != 0;
    return count;
}

// The opaque pixels of the box, read back on their own, a strip of rows at a
// time, into one buffer kept for the next count: under a megabyte, so it is
// memory already in use rather than megabytes mapped afresh for each count.
int countBox(kiln::RenderTexture* canvas, const PixelBox& box) {
    if (box.empty()) return 0;
    constexpr int kStripRows = 128;
    // Drawing row r is canvas row H - 1 - r from the bottom (the board mirrors drawings into its canvas).
    int h = canvas->getPixelsHigh();
    static std::vector<uint8_t> pixels;
    int count = 0;
    for (int r0 = box.r0; r0 <= box.r1; r0 += kStripRows) {
        int r1 = std::min(r0 + kStripRows - 1, box.r1);
        if (!canvas->readPixelsRect(box.c0, h - 1 - r1, box.c1 - box.c0 + 1, r1 - r0 + 1, pixels)) return 0;
        count += countAlpha(pixels);
    }
    return count;
}

}  // namespace

int countAll(kiln::RenderTexture* canvas, const SampleBand& band) {
    return canvas ? countBox(canvas, bandPixels(canvas, band)) : 0;
}

}  // namespace OpaqueSamples
