// DrawNode coverage: round-capped segments, dots and polygons, against the
// exact shapes they stand for.
#include "kiln/render/draw_node.h"

#include <cmath>

#include "render_fixture.h"

namespace kiln::test {
namespace {

// Renders DrawNode shapes to a small canvas and checks pixels against plain geometry, using pixel
// centres at +0.5. Segments are compared over the whole canvas with distanceToSegment as the
// reference; dots, borders, opacity and transforms are probed at chosen pixels just inside and
// just outside an edge.
class DrawNodeTest : public RenderTest {};

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.lengthSquared();
    // Projects p onto the line and clamps to the ends, which makes the caps round: for (10, 30) to
    // (50, 30), p = (52.5, 30.5) gives t = 1.06, clamped to 1, so d is about 2.5 from the end. A
    // zero-length segment takes t = 0, avoiding a division by zero and measuring from its one
    // point.
    float t = len2 > 0 ? std::max(0.0f, std::min(1.0f, (p - a).dot(ab) / len2)) : 0.0f;
    return p.distance(a + ab * t);
}

struct SegmentCase {
    const char* name;
    Vec2 from, to;
    float radius;
};

// Every pixel centre clearly inside the capsule is painted, every one clearly outside is not.
TEST_F(DrawNodeTest, SegmentsCoverExactlyTheRoundCappedCapsule) {
    const SegmentCase cases[] = {
        {"zero length is a disc", {32, 32}, {32, 32}, 10},
        {"one point long", {32, 32}, {33, 33}, 12},
        {"horizontal", {10, 30}, {50, 30}, 5},
        {"diagonal", {8, 50}, {56, 12}, 6.5f},
        {"thin", {5, 5}, {60, 40}, 1.5f},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawNode* node = DrawNode::create();
        node->drawSegment(c.from, c.to, c.radius, Color4F(1, 0, 0, 1));
        Image* image = renderToImage(node, 64, 64);
        int wrongInside = 0, wrongOutside = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float d = distanceToSegment(Vec2(x + 0.5f, y + 0.5f), c.from, c.to);
                Color4B px = at(image, x, y);
                // The band within half a pixel of the outline is left unchecked, since
                // rasterisation may go either way there: radius 5 demands red below 4.5 and
                // nothing beyond 5.5.
                if (d < c.radius - 0.5f && px != Color4B(255, 0, 0, 255)) ++wrongInside;
                if (d > c.radius + 0.5f && px.a != 0) ++wrongOutside;
            }
        EXPECT_EQ(wrongInside, 0);
        EXPECT_EQ(wrongOutside, 0);
    }
}

TEST_F(DrawNodeTest, DotsPolygonsAndBorders) {
    DrawNode* node = DrawNode::create();
    node->drawDot({16, 16}, 6, Color4F(0, 1, 0, 1));
    const Vec2 square[4] = {{32, 32}, {56, 32}, {56, 56}, {32, 56}};
    // The border's 4 is its full width, centred on the edge: the probes find it 1.5 to either side
    // of y = 32 and nothing 3.5 outside.
    node->drawPolygon(square, 4, Color4F(0, 0, 1, 0.5f), 4, Color4F(1, 1, 1, 1));
    Image* image = renderToImage(node, 64, 64);
    EXPECT_EQ(at(image, 16, 16), Color4B(0, 255, 0, 255));
    // Centre is about 5.5 from the dot's middle, within radius 6; row 23 is about 7.5 away.
    EXPECT_EQ(at(image, 16, 21), Color4B(0, 255, 0, 255));
    EXPECT_EQ(at(image, 16, 23).a, 0);
    EXPECT_TRUE(near(at(image, 44, 44), Color4B(0, 0, 128, 128))) << "half-transparent fill, premultiplied";
    EXPECT_EQ(at(image, 44, 33), Color4B(255, 255, 255, 255)) << "border over the fill";
    EXPECT_EQ(at(image, 44, 30), Color4B(255, 255, 255, 255)) << "border outside the edge";
    EXPECT_EQ(at(image, 44, 28).a, 0);
}

TEST_F(DrawNodeTest, NodeOpacityFadesShapesAndClearEmptiesTheNode) {
    DrawNode* node = DrawNode::create();
    node->drawSolidRect({0, 0}, {8, 8}, Color4F(1, 1, 1, 1));
    // Set after the shape was added, so the fade has to be applied when the node is drawn.
    node->setOpacity(128);
    EXPECT_TRUE(near(at(renderToImage(node, 8, 8), 4, 4), Color4B(128, 128, 128, 128)));
    node->clear();
    EXPECT_TRUE(node->isEmpty());
    EXPECT_EQ(at(renderToImage(node, 8, 8), 4, 4).a, 0);
}

TEST_F(DrawNodeTest, ShapesFollowTheNodeTransform) {
    DrawNode* node = DrawNode::create();
    node->drawDot({0, 0}, 3, Color4F(1, 0, 0, 1));
    // The dot was recorded around the local origin, so moving and scaling the node afterwards must
    // carry it along. Pixel 45 is then 5.5 from the centre and pixel 47 is 7.5, either side of the
    // scaled radius 6.
    node->setPosition(40, 20);
    node->setScale(2);
    Image* image = renderToImage(node, 64, 64);
    EXPECT_EQ(at(image, 40, 20), Color4B(255, 0, 0, 255));
    EXPECT_EQ(at(image, 45, 20), Color4B(255, 0, 0, 255)) << "radius 3 scaled to 6";
    EXPECT_EQ(at(image, 47, 20).a, 0);
}

}  // namespace
}  // namespace kiln::test
