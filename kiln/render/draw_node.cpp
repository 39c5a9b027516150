#include "kiln/render/draw_node.h"

#include <cmath>

#include "kiln/render/render_settings.h"
#include "kiln/render/vertex_color.h"

namespace kiln {

namespace {
using render_settings::kChunkVertices;
}

DrawNode* DrawNode::create() { return makeAutoreleased<DrawNode>(); }

int DrawNode::arcSteps(float radius) {
    // Fine enough that the polygon stays within a tenth of a pixel of the true circle.
    int steps = static_cast<int>(std::ceil(radius * 0.5f)) + 8;
    return steps > 64 ? 64 : steps;
}

uint16_t DrawNode::beginShape(int vertexCount) {
    // A shape is never split over two chunks. With 59990 vertices in the chunk, a shape of 11
    // would make 60001, so it opens a new chunk and its first index is 0. The vertices must be
    // added right after this call, before another shape begins.
    if (chunks_.empty() || chunks_.back().vertexCount + static_cast<size_t>(vertexCount) > kChunkVertices) {
        Chunk c;
        c.firstVertex = vertices_.size();
        c.firstIndex = indices_.size();
        chunks_.push_back(c);
    }
    return static_cast<uint16_t>(chunks_.back().vertexCount);
}

void DrawNode::addVertex(Vec2 p, Color4B color) {
    Vertex v;
    v.x = p.x;
    v.y = p.y;
    v.color = color;
    v.u = 0.5f;
    v.v = 0.5f;
    vertices_.push_back(v);
    // The count belongs to the last chunk, so beginShape must have run before this.
    ++chunks_.back().vertexCount;
}

void DrawNode::addTriangle(uint16_t a, uint16_t b, uint16_t c) {
    indices_.push_back(a);
    indices_.push_back(b);
    indices_.push_back(c);
    chunks_.back().indexCount += 3;
}

void DrawNode::drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color) {
    if (radius <= 0) return;
    // A capsule: half circles around `to` and `from`, fanned from the midpoint
    // (the outline is convex). With no length the two halves make a disc.
    Vec2 d = to - from;
    float angle = d.lengthSquared() > 0 ? d.angle() : 0.0f;
    int steps = arcSteps(radius);
    int ring = 2 * (steps + 1);
    Color4B c = premultipliedColor(color);
    uint16_t base = beginShape(ring + 1);
    addVertex(Vec2::lerp(from, to, 0.5f), c);
    for (int end = 0; end < 2; ++end) {
        Vec2 center = end == 0 ? to : from;
        // Each half starts a quarter turn before its outward direction. For (0,0) to (10,0) with
        // radius 2 there are 9 steps: the first half runs from (10,-2) to (10,2), the second from
        // (0,2) to (0,-2). That makes 20 outline points, and the modulo below joins the last to
        // the first.
        float start = angle - kPi * 0.5f + (end == 0 ? 0.0f : kPi);
        for (int i = 0; i <= steps; ++i) {
            float a = start + kPi * static_cast<float>(i) / static_cast<float>(steps);
            addVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, c);
        }
    }
    for (int i = 0; i < ring; ++i)
        addTriangle(base, static_cast<uint16_t>(base + 1 + i), static_cast<uint16_t>(base + 1 + (i + 1) % ring));
}

void DrawNode::drawDot(Vec2 center, float radius, const Color4F& color) {
    if (radius <= 0) return;
    int steps = 2 * arcSteps(radius);
    Color4B c = premultipliedColor(color);
    uint16_t base = beginShape(steps + 1);
    addVertex(center, c);
    for (int i = 0; i < steps; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(steps);
        addVertex(center + Vec2(std::cos(a), std::sin(a)) * radius, c);
    }
    for (int i = 0; i < steps; ++i)
        addTriangle(base, static_cast<uint16_t>(base + 1 + i), static_cast<uint16_t>(base + 1 + (i + 1) % steps));
}

void DrawNode::drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth,
                           const Color4F& border) {
    // All points of a fill must fit in one chunk, so larger counts are refused, as are outlines
    // with fewer than three points.
    if (!points || count < 3 || static_cast<size_t>(count) > kChunkVertices) return;
    if (fill.a > 0) {
        Color4B c = premultipliedColor(fill);
        uint16_t base = beginShape(count);
        for (int i = 0; i < count; ++i) addVertex(points[i], c);
        // A fan from points[0] makes count - 2 triangles; it fills the outline correctly because
        // the outline is convex.
        for (int i = 1; i + 1 < count; ++i)
            addTriangle(base, static_cast<uint16_t>(base + i), static_cast<uint16_t>(base + i + 1));
    }
    if (borderWidth > 0 && border.a > 0) {
        // The border comes after the fill and so lies over it. A width of 4 gives segments of
        // radius 2, reaching 2 to each side of the edge; the modulo closes the outline.
        for (int i = 0; i < count; ++i) drawSegment(points[i], points[(i + 1) % count], borderWidth * 0.5f, border);
    }
}

void DrawNode::drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, {destination.x, origin.y}, destination, {origin.x, destination.y}};
    // A border width of 0 turns the border off, so the last colour has no effect.
    drawPolygon(corners, 4, color, 0, color);
}

void DrawNode::drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color) {
    const Vec2 corners[3] = {a, b, c};
    drawPolygon(corners, 3, color, 0, color);
}

std::vector<Vec2> DrawNode::getTriangles() const {
    std::vector<Vec2> corners;
    corners.reserve(indices_.size());
    for (const Chunk& chunk : chunks_) {
        for (size_t i = 0; i < chunk.indexCount; ++i) {
            const Vertex& v = vertices_[chunk.firstVertex + indices_[chunk.firstIndex + i]];
            corners.emplace_back(v.x, v.y);
        }
    }
    return corners;
}

void DrawNode::snapCorners(float step) {
    if (step <= 0) return;
    for (Vertex& v : vertices_) {
        v.x = std::round(v.x / step) * step;
        v.y = std::round(v.y / step) * step;
    }
}

void DrawNode::clear() {
    vertices_.clear();
    indices_.clear();
    chunks_.clear();
}

// The stored vertices stay untouched, so the same shapes can be drawn again with another
// transform, colour or opacity. scratch_ is a member so that its memory can be reused between
// chunks and frames.
void DrawNode::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || vertices_.empty()) return;
    Color3B tint = getDisplayedColor();
    uint8_t opacity = getDisplayedOpacity();
    bool plain = tint == Color3B::white() && opacity == 255;
    for (const Chunk& chunk : chunks_) {
        scratch_.assign(vertices_.begin() + static_cast<std::ptrdiff_t>(chunk.firstVertex),
                        vertices_.begin() + static_cast<std::ptrdiff_t>(chunk.firstVertex + chunk.vertexCount));
        for (Vertex& v : scratch_) {
            Vec2 p = world.apply({v.x, v.y});
            v.x = p.x;
            v.y = p.y;
            if (!plain) v.color = tintedColor(v.color, tint, opacity);
        }
        // scratch_ begins at the chunk's first vertex, which is what the chunk-relative indices
        // expect.
        renderer->drawTriangles(nullptr, nullptr, blend_, scratch_.data(), static_cast<int>(scratch_.size()),
                                indices_.data() + chunk.firstIndex, static_cast<int>(chunk.indexCount));
    }
}

}  // namespace kiln
