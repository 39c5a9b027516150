#pragma once
// Counting how much of a drawing board's canvas is still there: the number of
// sample points whose pixel is not fully transparent.
//
// A band is the whole-number points (x, y), xFrom <= x <= xTo and yFrom <= y <= yTo,
// in the board's drawing coordinates; the sample (x, y) is the pixel in column
// x - 1 and row y - 1 above the board's bottom edge (row y - 1 of the canvas
// read back top-first). Samples off the canvas count as transparent.
namespace kiln {
class RenderTexture;
}

struct SampleBand {
    int xFrom = 1, xTo = 639;
    int yFrom = 1, yTo = 959;
};

namespace OpaqueSamples {

// Reads the band's pixels back and counts every opaque one (0 when they
// cannot be read). The eating screen counts on its CPU copy (OpaqueMask);
// this is the reference it is checked against.
int countAll(kiln::RenderTexture* canvas, const SampleBand& band);

}  // namespace OpaqueSamples
