// Pictures in and out: PNG and JPEG round trips, bad files, the texture cache.
#include "kiln/render/image.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "kiln/render/sprite.h"
#include "kiln/render/texture_cache.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

namespace fs = std::filesystem;

class ImageTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        dir_ = fs::temp_directory_path() / ("kiln_image_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        RenderTest::TearDown();
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    void write(const char* name, const std::string& bytes) const { std::ofstream(dir_ / name, std::ios::binary) << bytes; }
    fs::path dir_;
};

Image* gradient(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 77;
            p[3] = static_cast<uint8_t>((x + y) % 2 ? 255 : 100);
        }
    auto* image = makeAutoreleased<Image>();
    image->initWithRawData(px.data(), w, h);
    return image;
}

TEST_F(ImageTest, PngRoundTripIsExactAndJpegIsClose) {
    Image& original = *gradient(13, 7);
    ASSERT_TRUE(original.saveToFile(path("g.png")));
    Image png;
    ASSERT_TRUE(png.initWithFile(path("g.png")));
    EXPECT_TRUE(png.hasAlpha());
    ASSERT_EQ(png.getDataLen(), original.getDataLen());
    EXPECT_TRUE(std::equal(png.getData(), png.getData() + png.getDataLen(), original.getData()));

    ASSERT_TRUE(original.saveToFile(path("rgb.png"), false));
    Image rgb;
    ASSERT_TRUE(rgb.initWithFile(path("rgb.png")));
    EXPECT_FALSE(rgb.hasAlpha());
    EXPECT_EQ(rgb.getPixel(12, 6).a, 255);
    EXPECT_EQ(rgb.getPixel(12, 6).r, 255);

    ASSERT_TRUE(original.saveToFile(path("g.JPG")));
    Image jpg;
    ASSERT_TRUE(jpg.initWithFile(path("g.JPG")));
    EXPECT_EQ(jpg.getWidth(), 13);
    EXPECT_EQ(jpg.getHeight(), 7);
    EXPECT_FALSE(jpg.hasAlpha());
    EXPECT_TRUE(near(jpg.getPixel(6, 3), Color4B(original.getPixel(6, 3).r, original.getPixel(6, 3).g, 77, 255), 24));
}

TEST_F(ImageTest, BadFilesFailWithTheirNameInTheLog) {
    Image& original = *gradient(8, 8);
    std::vector<uint8_t> png, jpg;
    ASSERT_TRUE(original.encode(ImageFormat::Png, png));
    ASSERT_TRUE(original.encode(ImageFormat::Jpeg, jpg));
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture"},
        {"cut.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"header_only.jpg", std::string(jpg.begin(), jpg.begin() + 20)},
        {"garbled.jpg", std::string(jpg.begin(), jpg.begin() + 3) + std::string(400, '\x55')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.bytes);
        log_.clear();
        Image image;
        EXPECT_FALSE(image.initWithFile(path(c.name)));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(logged(c.name));
    }
    Image missing;
    EXPECT_FALSE(missing.initWithFile(path("absent.png")));
    EXPECT_TRUE(logged("absent.png"));
    EXPECT_FALSE(original.saveToFile(path("picture.gif")));
    EXPECT_TRUE(logged("picture.gif"));
}

TEST_F(ImageTest, TexturesArePremultipliedAtLoad) {
    ASSERT_TRUE(gradient(4, 4)->saveToFile(path("alpha.png")));
    Image straight;
    std::vector<uint8_t> px = {200, 100, 50, 128};
    straight.initWithRawData(px.data(), 1, 1);
    Sprite* s = Sprite::createWithTexture(Texture2D::createWithImage(&straight));
    s->setAnchorPoint({0, 0});
    s->setScale(4);
    EXPECT_TRUE(near(at(renderToImage(s, 4, 4), 2, 2), Color4B(100, 50, 25, 128), 1));

    Texture2D* t565 = Texture2D::createWithImage(&straight, PixelFormat::RGB565);
    ASSERT_NE(t565, nullptr);
    EXPECT_EQ(t565->getBytes(), 2u);
    s->setTexture(t565);
    EXPECT_TRUE(near(at(renderToImage(s, 4, 4), 2, 2), Color4B(100, 50, 25, 255), 8)) << "as if over black";
}

TEST_F(ImageTest, TextureCacheSharesByPathAndDescribesWhatItHolds) {
    ASSERT_TRUE(gradient(16, 8)->saveToFile(path("a.png")));
    ASSERT_TRUE(gradient(4, 4)->saveToFile(path("b.jpg")));
    TextureCache& cache = TextureCache::instance();
    Texture2D* a = cache.addImage(path("a.png"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.addImage(path("a.png")), a);
    EXPECT_EQ(a->getPixelsWide(), 16);
    EXPECT_EQ(a->getContentSize(), Size(16, 8));
    ASSERT_NE(cache.addImage(path("b.jpg")), nullptr);
    EXPECT_EQ(cache.getTextureCount(), 2u);

    std::string info = cache.getCachedTextureInfo();
    EXPECT_NE(info.find(path("a.png") + "\" 16 x 8, 512 bytes"), std::string::npos) << info;
    EXPECT_NE(info.find(path("b.jpg") + "\" 4 x 4, 64 bytes"), std::string::npos) << info;
    EXPECT_NE(info.find("2 textures"), std::string::npos) << info;

    Sprite* keeper = Sprite::createWithTexture(a);
    keeper->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u) << "only the texture a sprite holds stays";
    EXPECT_EQ(cache.getTextureForKey(path("a.png")), a);
    keeper->release();

    EXPECT_EQ(cache.addImage(path("nothing.png")), nullptr);
    EXPECT_TRUE(logged("nothing.png"));
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

}  // namespace
}  // namespace kiln::test
