// The 2x picture set: a picture's twin under "2x/" is read when the set is 2x,
// as a texture of content scale 2 that is as big in points as the 1x picture
// and draws the whole of itself; a missing twin falls back to the 1x picture
// with one line.
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "kiln/files/file_utils.h"
#include "kiln/render/picture_set.h"
#include "kiln/render/sprite.h"
#include "kiln/render/texture_cache.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

namespace fs = std::filesystem;

TEST(PictureSetChoice, TheTwoTimesSetIsForMoreThanAQuarterAbovePixelPerPoint) {
    const struct {
        float pixelsPerPoint;
        int scale;
    } cases[] = {{0.5f, 1}, {1.0f, 1}, {1.125f, 1}, {1.25f, 1}, {1.26f, 2}, {1.6875f, 2}, {2.25f, 2}, {4.0f, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(PictureSet::scaleForPixelsPerPoint(c.pixelsPerPoint), c.scale) << c.pixelsPerPoint;
}

class PictureSetTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dir_ = fs::temp_directory_path() / ("kiln_twins_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "UI");
        fs::create_directories(dir_ / "2x" / "UI");
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({dir_.string()});
        // The 1x picture is all red; its twin has the four quadrants, so a drawing of the twin
        // that showed only part of it (a rect in pixels, not points) would be all one colour.
        ASSERT_TRUE(solidImage(8, 8, Color4B(255, 0, 0, 255))->saveToFile((dir_ / "UI" / "pic.png").string()));
        Sprite* quadrants = Sprite::createWithTexture(quadrantTexture(16));
        quadrants->setAnchorPoint({0, 0});
        Image* twin = renderToImage(quadrants, 16, 16);
        ASSERT_TRUE(twin->saveToFile((dir_ / "2x" / "UI" / "pic.png").string()));
        ASSERT_TRUE(solidImage(8, 8, Color4B(0, 0, 255, 255))->saveToFile((dir_ / "UI" / "lone.png").string()));
    }
    void TearDown() override {
        PictureSet::instance().setScale(1);
        TextureCache::instance().dropPreloaded();
        for (const char* key : {"UI/pic.png", "UI/lone.png"}) TextureCache::instance().removeTextureForKey(key);
        FileUtils::instance().setSearchPaths(saved_);
        fs::remove_all(dir_);
        RenderTest::TearDown();
    }
    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(PictureSetTest, TheTwinIsReadAtContentScaleTwoAndDrawsWhole) {
    PictureSet::instance().setScale(2);
    for (bool ahead : {false, true}) {
        SCOPED_TRACE(ahead ? "decoded ahead" : "decoded on the spot");
        TextureCache::instance().removeTextureForKey("UI/pic.png");
        if (ahead) TextureCache::instance().preload({"UI/pic.png"});
        Texture2D* texture = TextureCache::instance().addImage("UI/pic.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 16);
        EXPECT_EQ(texture->getContentScale(), 2.0f);
        EXPECT_EQ(texture->getContentSize(), Size(8, 8));
        Sprite* sprite = Sprite::create("UI/pic.png");
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
        sprite->setAnchorPoint({0, 0});
        sprite->setScale(2);  // texel for pixel
        Image* shown = renderToImage(sprite, 16, 16);
        EXPECT_EQ(printable(at(shown, 3, 12)), printable(Color4B(255, 0, 0, 255)));
        EXPECT_EQ(printable(at(shown, 12, 12)), printable(Color4B(0, 255, 0, 255)));
        EXPECT_EQ(printable(at(shown, 3, 3)), printable(Color4B(0, 0, 255, 255)));
        EXPECT_EQ(printable(at(shown, 12, 3)), printable(Color4B(255, 255, 255, 255)));
    }
    EXPECT_FALSE(logged("2x"));
}

TEST_F(PictureSetTest, AMissingTwinFallsBackToTheOneTimesPictureWithOneLine) {
    PictureSet::instance().setScale(2);
    for (int i = 0; i < 2; ++i) {
        TextureCache::instance().removeTextureForKey("UI/lone.png");
        Texture2D* texture = TextureCache::instance().addImage("UI/lone.png");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), 8);
        EXPECT_EQ(texture->getContentSize(), Size(8, 8));
    }
    EXPECT_EQ(std::count_if(log_.begin(), log_.end(),
                            [](const std::string& l) { return l.find("UI/lone.png") != std::string::npos; }),
              1);
}

TEST_F(PictureSetTest, TheOneTimesSetNeverReadsTwinsAndAbsolutePathsAreReadAsTheyAre) {
    Texture2D* texture = TextureCache::instance().addImage("UI/pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getContentScale(), 1.0f);

    PictureSet::instance().setScale(2);
    std::string absolute = (dir_ / "UI" / "pic.png").string();
    PictureSet::Found found = PictureSet::instance().find(absolute);
    EXPECT_EQ(found.readPath, absolute);
    EXPECT_EQ(found.contentScale, 1.0f);
    EXPECT_FALSE(logged("2x"));
}

}  // namespace
}  // namespace kiln::test
