// What a bite costs to count on the eating screen: the whole canvas read back
// and every sample of the design area tested (the screen's rule as written),
// against the eating screen's way: the canvas read once, and each bite's
// pixels worked out and taken from that copy on the CPU, with no read-back.
// Both run in the same process on the same canvas and the same bites, and
// must agree on every count. The drawing of the bite itself is done
// (glFinish, untimed) before the full count reads, as the game's frame does
// it before the next one. Prints "bite count: full X ms, ours Y ms" (per bite).
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "Component/GraphicsBoard.h"
#include "Component/OpaqueMask.h"
#include "Component/OpaqueSamples.h"
#include "kiln/base/ref.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/headless_view.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/gl.h"
#include "kiln/render/renderer.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBites = 200;
const SampleBand kWholeBand{1, 639, 1, 959};
const char* const kBrush = "UI/dt_chidangao/clean_brush.png";

std::string assetRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/Resources";
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// A board with a cake-sized opaque block on it, ready to be bitten.
kiln::RefPtr<GraphicsBoard> makeBoard() {
    kiln::RefPtr<GraphicsBoard> board =
        GraphicsBoard::Create(kiln::Rect(0, 0, 640, 960), kBrush, kiln::Color4B(255, 255, 255, 255));
    if (!board) return board;
    kiln::DrawNode* cake = kiln::DrawNode::create();
    cake->drawSolidRect(kiln::Vec2(120, 300), kiln::Vec2(520, 700), kiln::Color4F(0.98f, 0.9f, 0.8f, 1));
    cake->drawDot(kiln::Vec2(320, 700), 120, kiln::Color4F(1, 0.6f, 0.7f, 1));
    board->render_texture()->drawNode(cake);
    board->SetEraser(kiln::Sprite::create(kBrush), false);
    return board;
}

std::vector<kiln::Vec2> bites() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(100, 540), y(280, 840);
    std::vector<kiln::Vec2> out;
    for (int i = 0; i < kBites; ++i) out.emplace_back(x(random), y(random));
    return out;
}

}  // namespace

int main() {
    std::unique_ptr<kiln::SdlView> view = kiln::createHeadlessView(640, 960);
    if (!view) {
        std::fprintf(stderr, "bite count: no offscreen GL context\n");
        return 1;
    }
    kiln::Renderer renderer;
    kiln::FileUtils::instance().setSearchPaths({assetRoot()});
    kiln::RefPtr<GraphicsBoard> full = makeBoard(), ours = makeBoard();
    if (!full || !ours) {
        std::fprintf(stderr, "bite count: no board (is %s there?)\n", kBrush);
        return 1;
    }
    OpaqueMask left;
    if (!left.takeFrom(ours->render_texture())) {
        std::fprintf(stderr, "bite count: the canvas cannot be read\n");
        return 1;
    }
    int oursCount = left.count(kWholeBand);
    Clock::duration fullTime{}, oursTime{};
    int mismatches = 0;
    for (kiln::Vec2 p : bites()) {
        kiln::Vec2 to = p + kiln::Vec2(1, 1);
        full->BrushMoveByDrawnode(p, to);
        glFinish();
        auto t0 = Clock::now();
        int fullCount = OpaqueSamples::countAll(full->render_texture(), kWholeBand);
        fullTime += Clock::now() - t0;

        t0 = Clock::now();
        oursCount -= left.eraseTriangles(ours->segmentTriangles(p, to), kWholeBand);
        oursTime += Clock::now() - t0;
        ours->BrushMoveByDrawnode(p, to);

        mismatches += fullCount != oursCount;
        kiln::AutoreleasePool::instance().drain();
    }
    double fullMs = ms(fullTime) / kBites, oursMs = ms(oursTime) / kBites;
    std::printf("bite count: full %.3f ms, ours %.3f ms\n", fullMs, oursMs);
    std::printf("bite count: %d bites, %.0fx faster, %d counts differ\n", kBites, fullMs / oursMs, mismatches);
    return mismatches == 0 ? 0 : 1;
}
