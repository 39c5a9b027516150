// Large pictures take the software driver's cheaper paths: laid one texel on
// each pixel they are sampled nearest, and untinted they skip the colour. The
// pixels must be exactly the picture's, everything else must stay smoothly
// filtered, and tints and fades must still show.
#include <vector>

#include "kiln/render/gl.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

// Draws one-texel stripes at different offsets, scales and tints, and tells from the colours how
// they were sampled: nearest sampling gives pure red or blue, smooth sampling off the grid gives a
// mix. The tests also read the filter back from GL after drawing, because a temporary switch to
// nearest must not stay on the texture. Sprites are placed by their bottom-left corner, so the
// texel expected at a pixel follows by subtraction.
const Color4B kRed(255, 0, 0, 255), kBlue(0, 0, 255, 255);

// Columns of red and blue, one texel wide, smooth filtering (the default).
Texture2D* stripes(int w, int h) {
    // Even columns are red and odd ones blue, so a slip of a single texel swaps the colour and is
    // caught.
    return patternTexture(w, h, [](int x, int) { return x % 2 ? kBlue : kRed; });
}

class FilteringTest : public RenderTest {};

struct Layout {
    const char* name;
    Vec2 position;  // bottom-left corner, in canvas pixels
    Vec2 scale;
    // Mirrors the picture within its own rectangle, whereas a negative scale.x mirrors it about
    // the anchor, so it extends to the left of position.
    bool flipX;
    bool exact;  // one texel on each pixel, on the pixel grid
};

TEST_F(FilteringTest, OnlyTexelExactPicturesShowPureTexels) {
    const Layout cases[] = {
        {"on the grid", {3, 2}, {1, 1}, false, true},
        {"on the grid, mirrored", {3, 2}, {1, 1}, true, true},
        {"mirrored by scale", {19, 2}, {-1, 1}, false, true},
        {"half a pixel off", {3.5f, 2}, {1, 1}, false, false},
        {"a quarter pixel off", {3.25f, 2}, {1, 1}, false, false},
        {"scaled up by half", {3, 2}, {1.5f, 1}, false, false},
    };
    const int w = 80, h = 64;  // large enough to be sampled nearest when exact
    for (const Layout& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* texture = stripes(w, h);
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(c.position);
        s->setScale(c.scale.x, c.scale.y);
        s->setFlippedX(c.flipX);
        Image* image = renderToImage(s, 130, 70);
        ASSERT_NE(image, nullptr);
        int mixed = 0, wrong = 0;
        for (int x = 4; x < 18; ++x) {
            Color4B p = at(image, x, 30);
            bool pure = p == kRed || p == kBlue;
            if (!pure) ++mixed;
            if (c.exact) {
                // Column x shows texel (x - left), mirrored when flipped.
                int texel = x - static_cast<int>(c.position.x);
                if (c.scale.x < 0) texel = -1 - texel;
                if (c.flipX) texel = w - 1 - texel;
                if (texel >= 0 && texel < w && p != (texel % 2 ? kBlue : kRed)) ++wrong;
            }
        }
        if (c.exact) {
            EXPECT_EQ(wrong, 0) << "every pixel is its own texel";
        } else {
            EXPECT_GT(mixed, 6) << "off the grid or scaled, neighbouring texels blend";
        }
        EXPECT_TRUE(texture->isAntiAlias());
        if (!c.exact) continue;
        // Drawn off the grid next, the same picture filters smoothly again.
        s->setPosition(c.position.x + 0.5f, c.position.y);
        Image* next = renderToImage(s, 130, 70);
        ASSERT_NE(next, nullptr);
        int blended = 0;
        for (int x = 5; x < 18; ++x) {
            Color4B p = at(next, x, 30);
            if (p != kRed && p != kBlue) ++blended;
        }
        EXPECT_GT(blended, 6) << "smooth again after a texel-exact draw";
    }
}

TEST_F(FilteringTest, OnePictureDrawnBothWaysInOneFlush) {
    Texture2D* texture = stripes(64, 64);
    Node* root = Node::create();
    Sprite* exact = Sprite::createWithTexture(texture);
    exact->setAnchorPoint({0, 0});
    exact->setPosition(2, 1);
    Sprite* off = Sprite::createWithTexture(texture);
    off->setAnchorPoint({0, 0});
    // The filter belongs to the texture, which all three sprites share, so it has to suit each
    // sprite in turn: nearest, smooth, nearest. The sprites do not overlap, so each can be read
    // separately.
    off->setPosition(70.5f, 1);
    Sprite* exactAgain = Sprite::createWithTexture(texture);
    exactAgain->setAnchorPoint({0, 0});
    exactAgain->setPosition(140, 1);
    root->addChild(exact);
    root->addChild(off);
    root->addChild(exactAgain);
    Image* image = renderToImage(root, 210, 70);
    ASSERT_NE(image, nullptr);
    for (int i = 0; i < 64; ++i) {
        Color4B want = i % 2 ? kBlue : kRed;
        EXPECT_EQ(at(image, 2 + i, 30), want) << "first, texel " << i;
        EXPECT_EQ(at(image, 140 + i, 30), want) << "third, texel " << i;
    }
    // 90.5 - 70.5 = 20.0 falls on the boundary of texels 19 and 20, where smooth sampling mixes
    // red and blue equally.
    Color4B between = at(image, 90, 30);
    EXPECT_TRUE(between != kRed && between != kBlue) << printable(between) << ": the one off the grid is smooth";
}

TEST_F(FilteringTest, LargePicturesKeepTheirTintAndFade) {
    struct Case {
        const char* name;
        Color3B color;
        uint8_t opacity;
        Color4B expected;  // premultiplied, over transparent
    };
    // Pixel (2, 30) shows column 0, which is red. A black tint removes the colour but keeps alpha
    // 255; opacity 128 scales red and alpha alike to 128.
    const Case cases[] = {
        {"white", Color3B::white(), 255, kRed},
        {"tinted", Color3B(0, 0, 0), 255, Color4B(0, 0, 0, 255)},
        {"half faded", Color3B::white(), 128, Color4B(128, 0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* s = Sprite::createWithTexture(stripes(64, 64));
        s->setAnchorPoint({0, 0});
        // A whole-pixel position at scale 1 keeps the picture texel-exact, so the tint and fade
        // are tested under that condition.
        s->setPosition(2, 1);
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        Image* image = renderToImage(s, 70, 70);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(near(at(image, 2, 30), c.expected)) << printable(at(image, 2, 30));
    }
}

TEST_F(FilteringTest, PicturesSetToNearestStayNearest) {
    Texture2D* texture = stripes(64, 64);
    texture->setAliasTexParameters();
    Sprite* s = Sprite::createWithTexture(texture);
    s->setAnchorPoint({0, 0});
    s->setPosition(2, 1);
    ASSERT_NE(renderToImage(s, 70, 70), nullptr);
    // After an exact drawing the texture must return to its own setting, not to GL_LINEAR
    // regardless.
    EXPECT_EQ(minFilterOf(texture), GL_NEAREST);
    s->setPosition(2.5f, 1);
    Image* off = renderToImage(s, 70, 70);
    ASSERT_NE(off, nullptr);
    Color4B p = at(off, 20, 30);
    // 20.5 - 2.5 = 18.0 lies right on a texel boundary, so either neighbour is accepted, but not a
    // mix.
    EXPECT_TRUE(p == kRed || p == kBlue) << printable(p) << ": nearest everywhere, as asked";
}

}  // namespace
}  // namespace kiln::test
