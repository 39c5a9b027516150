#pragma once
// The drawing's tunables in one place, each with why it is what it is.
// Figures behind them are in docs/bench.md (they move with machines).
#include <cstddef>

namespace kiln::render_settings {

// One submission's vertices: what 16-bit indices can reach, less one.
constexpr size_t kMaxVertices = 65535;
// Vertices in one piece of a long run: 16-bit indices reach this many, so a
// longer run is cut into pieces drawn from their own offsets in one upload.
constexpr size_t kPieceVertices = 65536;

// Software rasteriser only. A quad of at most this many framebuffer pixels
// goes to GL as one triangle twice its size, cut back by `discard`: that
// driver's cost is per triangle, hardly per pixel. A tile-based GPU pays for
// the discard and the doubled area instead, so elsewhere it is two triangles.
constexpr float kSmallQuadPixels = 16;
// Software rasteriser only. A white (untinted) quad of at least this many
// pixels draws with the texel-only program, and one laid texel on pixel is
// sampled nearest: below this the fill saved is less than a draw call lost
// by splitting a run.
constexpr float kLargeQuadPixels = 64 * 64;

// GL_RENDERER names (lower case) of rasterisers that run on the CPU, for
// which the tricks above pay: Mesa's llvmpipe and softpipe, and SwiftShader
// (Chrome's WebGL without a GPU, as in CI).
constexpr const char* kSoftwareRenderers[] = {"llvmpipe", "softpipe", "swiftshader"};

// Free canvases the pool keeps for reuse (each screen-sized one is 2-10 MB):
// enough for the screens that draw off-screen at the same time.
constexpr int kCanvasPoolMaxFree = 4;

// A DrawNode starts a new chunk (one submission) before a shape would take
// its current one past this many vertices, so a chunk never reaches
// kMaxVertices; a polygon of more is refused.
constexpr size_t kChunkVertices = 60000;

// The largest picture that is decoded (see image.h): art is at most 640 x 960
// (1280 x 1920 at twice the size); phones take 4096 on a side.
constexpr int kMaxImageSide = 4096;
constexpr long long kMaxImagePixels = 4096LL * 4096LL;

// Pictures decoded ahead are uploaded this many bytes a frame at most, so
// no frame pays for more than a megabyte of texture upload.
constexpr size_t kUploadBytesPerFrame = 1u << 20;

}  // namespace kiln::render_settings
