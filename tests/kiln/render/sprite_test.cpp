// Where and how sprites land on the canvas: position, anchor, rotation,
// scale, flips, colour, opacity and z-order, checked pixel by pixel.
#include "kiln/render/sprite.h"

#include "kiln/render/sprite_frame_cache.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

// Every drawn colour here is opaque, so it has the same value with or without premultiplied alpha.
// kClear is what the tests expect of a pixel nothing was drawn on.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const Color4B kClear(0, 0, 0, 0);

// Counts the canvas pixels that are not transparent and returns their bounding box.
struct Coverage {
    // The minimums start huge and the maximums at -1, so the first covered pixel replaces all
    // four. When nothing is covered they stay as they are, and only count, then 0, can be used.
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1, count = 0;
};
// Any alpha above 0 counts as covered, so a faint edge pixel widens the box. The image must not be
// null. Both ends of the box are inclusive: a sprite on columns 12 to 27 gives minX 12, maxX 27
// and is 16 wide.
Coverage coverage(const Image* image) {
    Coverage c;
    for (int y = 0; y < image->getHeight(); ++y)
        for (int x = 0; x < image->getWidth(); ++x)
            if (at(image, x, y).a > 0) {
                c.minX = std::min(c.minX, x);
                c.maxX = std::max(c.maxX, x);
                c.minY = std::min(c.minY, y);
                c.maxY = std::max(c.maxY, y);
                ++c.count;
            }
    return c;
}

class SpriteTest : public RenderTest {};

// One row of the table: how the sprite is set up and the box it must cover. For a 16 pixel picture
// at x 20 with anchor 0.5, the left edge is 20 - 8 = 12 and the last column 12 + 15 = 27.
struct Placement {
    const char* name;
    Vec2 position;
    Vec2 anchor;
    Vec2 scale;
    int minX, minY, maxX, maxY;  // covered pixels, inclusive, y up
};

// The anchor is the point of the picture that lands on the position, and scaling leaves it in
// place. Scale 3 in x from anchor 0 at 32 covers 48 columns, 32 to 79. Scale -1 from 40 runs to
// the left instead and covers 24 to 39, without touching column 40.
TEST_F(SpriteTest, PositionAnchorAndScalePlaceTheRectangle) {
    const Placement cases[] = {
        {"centre anchor", {20, 30}, {0.5f, 0.5f}, {1, 1}, 12, 22, 27, 37},
        {"bottom-left anchor", {20, 30}, {0, 0}, {1, 1}, 20, 30, 35, 45},
        {"top-right anchor", {20, 30}, {1, 1}, {1, 1}, 4, 14, 19, 29},
        {"uniform scale about the anchor", {32, 32}, {0.5f, 0.5f}, {2, 2}, 16, 16, 47, 47},
        {"scale x only", {32, 32}, {0, 0}, {3, 1}, 32, 32, 79, 47},
        {"negative scale mirrors about the anchor", {40, 40}, {0, 0}, {-1, 1}, 24, 40, 39, 55},
    };
    for (const Placement& c : cases) {
        SCOPED_TRACE(c.name);
        // A new sprite for each row, so no anchor or scale carries over from the row before.
        Sprite* s = Sprite::createWithTexture(solidTexture(16, 16, kRed));
        s->setPosition(c.position);
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scale.x, c.scale.y);
        // The canvas has to hold the largest box in the table, which reaches column 79; a sprite
        // cut off at the edge would report a smaller one.
        Image* image = renderToImage(s, 96, 96);
        ASSERT_NE(image, nullptr);
        Coverage got = coverage(image);
        EXPECT_EQ(got.minX, c.minX);
        EXPECT_EQ(got.minY, c.minY);
        EXPECT_EQ(got.maxX, c.maxX);
        EXPECT_EQ(got.maxY, c.maxY);
        // The box alone would also fit a shape with holes or missing corners. Comparing the count
        // with its area, 256 for the unscaled rows, shows that the rectangle is filled.
        EXPECT_EQ(got.count, (c.maxX - c.minX + 1) * (c.maxY - c.minY + 1));
        EXPECT_TRUE(near(at(image, (c.minX + c.maxX) / 2, (c.minY + c.maxY) / 2), kRed));
    }
}

// The anchor is left at its default, and the expected pixels rely on that being the centre, so the
// bar turns about (32, 32). After the quarter turn it covers roughly x 28 to 35 and y 16 to 47,
// which puts both samples, 10 pixels from the centre, well inside their halves.
TEST_F(SpriteTest, PositiveRotationTurnsClockwiseOnScreen) {
    // A bar whose left half is red and right half green, turned a quarter:
    // clockwise brings the green end down, counter-clockwise would lift it.
    std::vector<uint8_t> px(32 * 8 * 4);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) {
            // Four bytes a pixel in the order red, green, blue, alpha, rows packed without
            // padding. Every row is the same, so it does not matter here whether the first one is
            // the top or the bottom.
            uint8_t* p = &px[(y * 32 + x) * 4];
            p[0] = x < 16 ? 255 : 0;
            p[1] = x < 16 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    Image picture;
    picture.initWithRawData(px.data(), 32, 8);
    Sprite* s = Sprite::createWithTexture(Texture2D::createWithImage(&picture));
    s->setPosition(32, 32);
    s->setRotation(90);
    Image* image = renderToImage(s, 64, 64);
    EXPECT_TRUE(near(at(image, 32, 22), kGreen)) << "below the centre";
    EXPECT_TRUE(near(at(image, 32, 42), kRed)) << "above the centre";
    // Ten pixels left of the centre lay inside the bar before the turn, so this fails if the
    // rotation is ignored.
    EXPECT_TRUE(near(at(image, 22, 32), kClear)) << "the bar no longer lies horizontally";

    // The angle replaces the 90 set before and is not added to it. A total of 135 degrees would
    // swing the green end to the lower left and leave (40, 24) empty.
    s->setRotation(45);
    image = renderToImage(s, 64, 64);
    EXPECT_TRUE(near(at(image, 40, 24), kGreen)) << "lower right after 45 degrees";
    EXPECT_TRUE(near(at(image, 24, 40), kRed)) << "upper left after 45 degrees";
}

// The flags to set and the colour each corner must then show. The row without flips gives the
// picture as stored, and the other rows are that one with its columns, its rows or both exchanged.
struct FlipCase {
    bool flipX, flipY;
    Color4B topLeft, topRight, bottomLeft, bottomRight;
};

// The quadrants meet between pixels 7 and 8, so samples at 3 and 12 stay clear of the seams. The y
// of a sample counts upwards, which makes 12 the top row of quadrants and 3 the bottom one.
TEST_F(SpriteTest, FlipsMirrorThePicture) {
    const FlipCase cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    // All four cases share this texture, so a flip has to belong to the sprite: one that changed
    // the texture would upset the cases after it.
    Texture2D* texture = quadrantTexture(16);
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        Sprite* s = Sprite::createWithTexture(texture);
        s->setAnchorPoint({0, 0});
        s->setFlippedX(c.flipX);
        s->setFlippedY(c.flipY);
        Image* image = renderToImage(s, 16, 16);
        EXPECT_TRUE(near(at(image, 3, 12), c.topLeft));
        EXPECT_TRUE(near(at(image, 12, 12), c.topRight));
        EXPECT_TRUE(near(at(image, 3, 3), c.bottomLeft));
        EXPECT_TRUE(near(at(image, 12, 3), c.bottomRight));
    }
}

// Tint, sprite opacity, parent opacity and texture alpha multiply together, and the colour
// channels are scaled by the resulting alpha. White at opacity 128 therefore reads back as (128,
// 128, 128, 128) and not as (255, 255, 255, 128).
TEST_F(SpriteTest, ColourAndOpacityArePremultipliedIntoThePixels) {
    struct Case {
        const char* name;
        Color3B color;
        uint8_t opacity;
        uint8_t parentOpacity;
        // Given with straight alpha, while expected is premultiplied: (255, 0, 0, 128) must come
        // out as (128, 0, 0, 128).
        Color4B textureColor;
        Color4B expected;
    };
    const Case cases[] = {
        {"plain", Color3B::white(), 255, 255, kWhite, kWhite},
        {"tinted red", Color3B(255, 0, 0), 255, 255, kWhite, kRed},
        {"half opacity", Color3B::white(), 128, 255, kWhite, Color4B(128, 128, 128, 128)},
        {"parent opacity cascades", Color3B::white(), 255, 128, kWhite, Color4B(128, 128, 128, 128)},
        {"tint times texture", Color3B(255, 128, 0), 255, 255, Color4B(255, 255, 255, 255), Color4B(255, 128, 0, 255)},
        {"half-transparent texture", Color3B::white(), 255, 255, Color4B(255, 0, 0, 128), Color4B(128, 0, 0, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain node has no picture of its own, so each pixel read below comes from the sprite,
        // and the parent adds only its opacity.
        Node* parent = Node::create();
        parent->setOpacity(c.parentOpacity);
        Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, c.textureColor));
        s->setAnchorPoint({0, 0});
        s->setColor(c.color);
        s->setOpacity(c.opacity);
        parent->addChild(s);
        Image* image = renderToImage(parent, 8, 8);
        EXPECT_TRUE(near(at(image, 4, 4), c.expected));
    }
}

// Red and blue cover 8 to 23 on both axes and green 12 to 27. All three overlap at (22, 22), while
// (26, 26) lies beyond red and blue. Green is added second but has the lowest z, so drawing in
// plain order of arrival would put it over red.
TEST_F(SpriteTest, HigherZOrderDrawsInFrontAndEqualZKeepsArrivalOrder) {
    Node* root = Node::create();
    Sprite* red = Sprite::createWithTexture(solidTexture(16, 16, kRed));
    Sprite* green = Sprite::createWithTexture(solidTexture(16, 16, kGreen));
    Sprite* blue = Sprite::createWithTexture(solidTexture(16, 16, kBlue));
    for (Sprite* s : {red, green, blue}) s->setPosition(16, 16);
    green->setPosition(20, 20);  // overlaps both
    root->addChild(red, 1);
    root->addChild(green, 0);
    root->addChild(blue, 1);  // same z as red, later: in front of red
    Image* image = renderToImage(root, 32, 32);
    EXPECT_TRUE(near(at(image, 16, 16), kBlue));
    EXPECT_TRUE(near(at(image, 26, 26), kGreen)) << "only green reaches here";
    EXPECT_TRUE(near(at(image, 22, 22), kBlue)) << "green is behind both z 1 sprites";

    // Changing z on a child that is already attached must reorder the next drawing. The order
    // becomes blue, green, red, so red wins at both samples.
    blue->setLocalZOrder(-1);
    image = renderToImage(root, 32, 32);
    EXPECT_TRUE(near(at(image, 16, 16), kRed));
    EXPECT_TRUE(near(at(image, 22, 22), kRed));
}

// With a covering child set, drawing starts at that child: siblings ordered before it and the
// parent's own picture are left out when they come earlier. The order here is behind, the parent's
// picture, first, cover, last.
TEST_F(SpriteTest, ACoveringChildHidesWhatIsDrawnBeforeIt) {
    // A parent picture with one child behind it and three in front, one per column.
    Sprite* parent = Sprite::createWithTexture(solidTexture(40, 8, kWhite));
    parent->setAnchorPoint({0, 0});
    Sprite* behind = Sprite::createWithTexture(solidTexture(8, 8, kRed));
    Sprite* first = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    Sprite* cover = Sprite::createWithTexture(solidTexture(8, 8, kBlue));
    Sprite* last = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    Sprite* columns[] = {behind, first, cover, last};
    // Columns 0 to 7, 8 to 15, 16 to 23 and 24 to 31 belong to the four children in turn. Nothing
    // but the parent's picture reaches 32 to 39, so x 36 tests the parent alone.
    for (int i = 0; i < 4; ++i) {
        columns[i]->setAnchorPoint({0, 0});
        columns[i]->setPosition(static_cast<float>(i * 8), 0);
    }
    parent->addChild(behind, -1);
    parent->addChild(first, 1);
    parent->addChild(cover, 1);
    parent->addChild(last, 1);
    parent->setCoveringChild(cover);
    Image* image = renderToImage(parent, 40, 8);
    // Compared exactly, without the tolerance of near(): even a faint trace of a skipped picture
    // is a failure.
    EXPECT_EQ(at(image, 4, 4), kClear) << "behind it, before the cover: not drawn";
    EXPECT_EQ(at(image, 12, 4), kClear) << "in front, but before the cover: not drawn";
    EXPECT_EQ(at(image, 36, 4), kClear) << "the parent's own picture comes before the cover too";
    EXPECT_TRUE(near(at(image, 20, 4), kBlue));
    EXPECT_TRUE(near(at(image, 28, 4), kGreen)) << "after the cover: drawn";

    // Behind the parent, the cover leaves the parent's own picture drawn.
    cover->setLocalZOrder(-1);
    image = renderToImage(parent, 40, 8);
    EXPECT_TRUE(near(at(image, 20, 4), kWhite)) << "the parent over its cover";
    EXPECT_TRUE(near(at(image, 36, 4), kWhite));
    EXPECT_TRUE(near(at(image, 12, 4), kGreen));

    // Once the cover leaves, everything is drawn again.
    cover->removeFromParent();
    EXPECT_EQ(parent->getCoveringChild(), nullptr);
    image = renderToImage(parent, 40, 8);
    EXPECT_TRUE(near(at(image, 4, 4), kWhite)) << "the red child is behind the white parent";
    EXPECT_TRUE(near(at(image, 12, 4), kGreen));
}

// The child is never hidden itself, so a count of 0 shows that hiding a node also stops the
// drawing of what is below it.
TEST_F(SpriteTest, HiddenSpritesAndTheirChildrenAreNotDrawn) {
    Sprite* s = Sprite::createWithTexture(solidTexture(8, 8, kRed));
    Sprite* child = Sprite::createWithTexture(solidTexture(8, 8, kGreen));
    s->setAnchorPoint({0, 0});
    s->addChild(child);
    s->setVisible(false);
    EXPECT_EQ(coverage(renderToImage(s, 16, 16)).count, 0);
}

// The content size follows the rectangle, not the texture. The sprite is 8 by 8 although its
// texture is 16 by 16, so (10, 10) lies outside it and stays clear.
TEST_F(SpriteTest, TextureRectShowsOnlyThatPartOfTheTexture) {
    Texture2D* texture = quadrantTexture(16);
    // Rectangles are in texture pixels, y from the top: (8, 8) is the white quadrant.
    Sprite* s = Sprite::createWithTexture(texture, Rect(8, 8, 8, 8));
    s->setAnchorPoint({0, 0});
    EXPECT_EQ(s->getContentSize(), Size(8, 8));
    Image* image = renderToImage(s, 16, 16);
    EXPECT_TRUE(near(at(image, 2, 2), kWhite));
    EXPECT_TRUE(near(at(image, 6, 6), kWhite));
    EXPECT_TRUE(near(at(image, 10, 10), kClear));

    // A new rectangle on an existing sprite must show in the next drawing; the top left quadrant
    // is the red one.
    s->setTextureRect(Rect(0, 0, 8, 8));
    EXPECT_TRUE(near(at(renderToImage(s, 16, 16), 4, 4), kRed));
}

TEST_F(SpriteTest, SpriteFramesByNameWithTrimAndRotation) {
    Texture2D* texture = quadrantTexture(16);
    // A 16 x 8 picture stored turned a quarter clockwise, so 8 wide and 16 high
    // in the texture: red in the stored top half, green in the bottom half.
    // Turned back, the stored top becomes the picture's left.
    Image* sheet;
    {
        std::vector<uint8_t> px(8 * 16 * 4);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t* p = &px[(y * 8 + x) * 4];
                bool top = y < 8;
                p[0] = top ? 255 : 0;
                p[1] = top ? 0 : 255;
                p[2] = 0;
                p[3] = 255;
            }
        sheet = makeAutoreleased<Image>();
        sheet->initWithRawData(px.data(), 8, 16);
    }
    Texture2D* rotatedTexture = Texture2D::createWithImage(sheet);
    rotatedTexture->setAliasTexParameters();
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    // The rectangle has the size of the upright picture, 16 by 8, although the stored area is 8
    // wide and 16 high. The true flag says that it is stored turned, and the size given last is
    // that of the whole picture.
    frames.addSpriteFrame(SpriteFrame::create(rotatedTexture, Rect(0, 0, 16, 8), true, Vec2(), Size(16, 8)), "bar");
    frames.addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 8, 8), false, Vec2(4, -4), Size(16, 16)), "trimmed");

    Sprite* bar = Sprite::createWithSpriteFrameName("bar");
    ASSERT_NE(bar, nullptr);
    bar->setAnchorPoint({0, 0});
    EXPECT_EQ(bar->getContentSize(), Size(16, 8));
    Image* image = renderToImage(bar, 16, 8);
    EXPECT_TRUE(near(at(image, 3, 4), kRed)) << "the stored top lands on the left";
    EXPECT_TRUE(near(at(image, 12, 4), kGreen));

    // Trimmed: an 8x8 red piece whose centre sits (4, -4) from the 16x16 centre,
    // so it covers x 8..15 and y 0..7 of the untrimmed picture.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed");
    ASSERT_NE(trimmed, nullptr);
    trimmed->setAnchorPoint({0, 0});
    // A trimmed frame reports its untrimmed size, so anchors and layout act as if the transparent
    // border were still there.
    EXPECT_EQ(trimmed->getContentSize(), Size(16, 16));
    image = renderToImage(trimmed, 16, 16);
    EXPECT_TRUE(near(at(image, 12, 3), kRed));
    EXPECT_TRUE(near(at(image, 3, 12), kClear));
    // 8 times 8 pixels: the trimmed border adds none, and the piece is not stretched to the full
    // 16 by 16.
    EXPECT_EQ(coverage(image).count, 64);

    EXPECT_EQ(Sprite::createWithSpriteFrameName("missing.png"), nullptr);
    EXPECT_TRUE(logged("missing.png"));
}

// Creation fails with null instead of an empty sprite, so callers have to check the result. A null
// texture is refused in the same way.
TEST_F(SpriteTest, MissingPictureGivesNullAndNamesTheFile) {
    EXPECT_EQ(Sprite::create("no/such/picture.png"), nullptr);
    EXPECT_TRUE(logged("no/such/picture.png"));
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

// Without arguments, create gives a valid sprite that has no picture but still draws its children.
// The 4 by 4 child centred on (8, 8) covers 6 to 9 on both axes, which makes the 16 pixels.
TEST_F(SpriteTest, EmptySpriteDrawsNothingButItsChildren) {
    Sprite* holder = Sprite::create();
    Sprite* child = Sprite::createWithTexture(solidTexture(4, 4, kBlue));
    child->setPosition(8, 8);
    holder->addChild(child);
    Image* image = renderToImage(holder, 16, 16);
    EXPECT_EQ(coverage(image).count, 16);
    EXPECT_TRUE(near(at(image, 8, 8), kBlue));
}

}  // namespace
}  // namespace kiln::test
