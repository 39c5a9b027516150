/*
 * Checks how atlas text becomes pages and regions, and how region and mesh attachments turn a
 * region into corner positions and texture coordinates. Four tests parse the same two-page text
 * and find regions by name, so a number changed there has to be carried into their expected
 * values. The attachment tests assign the region and their other inputs first, then call the
 * update method, and then read the results. The failure tests expect a null atlas and exactly one
 * log line naming the file.
 */
#include <gtest/gtest.h>

#include "kiln/spine/atlas.h"
#include "kiln/spine/attachment.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::fixture;
using spine_test::LogCatcher;

namespace {

// The raw string starts with a line break, so parsing also has to cope with an empty line ahead of
// the first page name.
const char* kTwoPages = R"(
one.png
size: 128,64
format: RGBA4444
filter: Nearest,Linear
repeat: x
plain
  rotate: false
  xy: 4, 8
  size: 20, 10
  orig: 30, 16
  offset: 3, 2
  index: -1
turned
  rotate: 90
  xy: 40, 4
  size: 10, 20
  orig: 10, 20
  offset: 0, 0
  index: 3

two.png
size: 32,32
format: RGBA8888
filter: Linear,Linear
repeat: none
other
  rotate: true
  xy: 0, 0
  size: 4, 8
  orig: 4, 8
  offset: 0, 0
  index: -1
)";

TEST(AtlasTest, ReadsPagesAndTheirSettings) {
    auto atlas = Atlas::parse(kTwoPages, "Ani", "two-pages.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_EQ(atlas->pages().size(), 2u);
    const AtlasPage& one = *atlas->pages()[0];
    EXPECT_EQ(one.name, "one.png");
    EXPECT_EQ(one.imagePath, "Ani/one.png");
    EXPECT_EQ(one.width, 128);
    EXPECT_EQ(one.height, 64);
    EXPECT_EQ(one.format, "RGBA4444");
    EXPECT_EQ(one.minFilter, AtlasFilter::Nearest);
    EXPECT_EQ(one.magFilter, AtlasFilter::Linear);
    EXPECT_EQ(one.wrapU, AtlasWrap::Repeat);
    EXPECT_EQ(one.wrapV, AtlasWrap::ClampToEdge);
    EXPECT_EQ(atlas->pages()[1]->wrapU, AtlasWrap::ClampToEdge);
    ASSERT_EQ(atlas->regions().size(), 3u);
    // A region refers to its page by plain pointer, and the page is held by the atlas, so the
    // atlas has to outlive this use.
    EXPECT_EQ(atlas->findRegion("other")->page, atlas->pages()[1].get());
    EXPECT_EQ(atlas->findRegion("turned")->index, 3);
    EXPECT_EQ(atlas->findRegion("missing"), nullptr);
}

TEST(AtlasTest, RegionTextureCoordinatesAllowForRotationAndStripping) {
    auto atlas = Atlas::parse(kTwoPages, "", "two-pages.atlas");
    ASSERT_TRUE(atlas);
    const AtlasRegion& plain = *atlas->findRegion("plain");
    EXPECT_FALSE(plain.rotated());
    EXPECT_EQ(plain.originalWidth, 30);
    EXPECT_EQ(plain.offsetX, 3);
    EXPECT_EQ(plain.offsetY, 2);
    EXPECT_FLOAT_EQ(plain.u, 4 / 128.f);
    EXPECT_FLOAT_EQ(plain.v, 8 / 64.f);
    // The far edge adds the packed size, not the original 30 x 16: 4 + 20 = 24 across and 8 + 10 =
    // 18 down.
    EXPECT_FLOAT_EQ(plain.u2, 24 / 128.f);
    EXPECT_FLOAT_EQ(plain.v2, 18 / 64.f);

    // A turned region covers height x width pixels of the page.
    const AtlasRegion& turned = *atlas->findRegion("turned");
    EXPECT_TRUE(turned.rotated());
    EXPECT_EQ(turned.width, 10);
    EXPECT_EQ(turned.height, 20);
    // Width and height keep the picture's own sense and are swapped only for the page rectangle:
    // 40 + 20 = 60 across, 4 + 10 = 14 down.
    EXPECT_FLOAT_EQ(turned.u2, 60 / 128.f);
    EXPECT_FLOAT_EQ(turned.v2, 14 / 64.f);
    EXPECT_TRUE(atlas->findRegion("other")->rotated());
}

TEST(AtlasTest, RegionAttachmentCornersFollowTheRegion) {
    auto atlas = Atlas::parse(kTwoPages, "", "two-pages.atlas");
    ASSERT_TRUE(atlas);
    RegionAttachment plain("plain");
    plain.region = atlas->findRegion("plain");
    plain.width = 30;
    plain.height = 16;
    plain.updateGeometry();
    // The quad covers only the packed 20 x 10 part, 3 in from the left and
    // 2 up from the bottom of the 30 x 16 picture centred on the bone.
    const float corners[8] = {-12, -6, -12, 4, 8, 4, 8, -6};
    // Corners run bottom-left, top-left, top-right, bottom-right as x, y pairs. Left is -15 + 3 =
    // -12 and bottom -8 + 2 = -6; adding 20 and 10 gives right 8 and top 4.
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(plain.offsets[i], corners[i]) << i;
    const AtlasRegion& p = *plain.region;
    // The bottom corners take v2, because v grows down the page while y grows upwards.
    const float uv[8] = {p.u, p.v2, p.u, p.v, p.u2, p.v, p.u2, p.v2};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(plain.uvs[i], uv[i]) << i;

    RegionAttachment turned("turned");
    turned.region = atlas->findRegion("turned");
    turned.width = 10;
    turned.height = 20;
    turned.updateGeometry();
    // Turned counter-clockwise on the page: the picture's bottom-left corner
    // is the page rectangle's bottom-right, its top-left the bottom-left.
    const AtlasRegion& t = *turned.region;
    const float tuv[8] = {t.u2, t.v2, t.u, t.v2, t.u, t.v, t.u2, t.v};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(turned.uvs[i], tuv[i]) << i;
}

TEST(AtlasTest, MeshUVsMapThePictureOntoThePage) {
    auto atlas = Atlas::parse(kTwoPages, "", "two-pages.atlas");
    ASSERT_TRUE(atlas);
    struct Case {
        const char* region;
        float u, v;            // in the picture, v down
        float pageX, pageY;    // expected page pixel
    };
    // The (1, 1) case of plain lands at (31, 20), beyond the packed rectangle that ends at (24,
    // 18): coordinates span the whole original picture and are not clamped. For turned, u runs up
    // the page from y = 14 and v runs right from x = 40.
    const Case cases[] = {
        // plain: packed part starts 3 px in and (16 - 2 - 10) = 4 px down.
        {"plain", 0.1f, 0.25f, 4 + 3 - 3, 8 + 4 - 4},
        {"plain", 1.0f, 1.0f, 4 + 30 - 3, 8 + 16 - 4},
        // turned (10 x 20 picture at 40,4 on the page): top-left of the
        // picture lands on the page rectangle's bottom-left.
        {"turned", 0, 0, 40, 4 + 10},
        {"turned", 1, 0, 40, 4},
        {"turned", 0, 1, 40 + 20, 4 + 10},
    };
    for (const Case& c : cases) {
        MeshAttachment mesh("m");
        mesh.region = atlas->findRegion(c.region);
        mesh.regionUVs = {c.u, c.v};
        mesh.updateUVs();
        // Multiplying by the first page's 128 x 64 gives pixels again, so a case for a region on
        // the second page would need other factors.
        EXPECT_NEAR(mesh.uvs[0] * 128, c.pageX, 1e-4) << c.region << " " << c.u << "," << c.v;
        EXPECT_NEAR(mesh.uvs[1] * 64, c.pageY, 1e-4) << c.region << " " << c.u << "," << c.v;
    }
}

TEST(AtlasTest, ReadsTheFixtureFileNextToItsImages) {
    auto atlas = Atlas::loadFromFile(fixture("arm.atlas"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->pages()[0]->imagePath, fixture("arm.png"));
    EXPECT_EQ(atlas->regions().size(), 4u);
}

TEST(AtlasTest, MalformedAtlasesAreRefusedWithTheFileNamed) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {"", "no pages"},
        {"size: 1,1\n", "before the first page"},
        {"p.png\nsize: 0,4\nr\n  xy: 0,0\n", "bad page size"},
        {"p.png\nformat: RGBA8888\nr\n  xy: 0,0\n", "has no size"},
        {"p.png\nsize: 4,4\nr\n  xy: one, 2\n", "bad xy"},
        {"p.png\nsize: 4,4\nr\n  rotate: 45\n", "unsupported rotate"},
        {"p.png\nsize: 4,4\nfilter: Blurry,Linear\n", "bad filter"},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        EXPECT_FALSE(Atlas::parse(c.text, "", "broken.atlas")) << c.text;
        // This has to stop the test on failure, since lines[0] is read next.
        ASSERT_EQ(log.lines.size(), 1u) << c.text;
        EXPECT_NE(log.lines[0].find("broken.atlas"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

TEST(AtlasTest, MissingFileIsLoggedAndNull) {
    LogCatcher log;
    EXPECT_FALSE(Atlas::loadFromFile(fixture("no-such.atlas")));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("no-such.atlas"), std::string::npos);
}

}  // namespace
