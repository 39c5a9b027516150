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

// Every test works in a scratch directory whose name carries the process id, so test processes
// running side by side keep apart. Tests within one process share the same path, which is why
// TearDown removes the directory whole.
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
    // The stream is a temporary: it is flushed and closed at the end of the statement, so a load
    // on the next line finds all the bytes.
    void write(const char* name, const std::string& bytes) const { std::ofstream(dir_ / name, std::ios::binary) << bytes; }

    struct BadFile {
        const char* name;
        std::string bytes;
    };
    // Writes the file, then expects it not to load: an empty image and the file named in the log.
    void expectRefused(const BadFile& file) {
        write(file.name, file.bytes);
        // log_ gathers lines from SetUp on; emptied here, the check below answers for this file
        // and not for an earlier case.
        log_.clear();
        Image image;
        EXPECT_FALSE(image.initWithFile(path(file.name)));
        EXPECT_TRUE(image.isEmpty());
        EXPECT_TRUE(logged(file.name));
    }

    fs::path dir_;
};

// Red rises from left to right and green from top to bottom, while blue stays put. Both sides must
// be at least 2, because w - 1 and h - 1 are divisors. The image belongs to the autorelease pool,
// which RenderTest::TearDown drains, so tests hold it by reference and do not delete it.
Image* gradient(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            // For w = 13, x = 6 gives 6 * 255 / 12 = 127 and x = 12 gives the full 255.
            p[0] = static_cast<uint8_t>(x * 255 / (w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / (h - 1));
            p[2] = 77;
            // A checkerboard of opaque and partly clear pixels, so a shifted pixel or a colour
            // scaled by its alpha shows up in a byte comparison.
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
    // Colours under alpha 100 must return to the byte as well; multiplying by alpha and dividing
    // again on the way would lose low bits.
    EXPECT_TRUE(std::equal(png.getData(), png.getData() + png.getDataLen(), original.getData()));

    ASSERT_TRUE(original.saveToFile(path("rgb.png"), false));
    Image rgb;
    ASSERT_TRUE(rgb.initWithFile(path("rgb.png")));
    EXPECT_FALSE(rgb.hasAlpha());
    // This pixel was written with alpha 100, as 12 + 6 is even. Alpha 255 here shows the channel
    // was dropped, and red still at 255 shows the colour was not scaled down to 100.
    EXPECT_EQ(rgb.getPixel(12, 6).a, 255);
    EXPECT_EQ(rgb.getPixel(12, 6).r, 255);

    // The upper-case extension has to select JPEG too.
    ASSERT_TRUE(original.saveToFile(path("g.JPG")));
    Image jpg;
    ASSERT_TRUE(jpg.initWithFile(path("g.JPG")));
    EXPECT_EQ(jpg.getWidth(), 13);
    EXPECT_EQ(jpg.getHeight(), 7);
    EXPECT_FALSE(jpg.hasAlpha());
    // 6 + 3 is odd, so the source pixel is opaque and its colour needs no blending: about (127,
    // 127, 77). The tolerance of 24 leaves room for lossy coding.
    EXPECT_TRUE(near(jpg.getPixel(6, 3), Color4B(original.getPixel(6, 3).r, original.getPixel(6, 3).g, 77, 255), 24));
}

TEST_F(ImageTest, BadFilesFailWithTheirNameInTheLog) {
    Image& original = *gradient(8, 8);
    std::vector<uint8_t> png, jpg;
    ASSERT_TRUE(original.encode(ImageFormat::Png, png));
    ASSERT_TRUE(original.encode(ImageFormat::Jpeg, jpg));
    // The last three start with bytes of a real picture, so a look at the leading bytes alone
    // would let them through; the decoder itself has to give up cleanly when the data stops or
    // turns to noise.
    const BadFile cases[] = {
        {"empty.png", ""},
        {"text.png", "this is not a picture"},
        {"cut.png", std::string(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"header_only.jpg", std::string(jpg.begin(), jpg.begin() + 20)},
        {"garbled.jpg", std::string(jpg.begin(), jpg.begin() + 3) + std::string(400, '\x55')},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c);
    }
    Image missing;
    EXPECT_FALSE(missing.initWithFile(path("absent.png")));
    EXPECT_TRUE(logged("absent.png"));
    // Saving follows the same rule as loading: an extension with no encoder gives false and a log
    // line with the name.
    EXPECT_FALSE(original.saveToFile(path("picture.gif")));
    EXPECT_TRUE(logged("picture.gif"));
}

// The CRC-32 that PNG chunks carry (bitwise; a few bytes only).
uint32_t pngCrc(const uint8_t* data, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= data[i];
        // 0u - (c & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

// A real file whose header is changed to claim w x h (the PNG's IHDR checksum made right again).
std::string withClaimedSize(std::vector<uint8_t> bytes, ImageFormat format, uint32_t w, uint32_t h) {
    // Both formats store the high byte first: 16384 is 0x4000, so put16 writes 40 00 and put32
    // writes 00 00 40 00.
    auto put16 = [&](size_t at, uint32_t v) { bytes[at] = uint8_t(v >> 8); bytes[at + 1] = uint8_t(v); };
    auto put32 = [&](size_t at, uint32_t v) { put16(at, v >> 16); put16(at + 2, v & 0xffff); };
    if (format == ImageFormat::Png) {
        put32(16, w);  // signature (8), IHDR length and type (8), then width and height
        put32(20, h);
        // The checksum covers the chunk type (4 bytes from offset 12) and the 13 data bytes, 17 in
        // all, and sits right after them at 12 + 17 = 29. It must be computed after both sizes are
        // in place, or a decoder could reject the file for its checksum and never reach the size
        // check.
        put32(29, pngCrc(&bytes[12], 17));
    } else {
        // Starts past the two-byte start marker; the bound keeps the last byte written, i + 8,
        // inside the data.
        for (size_t i = 2; i + 8 < bytes.size(); ++i)
            if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {  // baseline frame header: height, then width
                // Marker (2), segment length (2) and precision (1) come first, hence i + 5. The
                // fields have 16 bits, so a claimed JPEG side must stay below 65536.
                put16(i + 5, h);
                put16(i + 7, w);
                break;
            }
    }
    return std::string(bytes.begin(), bytes.end());
}

TEST_F(ImageTest, PicturesBeyondTheSizeLimitAreRefusedFromTheirHeader) {
    Image& small = *gradient(8, 8);
    std::vector<uint8_t> png, jpg;
    ASSERT_TRUE(small.encode(ImageFormat::Png, png));
    ASSERT_TRUE(small.encode(ImageFormat::Jpeg, jpg));
    // At four bytes a pixel 16384 x 16384 would need 1 GiB, so the refusal has to come before the
    // pixels are allocated. The wide picture is a single row, one pixel over: its side alone must
    // be enough to refuse it.
    const BadFile cases[] = {
        {"huge.png", withClaimedSize(png, ImageFormat::Png, 16384, 16384)},
        {"wide.png", withClaimedSize(png, ImageFormat::Png, kMaxImageSide + 1, 1)},
        {"huge.jpg", withClaimedSize(jpg, ImageFormat::Jpeg, 16384, 16384)},
        {"tall.jpg", withClaimedSize(jpg, ImageFormat::Jpeg, 1, 65000)},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        expectRefused(c);
        // Refused by the size check on the header, not by a failing decode.
        EXPECT_TRUE(logged("limit")) << (log_.empty() ? "" : log_.back());
    }
    // Up to the limit a picture decodes as it is.
    std::vector<uint8_t> wide(static_cast<size_t>(kMaxImageSide) * 4, 200);
    Image edge;
    ASSERT_TRUE(edge.initWithRawData(wide.data(), kMaxImageSide, 1));
    ASSERT_TRUE(edge.saveToFile(path("edge.png")));
    Image back;
    EXPECT_TRUE(back.initWithFile(path("edge.png")));
    // With kMaxImageSide + 1 refused above, this fixes the limit as inclusive.
    EXPECT_EQ(back.getWidth(), kMaxImageSide);
}

TEST_F(ImageTest, TexturesArePremultipliedAtLoad) {
    ASSERT_TRUE(gradient(4, 4)->saveToFile(path("alpha.png")));
    Image straight;
    std::vector<uint8_t> px = {200, 100, 50, 128};
    straight.initWithRawData(px.data(), 1, 1);
    Sprite* s = Sprite::createWithTexture(Texture2D::createWithImage(&straight));
    s->setAnchorPoint({0, 0});
    // Scaled by 4, the single texel covers the whole 4 x 4 canvas, so the pixel read is well
    // inside it.
    s->setScale(4);
    // Straight (200, 100, 50) times 128 / 255 is about (100, 50, 25).
    EXPECT_TRUE(near(at(renderToImage(s, 4, 4), 2, 2), Color4B(100, 50, 25, 128), 1));

    Texture2D* t565 = Texture2D::createWithImage(&straight, PixelFormat::RGB565);
    ASSERT_NE(t565, nullptr);
    EXPECT_EQ(t565->getBytes(), 2u);
    s->setTexture(t565);
    // With no alpha channel the premultiplied colour stays and reads as opaque. Five-bit channels
    // move in steps of about 8, hence the wider tolerance.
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
    // An exact count works because RenderTest::TearDown empties the cache after each test.
    EXPECT_EQ(cache.getTextureCount(), 2u);

    std::string info = cache.getCachedTextureInfo();
    // Four bytes a pixel: 16 * 8 * 4 = 512. The JPEG below is held at four bytes as well, 4 * 4 *
    // 4 = 64, though it has no alpha.
    EXPECT_NE(info.find(path("a.png") + "\" 16 x 8, 512 bytes"), std::string::npos) << info;
    EXPECT_NE(info.find(path("b.jpg") + "\" 4 x 4, 64 bytes"), std::string::npos) << info;
    EXPECT_NE(info.find("2 textures"), std::string::npos) << info;

    Sprite* keeper = Sprite::createWithTexture(a);
    // Keeps the sprite, and through it the texture, alive across the purge; the release below
    // balances it.
    keeper->retain();
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u) << "only the texture a sprite holds stays";
    EXPECT_EQ(cache.getTextureForKey(path("a.png")), a);
    keeper->release();

    EXPECT_EQ(cache.addImage(path("nothing.png")), nullptr);
    EXPECT_TRUE(logged("nothing.png"));
    // A failed load must leave no entry behind for its path.
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

}  // namespace
}  // namespace kiln::test
