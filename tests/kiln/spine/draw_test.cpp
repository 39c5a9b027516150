// SkeletonAnimation drawn into a render texture on an offscreen GLES2
// context: the picture comes out upright, for plain and turned regions.
#include <gtest/gtest.h>

#include "kiln/core/director.h"
#include "kiln/gl_test_context.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/skeleton_animation.h"
#include "spine_test_support.h"

using namespace kiln;

namespace {

// Each test registers a small four-colour picture as a cached texture, builds an atlas and a
// one-slot skeleton over it from text, draws the skeleton into a 32 x 32 render texture and checks
// pixels read back from it. The fixture resets the Director and attaches the shared renderer
// before each test, since drawing goes through both. The four colours differ, so a flipped,
// mirrored or wrongly turned picture puts a wrong colour at a sampled point.
Renderer* renderer() { return gltest::sharedRenderer("spine draw test", 32, 32); }

// Top-left red, top-right green, bottom-left blue, bottom-right white (as seen).
Color4B quadrant(int x, int y, int size) {
    // y counts down from the top row. With size 16, columns 0 to 7 are left and 8 to 15 are right.
    bool right = x >= size / 2, bottom = y >= size / 2;
    return !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                   : (right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
}

// A 16 x 16 page holding the quadrant picture, upright or turned a quarter
// turn counter-clockwise as a packer would store a rotated region.
void registerPage(const std::string& key, bool turned) {
    const int n = 16;
    std::vector<uint8_t> px(n * n * 4);
    for (int qy = 0; qy < n; ++qy)
        for (int qx = 0; qx < n; ++qx) {
            // Turned, the top right corner (15, 0) is stored at (0, 0) and the top left corner (0,
            // 0) at (0, 15), which is a quarter turn counter-clockwise.
            int pxX = turned ? qy : qx, pxY = turned ? n - 1 - qx : qy;
            Color4B c = quadrant(qx, qy, n);
            uint8_t* p = &px[(pxY * n + pxX) * 4];
            p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
        }
    Image image;
    image.initWithRawData(px.data(), n, n);
    Texture2D* t = TextureCache::instance().addImage(&image, key);
    ASSERT_TRUE(t);
    // Nearest sampling keeps neighbouring quadrants from blending, so the tests can compare exact
    // colours.
    t->setAliasTexParameters();
}

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests run on Mesa's offscreen driver, which always gives one: no context is a fault.
        ASSERT_NE(renderer(), nullptr) << "no GLES2 context";
        Director& d = Director::instance();
        d.reset();
        d.setDesignResolutionSize(32, 32, ResolutionPolicy::ShowAll);
        d.setFrameSize(Size(32, 32));
        renderer()->attachToDirector();
    }
    void TearDown() override { Director::instance().reset(); }

    // `slot` is spliced into the slot's fields (a colour, a dark colour).
    Image* draw(bool turned, uint8_t opacity, const std::string& slot = "") {
        // The page name is both the texture's cache key and the atlas's first line, so the two
        // must stay equal. Plain and turned pages have separate names because their pixels differ.
        std::string page = turned ? "draw-test-turned.png" : "draw-test-plain.png";
        registerPage(page, turned);
        std::string atlasText = page + "\nsize: 16,16\nfilter: Nearest,Nearest\npic\n  rotate: " +
                                (turned ? "true" : "false") + "\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n";
        auto atlas = Atlas::parse(atlasText, "", "draw-test.atlas");
        // The slot text lands right after the attachment's value, so unless empty it must start
        // with a comma.
        auto data = SkeletonJson::readText(R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
            "slots": [{"name": "pic", "bone": "root", "attachment": "pic")" + slot + R"(}],
            "skins": [{"name": "default", "attachments": {"pic": {"pic": {"width": 16, "height": 16}}}}]})",
                                           "draw-test.json", atlas);
        if (!data) return nullptr;
        SkeletonAnimation* node = SkeletonAnimation::createWithData(data);
        // The 16 x 16 picture is centred here and covers 8 to 24 on both axes: 12 and 20 fall
        // mid-quadrant, 4 falls outside.
        node->setPosition(16, 16);
        node->setOpacity(opacity);
        RenderTexture* rt = RenderTexture::create(32, 32);
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(node);
        rt->end();
        return rt->createImage(true);
    }
};

TEST_F(DrawTest, RegionsComeOutUpright) {
    for (bool turned : {false, true}) {
        Image* image = draw(turned, 255);
        ASSERT_TRUE(image);
        // Design (x, y up) -> image row from the top.
        auto at = [&](int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); };
        EXPECT_EQ(at(12, 20), Color4B(255, 0, 0, 255)) << "turned " << turned;
        EXPECT_EQ(at(20, 20), Color4B(0, 255, 0, 255)) << "turned " << turned;
        EXPECT_EQ(at(12, 12), Color4B(0, 0, 255, 255)) << "turned " << turned;
        EXPECT_EQ(at(20, 12), Color4B(255, 255, 255, 255)) << "turned " << turned;
        EXPECT_EQ(at(4, 4).a, 0) << "outside the picture";
    }
}

TEST_F(DrawTest, NodeOpacityFadesTheSkeleton) {
    Image* image = draw(false, 128);
    ASSERT_TRUE(image);
    Color4B c = image->getPixel(20, image->getHeight() - 1 - 12);
    // Only alpha is compared, with room for rounding.
    EXPECT_NEAR(c.a, 128, 2);
}

TEST_F(DrawTest, TwoColourTintMapsWhiteToTheLightAndBlackToTheDarkColour) {
    // Light red, dark blue: each channel shows light x texture + dark x
    // (1 - texture).
    Image* image = draw(false, 255, R"(, "color": "ff0000ff", "dark": "0000ff")");
    ASSERT_TRUE(image);
    auto at = [&](int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); };
    // Red texture is (1, 0, 0): red 1 x 1 + 0 x 0 = 1, green 0, blue 0 x 0 + 1 x (1 - 0) = 1,
    // giving magenta.
    EXPECT_EQ(at(12, 20), Color4B(255, 0, 255, 255)) << "red texture";
    EXPECT_EQ(at(20, 20), Color4B(0, 0, 255, 255)) << "green texture";
    EXPECT_EQ(at(12, 12), Color4B(0, 0, 0, 255)) << "blue texture";
    EXPECT_EQ(at(20, 12), Color4B(255, 0, 0, 255)) << "white texture";
    EXPECT_EQ(at(4, 4).a, 0) << "outside the picture";
}

}  // namespace
