// The cost of reading a full-screen 640 x 960 render texture back into memory
// (what the eating screen does after every bite), in microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/platform/headless_view.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"

namespace {

// Draws a test picture once into an offscreen canvas, which both benchmarks then read back, as raw
// pixels or as an Image. The shared instance is built on the first call to setup(). Without a view
// the canvas stays null, and each benchmark checks for that and skips with an error. The view is
// declared first so that it exists before the renderer and canvas and outlives them.
struct Setup {
    std::unique_ptr<kiln::SdlView> view = kiln::createHeadlessView(640, 960);
    kiln::Renderer renderer;
    kiln::RefPtr<kiln::RenderTexture> canvas;
    Setup() {
        if (!view) return;
        canvas = kiln::RenderTexture::create(640, 960);
        canvas->beginWithClear(0, 0, 0, 1);
        kiln::DrawNode* dots = kiln::DrawNode::create();
        for (int i = 0; i < 40; ++i) dots->drawDot({16.0f * i, 24.0f * i}, 30, kiln::Color4F(1, 0.5f, 0, 1));
        canvas->drawNode(dots);
        canvas->end();
        kiln::AutoreleasePool::instance().drain();
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_ReadbackFlipped(benchmark::State& state) {
    Setup& s = setup();
    if (!s.canvas) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    // Kept outside the loop so that later passes can reuse its storage.
    std::vector<uint8_t> pixels;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        s.canvas->readPixels(pixels, state.range(0) != 0);
        benchmark::DoNotOptimize(pixels.data());
        // Reports just the span measured around the read, in seconds, as UseManualTime expects.
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // 640 x 960 pixels of 4 bytes are 2,457,600 bytes per iteration.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 640 * 960 * 4);
}
BENCHMARK(BM_ReadbackFlipped)->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole read-back as the game asks for it: an Image, rows top-first.
void BM_ReadbackImage(benchmark::State& state) {
    Setup& s = setup();
    if (!s.canvas) {
        state.SkipWithError("no offscreen GL context");
        return;
    }
    for (auto _ : state) {
        kiln::Image* image = s.canvas->createImage(true);
        benchmark::DoNotOptimize(image);
        // Drained on each pass so autoreleased images don't pile up; this cost is part of the
        // measured time.
        kiln::AutoreleasePool::instance().drain();
    }
}
BENCHMARK(BM_ReadbackImage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
