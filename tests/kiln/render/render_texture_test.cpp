// Render textures: formats, nesting, read-back orientation, the sprite that
// shows one, and saving to files.
#include "kiln/render/render_texture.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "kiln/files/file_utils.h"
#include "kiln/render/gl.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

// Opaque colours are the same bytes straight or premultiplied, so they can be compared exactly
// with a read-back canvas.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255);

class RenderTextureTest : public RenderTest {};

// The anchor is the bottom-left corner, so the square covers size pixels right and up from `at`:
// at {16, 0} with size 8 that is x 16..23, y 0..7.
Sprite* square(Color4B color, Vec2 at, int size = 8) {
    Sprite* s = Sprite::createWithTexture(solidTexture(size, size, color));
    s->setAnchorPoint({0, 0});
    s->setPosition(at);
    return s;
}

TEST_F(RenderTextureTest, Rgb565CanvasHoldsSixteenBitColour) {
    RenderTexture* rt = RenderTexture::create(32, 16, PixelFormat::RGB565);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getTexture()->getPixelFormat(), PixelFormat::RGB565);
    EXPECT_EQ(rt->getTexture()->getBytes(), 32u * 16u * 2u);
    // The alpha of 0.5 scales the colour on the way in: (1, 0.5, 0.25) becomes about (128, 64,
    // 32). The alpha itself has nowhere to go in this format.
    rt->beginWithClear(1, 0.5f, 0.25f, 0.5f);
    rt->drawNode(square(Color4B(40, 100, 200, 255), {16, 0}));
    rt->end();
    Image* image = rt->createImage();
    ASSERT_NE(image, nullptr);
    // Five bits of red and blue, six of green; no alpha channel at all.
    auto is5 = [](int v) { return v == ((v >> 3) << 3 | (v >> 5)); };
    auto is6 = [](int v) { return v == ((v >> 2) << 2 | (v >> 6)); };
    // The first point lies on the cleared ground, the second inside the square.
    for (Vec2 p : {Vec2(4, 4), Vec2(20, 4)}) {
        Color4B c = at(image, static_cast<int>(p.x), static_cast<int>(p.y));
        EXPECT_EQ(c.a, 255);
        EXPECT_TRUE(is5(c.r) && is6(c.g) && is5(c.b)) << printable(c);
    }
    EXPECT_TRUE(near(at(image, 4, 4), Color4B(128, 64, 33, 255), 8)) << "cleared colour is premultiplied";
    EXPECT_TRUE(near(at(image, 20, 4), Color4B(40, 100, 200, 255), 8));
}

TEST_F(RenderTextureTest, NativeReadBacksMakeTheSamePictureAsConvertedOnes) {
    // A gradient, so every level of every channel that 5-6-5 keeps is compared.
    const int w = 64, h = 32;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // Red climbs by 4 a column, so each of the 32 five-bit levels appears in two columns;
            // blue runs the other way. Green climbs by 1 a column and 8 a row, and wraps past 255:
            // the last pixel is 31 * 8 + 63 = 311, stored as 55.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 8 + x);
            p[2] = static_cast<uint8_t>(255 - x * 4);
            p[3] = 255;
        }
    Image source;
    source.initWithRawData(px.data(), w, h);
    for (PixelFormat format : {PixelFormat::RGB565, PixelFormat::RGBA8888}) {
        SCOPED_TRACE(format == PixelFormat::RGB565 ? "RGB565" : "RGBA8888");
        RenderTexture* rt = RenderTexture::create(w, h, format);
        ASSERT_NE(rt, nullptr);
        Sprite* picture = Sprite::createWithTexture(Texture2D::createWithImage(&source));
        picture->setAnchorPoint({0, 0});
        rt->beginWithClear(0, 0, 0, 1);
        rt->drawNode(picture);
        rt->end();
        Image* converted = rt->createImage(true);
        std::vector<uint8_t> native;
        // Filled in by readNativePixels with the format it delivered, which may differ from the
        // canvas's own; the size check below goes by this one.
        PixelFormat read = PixelFormat::RGBA8888;
        ASSERT_TRUE(rt->readNativePixels(native, read));
        EXPECT_EQ(native.size(), static_cast<size_t>(w) * h * Texture2D::bytesPerPixel(read));
        if (read != PixelFormat::RGB565) continue;  // this driver converts 5-6-5 itself
        Image mine;
        ASSERT_TRUE(mine.initWithRgb565(native.data(), native.size(), w, h));
        ASSERT_EQ(mine.getDataLen(), converted->getDataLen());
        // The byte comparison covers row order as well as colour: the converted image has its top
        // row first, so initWithRgb565 has to end up with the same order.
        EXPECT_EQ(std::vector<uint8_t>(mine.getData(), mine.getData() + mine.getDataLen()),
                  std::vector<uint8_t>(converted->getData(), converted->getData() + converted->getDataLen()));
        EXPECT_EQ(mine.hasPremultipliedAlpha(), converted->hasPremultipliedAlpha());
    }
    Image wrong;
    // 64 x 32 pixels of two bytes need 4096 bytes; 10 are offered.
    EXPECT_FALSE(wrong.initWithRgb565(px.data(), 10, w, h)) << "too few bytes for the size";
}

TEST_F(RenderTextureTest, ACanvasCanShowMorePointsOrFewerThanItHasPixels) {
    struct Case {
        const char* name;
        Size points;
        // 8 points times 32 pixels over the points per side: 8 * 32 / 16 = 16, and 8 * 32 / 64 =
        // 4. An empty Size leaves one point a pixel.
        int coveredPixels;  // along each side, by an 8-point square at the origin
    };
    const Case cases[] = {{"one point a pixel", Size(), 8}, {"two pixels a point", Size(16, 16), 16},
                          {"half a pixel a point", Size(64, 64), 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RenderTexture* rt = RenderTexture::create(32, 32);
        ASSERT_NE(rt, nullptr);
        rt->setPointSize(c.points);
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(square(kRed, {0, 0}));
        rt->end();
        Image* image = rt->createImage();
        ASSERT_NE(image, nullptr);
        // The last covered pixel and the first ones beyond it, right and up, pin the edge exactly:
        // for 16 covered pixels, (15, 15) is red while (16, 0) and (0, 16) are clear.
        EXPECT_TRUE(near(at(image, c.coveredPixels - 1, c.coveredPixels - 1), kRed));
        EXPECT_EQ(at(image, c.coveredPixels, 0).a, 0);
        EXPECT_EQ(at(image, 0, c.coveredPixels).a, 0);
    }
}

TEST_F(RenderTextureTest, NestedCanvasesRestoreTheOuterTargetAndViewport) {
    RenderTexture* outer = RenderTexture::create(64, 64);
    RenderTexture* inner = RenderTexture::create(16, 16);
    outer->beginWithClear(0, 0, 0, 0);
    outer->drawNode(square(kRed, {0, 0}));
    // Opened while the outer canvas is still open, so the renderer has to stack the two targets;
    // end() must then be called in reverse order.
    inner->beginWithClear(0, 1, 0, 1);
    EXPECT_EQ(renderer_->getTargetDepth(), 2);
    inner->drawNode(square(kBlue, {8, 8}));
    inner->end();
    // Drawn after the inner canvas closed: must land in the outer one at full scale.
    outer->drawNode(square(kBlue, {48, 48}));
    outer->end();
    EXPECT_EQ(renderer_->getTargetDepth(), 0);

    Image* o = outer->createImage();
    EXPECT_EQ(at(o, 4, 4), kRed);
    // Had the viewport stayed at the inner 16 x 16, the scene would shrink fourfold and this
    // square would land at 12..13.
    EXPECT_EQ(at(o, 52, 52), kBlue);
    // (12, 12) is where the inner canvas has its blue square, and lies outside the red one at
    // 0..7.
    EXPECT_EQ(at(o, 12, 12).a, 0) << "nothing of the inner canvas leaks out";
    EXPECT_EQ(at(o, 40, 40).a, 0);
    Image* i = inner->createImage();
    EXPECT_EQ(at(i, 2, 2), kGreen);
    EXPECT_EQ(at(i, 12, 12), kBlue);
}

TEST_F(RenderTextureTest, ReadBackRowsAreTopFirstUnlessAskedOtherwise) {
    RenderTexture* rt = RenderTexture::create(8, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(square(kRed, {0, 0}, 8));  // the bottom half
    rt->end();
    // The square fills the 8 lowest rows: rows 8..15 in the flipped image, 0..7 in the raw one.
    Image* flipped = rt->createImage(true);
    EXPECT_EQ(flipped->getPixel(2, 15), kRed) << "last row is the bottom";
    EXPECT_EQ(flipped->getPixel(2, 0).a, 0);
    // The canvas holds colours already multiplied by alpha, and the image has to say so for later
    // users such as saving.
    EXPECT_TRUE(flipped->hasPremultipliedAlpha());
    Image* raw = rt->createImage(false);
    EXPECT_EQ(raw->getPixel(2, 0), kRed) << "GL order: first row is the bottom";
}

TEST_F(RenderTextureTest, ARectangleReadsOnlyItsPixelsBottomRowFirstAndMustLieOnTheCanvas) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(square(kRed, {4, 2}, 4));  // pixels x 4..7, y 2..5 from the bottom
    rt->drawNode(square(kBlue, {12, 12}, 4));
    rt->end();
    std::vector<uint8_t> px;
    // Covers x 3..8 and y 1..5, which is the red square plus a clear column on either side and a
    // clear row below. An offset wrong by one pixel therefore shows.
    ASSERT_TRUE(rt->readPixelsRect(3, 1, 6, 5, px));
    ASSERT_EQ(px.size(), 6u * 5u * 4u);
    // Hides the fixture's at() inside this test: the buffer is plain bytes with the bottom row
    // first, so y needs no flip.
    auto at = [&px](int x, int y) {  // inside the rectangle, y from its bottom
        const uint8_t* p = &px[(static_cast<size_t>(y) * 6 + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(1, 1), kRed) << "canvas pixel (4, 2)";
    EXPECT_EQ(at(4, 4), kRed) << "canvas pixel (7, 5)";
    EXPECT_EQ(at(5, 4).a, 0);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 5; ++y) EXPECT_NE(at(x, y), kBlue) << "nothing from outside the rectangle";
    // One broken rule each: a negative start, a width of 17 on 16 pixels, a far corner at 14 + 4 =
    // 18, and no width at all.
    for (auto r : {std::vector<int>{-1, 0, 4, 4}, {0, 0, 17, 1}, {14, 14, 4, 4}, {0, 0, 0, 3}})
        EXPECT_FALSE(rt->readPixelsRect(r[0], r[1], r[2], r[3], px)) << r[0] << " " << r[1] << " " << r[2];
}

TEST_F(RenderTextureTest, GetSpriteShowsTheCanvasUprightAndAPlainSpriteShowsItMirrored) {
    RenderTexture* rt = RenderTexture::create(16, 16);
    rt->beginWithClear(0, 0, 0, 0);
    rt->drawNode(square(kRed, {0, 8}));  // top-left quarter
    rt->end();

    rt->setPosition(8, 8);  // the render texture draws its sprite centred on itself
    Image* shown = renderToImage(rt, 16, 16);
    EXPECT_EQ(at(shown, 3, 12), kRed);
    EXPECT_EQ(at(shown, 3, 3).a, 0);

    Sprite* plain = Sprite::createWithTexture(rt->getTexture());
    plain->setAnchorPoint({0, 0});
    Image* mirrored = renderToImage(plain, 16, 16);
    // The canvas stores its bottom row first while a plain sprite takes the first row as the top,
    // so what was at y = 12 shows at 15 - 12 = 3.
    EXPECT_EQ(at(mirrored, 3, 3), kRed);
    EXPECT_EQ(at(mirrored, 3, 12).a, 0);
}

TEST_F(RenderTextureTest, DrawNodeUsesTheNodesOwnTransformOnly) {
    Node* parent = Node::create();
    // With the parent's offset the child would sit at (32, 32), off the 16 x 16 canvas; with its
    // own position it covers 2..9.
    parent->setPosition(30, 30);
    Sprite* child = square(kRed, {2, 2});
    parent->addChild(child);
    RenderTexture* rt = RenderTexture::create(16, 16);
    // No begin or end here: clear and drawNode have to work on a closed canvas as well.
    rt->clear(0, 0, 0, 0);
    rt->drawNode(child);
    Image* image = rt->createImage();
    EXPECT_EQ(at(image, 4, 4), kRed);
}

TEST_F(RenderTextureTest, SavesPngAndJpegUnderTheWritableDirectory) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("kiln_rt_" + std::to_string(::getpid()));
    ASSERT_TRUE(FileUtils::instance().setWritablePath(dir.string()));
    RenderTexture* rt = RenderTexture::create(16, 8);
    rt->beginWithClear(0, 0, 0, 0);
    Sprite* half = Sprite::createWithTexture(solidTexture(8, 8, Color4B(255, 0, 0, 128)));
    half->setAnchorPoint({0, 0});
    rt->drawNode(half);
    rt->end();

    // The leading slash does not make the path absolute: the file is expected inside the writable
    // directory.
    EXPECT_TRUE(rt->saveToFile("/cc.png"));
    Image png;
    ASSERT_TRUE(png.initWithFile((dir / "cc.png").string()));
    EXPECT_EQ(png.getWidth(), 16);
    EXPECT_EQ(png.getHeight(), 8);
    // The canvas holds (128, 0, 0, 128); saving has to divide by alpha to bring red back to 255.
    EXPECT_TRUE(near(png.getPixel(2, 2), Color4B(255, 0, 0, 128))) << "saved with straight alpha";
    EXPECT_EQ(png.getPixel(12, 2).a, 0);

    EXPECT_TRUE(rt->saveToFile("photo.jpg"));
    Image jpg;
    ASSERT_TRUE(jpg.initWithFile((dir / "photo.jpg").string()));
    EXPECT_FALSE(jpg.hasAlpha());
    // JPEG keeps no alpha, so the premultiplied red of 128 remains, as if the picture lay on
    // black.
    EXPECT_TRUE(near(jpg.getPixel(2, 2), Color4B(128, 0, 0, 255), 12));

    EXPECT_FALSE(rt->saveToFile("picture.bmp"));
    EXPECT_TRUE(logged("picture.bmp"));
    EXPECT_FALSE(rt->saveToFile("../escape.png"));
    // Looks where the name would have led, one level above the writable directory, to show that
    // nothing was written there.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.png"));
    fs::remove_all(dir);
}

TEST_F(RenderTextureTest, ImpossibleSizesGiveNull) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    EXPECT_EQ(RenderTexture::create(100000, 4), nullptr);
    // The refused width has to appear in the log, so that the bad call can be found.
    EXPECT_TRUE(logged("100000"));
}

}  // namespace
}  // namespace kiln::test
