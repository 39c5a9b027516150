#pragma once
// Shapes drawn in node space: thick segments with round (semicircular) caps,
// dots, filled convex polygons with an optional border, rectangles. Shapes
// accumulate until clear(). Colours are straight alpha (0..1); the node's
// displayed colour and opacity tint and fade all of them.
#include <cstdint>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/core/node.h"
#include "kiln/render/blend_func.h"
#include "kiln/render/renderer.h"

namespace kiln {

class DrawNode : public Node {
public:
    static DrawNode* create();

    // Covers every point within `radius` of the segment; a zero-length segment is a disc.
    void drawSegment(Vec2 from, Vec2 to, float radius, const Color4F& color);
    void drawDot(Vec2 center, float radius, const Color4F& color);
    // `points` in order around a convex outline. The border, when `borderWidth`
    // > 0, is a line that wide centred on each edge, with round corners.
    void drawPolygon(const Vec2* points, int count, const Color4F& fill, float borderWidth, const Color4F& border);
    void drawSolidRect(Vec2 origin, Vec2 destination, const Color4F& color);
    void drawTriangle(Vec2 a, Vec2 b, Vec2 c, const Color4F& color);
    void clear();
    bool isEmpty() const { return vertices_.empty(); }
    size_t getVertexCount() const { return vertices_.size(); }
    // Every triangle drawn so far, as three node-space corners one after another.
    std::vector<Vec2> getTriangles() const;
    // Moves every corner to the nearest multiple of `step` (node space). A
    // shape drawn one point a pixel with corners on a 1/256-pixel grid lands
    // on pixels the GPU places exactly, whatever rounding its transform adds,
    // so code that works out the covered pixels itself gets the same ones.
    void snapCorners(float step);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    // Starts a shape of `vertexCount` vertices; returns the index of its first one.
    uint16_t beginShape(int vertexCount);
    void addVertex(Vec2 p, Color4B color);
    void addTriangle(uint16_t a, uint16_t b, uint16_t c);
    static int arcSteps(float radius);

    struct Chunk {
        size_t firstVertex = 0, vertexCount = 0;
        size_t firstIndex = 0, indexCount = 0;
    };
    std::vector<Vertex> vertices_;  // node space, premultiplied
    std::vector<uint16_t> indices_;  // relative to the chunk's first vertex
    std::vector<Chunk> chunks_;
    std::vector<Vertex> scratch_;
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace kiln
