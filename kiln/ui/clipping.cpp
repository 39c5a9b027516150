/*
 * Keeps a stack of scissor boxes in target pixels, each already cut down to the one below, so the
 * top box alone is the whole clip. push() and pop() flush the renderer before touching the GL
 * scissor, or draws queued under the old box would be clipped by the new one. The stack is shared
 * by all callers, so each push() needs its own pop().
 */
#include "kiln/ui/clipping.h"

#include <cmath>
#include <vector>

#include "kiln/core/director.h"
#include "kiln/render/gl.h"
#include "kiln/render/renderer.h"

namespace kiln {
namespace ui {
namespace clipping {
namespace {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};
std::vector<Box> g_boxes;

// Design points to target pixels: the screen maps the design area onto the
// Director's viewport; a render target has one pixel per point from its origin.
Box toPixels(Renderer* renderer, const Rect& r) {
    float x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    if (renderer->getTargetDepth() == 0) {
        Director& d = Director::instance();
        Rect vp = d.getViewport();
        Size design = d.getWinSize();
        float sx = design.width > 0 ? vp.size.width / design.width : 1.0f;
        float sy = design.height > 0 ? vp.size.height / design.height : 1.0f;
        x0 = vp.origin.x + x0 * sx;
        x1 = vp.origin.x + x1 * sx;
        y0 = vp.origin.y + y0 * sy;
        y1 = vp.origin.y + y1 * sy;
    }
    Box b;
    // Edges are rounded, not the width, so boxes sharing an edge meet without a gap. From 10.4 to
    // 20.8 gives x 10 and w 11, where rounding the width of 10.4 would give 10.
    b.x = static_cast<int>(std::floor(x0 + 0.5f));
    b.y = static_cast<int>(std::floor(y0 + 0.5f));
    b.w = std::max(0, static_cast<int>(std::floor(x1 + 0.5f)) - b.x);
    b.h = std::max(0, static_cast<int>(std::floor(y1 + 0.5f)) - b.y);
    return b;
}

void apply(const Box& b) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(b.x, b.y, b.w, b.h);
}

}  // namespace

void push(Renderer* renderer, const Rect& designBox) {
    renderer->flush();
    Box b = toPixels(renderer, designBox);
    if (!g_boxes.empty()) {
        const Box& top = g_boxes.back();
        int x0 = std::max(b.x, top.x), y0 = std::max(b.y, top.y);
        int x1 = std::min(b.x + b.w, top.x + top.w), y1 = std::min(b.y + b.h, top.y + top.h);
        // With {0, 0, 100, 100} on top, {80, 20, 50, 50} becomes {80, 20, 20, 50}. Boxes that
        // don't overlap get a zero size, which glScissor accepts and which hides everything; a
        // negative one would be a GL error.
        b = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    g_boxes.push_back(b);
    apply(b);
}

void pop(Renderer* renderer) {
    renderer->flush();
    if (!g_boxes.empty()) g_boxes.pop_back();
    if (g_boxes.empty())
        glDisable(GL_SCISSOR_TEST);
    else
        apply(g_boxes.back());
}

int depth() { return static_cast<int>(g_boxes.size()); }

}  // namespace clipping
}  // namespace ui
}  // namespace kiln
