// Blend pairs on a canvas: what the game's pen, eraser, snapshot restore and
// slow clear each leave behind.
#include "kiln/render/draw_node.h"
#include "kiln/render/gl.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

// Draws a shape with a chosen pair of blend factors over a canvas of known colour, then compares
// pixels read back with results worked out by hand. One test runs a table of textured brushes
// through renderToImage; the other clears a RenderTexture itself and erases a segment from it.
// Brush colours reach the blend stage premultiplied, so the expected pixels are premultiplied too.
class BlendTest : public RenderTest {};

struct BlendCase {
    const char* name;
    BlendFunc blend;
    Color4F canvas;       // straight alpha
    Color4B brush;        // the brush picture's straight-alpha texel
    Color3B brushColor;   // the sprite's colour
    Color4B expected;     // premultiplied canvas pixel afterwards
};

TEST_F(BlendTest, BrushesLeaveWhatTheirBlendPairSays) {
    // Leaves canvas * (1 - brush alpha) and ignores the brush's colour: alpha 128 over red 255
    // gives 255 * 127 / 255 = 127.
    const BlendFunc eraser{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA};
    const BlendFunc pen{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    // Scales the canvas by the brush's alpha itself, not its complement, so opaque red over opaque
    // blue keeps both, and alpha 255 + 255 is clamped to 255.
    const BlendFunc restore{GL_ONE, GL_SRC_ALPHA};
    const BlendFunc slowClear{GL_ZERO, GL_SRC_ALPHA};
    const BlendCase cases[] = {
        {"eraser clears opaque black to transparent", eraser, {0, 0, 0, 1}, {255, 255, 255, 255}, Color3B::white(),
         {0, 0, 0, 0}},
        {"eraser clears any colour", eraser, {1, 0.5f, 0, 1}, {10, 200, 30, 255}, Color3B(0, 0, 255), {0, 0, 0, 0}},
        {"half-alpha eraser halves the canvas", eraser, {1, 0, 0, 1}, {255, 255, 255, 128}, Color3B::white(),
         {127, 0, 0, 127}},
        {"pen over transparent keeps its colour", pen, {0, 0, 0, 0}, {255, 255, 255, 255}, Color3B(0, 0, 255),
         {0, 0, 255, 255}},
        {"half-alpha pen over transparent", pen, {0, 0, 0, 0}, {255, 255, 255, 128}, Color3B(0, 0, 255),
         {0, 0, 128, 128}},
        {"pen over opaque red", pen, {1, 0, 0, 1}, {255, 255, 255, 128}, Color3B(0, 255, 0), {127, 128, 0, 255}},
        {"restore adds the canvas scaled by alpha", restore, {0, 0, 1, 1}, {255, 0, 0, 255}, Color3B::white(),
         {255, 0, 255, 255}},
        {"slow clear multiplies by alpha", slowClear, {1, 1, 1, 1}, {0, 0, 0, 64}, Color3B::white(),
         {64, 64, 64, 64}},
        {"disabled replaces", BlendFunc::disabled(), {1, 1, 1, 1}, {255, 0, 0, 128}, Color3B::white(),
         {128, 0, 0, 128}},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* brush = Sprite::createWithTexture(solidTexture(8, 8, c.brush));
        // With this anchor the 8 x 8 brush fills the whole canvas, so the pixel read at (4, 4)
        // lies under it.
        brush->setAnchorPoint({0, 0});
        brush->setColor(c.brushColor);
        brush->setBlendFunc(c.blend);
        Image* image = renderToImage(brush, 8, 8, c.canvas);
        EXPECT_TRUE(near(at(image, 4, 4), c.expected));
    }
}

TEST_F(BlendTest, EraserSegmentMakesEveryCoveredPixelFullyTransparent) {
    RenderTexture* canvas = RenderTexture::create(64, 64);
    canvas->clear(0, 0, 0, 1);
    // Must follow the clear: begin() keeps the opaque black that the eraser then works on.
    canvas->begin();
    DrawNode* bite = DrawNode::create();
    bite->setBlendFunc({GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    bite->drawSegment({32, 32}, {33, 33}, 10, Color4F(1, 1, 1, 1));
    canvas->drawNode(bite);
    canvas->end();
    Image* image = canvas->createImage();
    EXPECT_EQ(at(image, 32, 32), Color4B(0, 0, 0, 0));
    // This pixel's centre is about 5.5 from the segment, inside radius 10; the one at (32, 50) is
    // about 17.5 away.
    EXPECT_EQ(at(image, 26, 32), Color4B(0, 0, 0, 0));
    EXPECT_EQ(at(image, 32, 50), Color4B(0, 0, 0, 255)) << "outside the bite the canvas stays";
}

}  // namespace
}  // namespace kiln::test
