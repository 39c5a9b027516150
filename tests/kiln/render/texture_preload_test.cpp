// Pictures decoded ahead on the worker: the texture made from one is the same
// as one decoded on the spot, and the cache only uploads it.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "kiln/base/ref.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/sprite.h"
#include "kiln/render/texture_cache.h"
#include "kiln/render/texture_preloader.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

namespace fs = std::filesystem;

// Adding 127 before the division by 255 rounds to the nearest value: c 1 with a 127 gives 254 /
// 255 = 0, and with a 128 gives 255 / 255 = 1. All 65536 pairs of colour and alpha go through in
// one call.
TEST(Premultiply, MatchesRoundedMultiplicationForEveryColourAndAlpha) {
    std::vector<uint8_t> px;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) px.insert(px.end(), {uint8_t(c), uint8_t(255 - c), uint8_t(c / 2), uint8_t(a)});
    // Works in place, so the expected values below are computed from the loop variables and not
    // read from the buffer. Both loops must run in the same order as those that filled it, or i
    // points at another pair.
    premultiplyRgba(px.data(), px.size());
    size_t i = 0;
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c, i += 4) {
            ASSERT_EQ(px[i], (c * a + 127) / 255) << "c " << c << " a " << a;
            ASSERT_EQ(px[i + 1], ((255 - c) * a + 127) / 255);
            ASSERT_EQ(px[i + 3], a);
        }
}

// Writes the same picture under two names, so one can be decoded ahead and the other on the spot
// and the results compared. The texture cache and the search paths are shared by the whole
// process, which is why TearDown has to undo both.
class TexturePreloadTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = fs::temp_directory_path() / ("kiln_preload_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        saved_ = FileUtils::instance().searchPaths();
        FileUtils::instance().setSearchPaths({dir_.string()});
        // A picture with soft edges: straight alpha that premultiplying changes.
        Image* image = solidImage(8, 8, Color4B(200, 100, 50, 128));
        // Makes the first pixel opaque with full red, while the others keep alpha 128, so both
        // kinds go through the premultiplying.
        image->getData()[0] = 255;
        image->getData()[3] = 255;
        for (const char* name : {"ahead.png", "onthespot.png"}) ASSERT_TRUE(image->saveToFile((dir_ / name).string()));
    }
    void TearDown() override {
        // Both what is still waiting and what has become a texture must go. A picture left in the
        // cache would make preload() skip it in the next test.
        TextureCache::instance().dropPreloaded();
        for (const char* name : {"ahead.png", "onthespot.png"}) TextureCache::instance().removeTextureForKey(name);
        FileUtils::instance().setSearchPaths(saved_);
        fs::remove_all(dir_);
        RenderTest::TearDown();
    }
    // Draws over opaque blue, so a wrong alpha or a missed premultiply shows up as a different
    // blend.
    Image* drawn(Texture2D* texture) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint({0, 0});
        return renderToImage(sprite, 8, 8, Color4F(0, 0, 1, 1));
    }
    fs::path dir_;
    std::vector<std::string> saved_;
};

TEST_F(TexturePreloadTest, APictureDecodedAheadDrawsLikeOneDecodedOnTheSpot) {
    TextureCache& cache = TextureCache::instance();
    cache.preload({"ahead.png", "missing.png", ""});
    EXPECT_EQ(cache.getPreloadedCount(), 1u) << "a missing file is not queued";
    // The deadline turns a stuck worker into a failed check below instead of a test that never
    // ends. The count already includes pictures still being decoded, so only the bytes tell when
    // the worker is done.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (cache.getPreloadedBytes() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(cache.getPreloadedBytes(), 8u * 8u * 4u);
    cache.preload({"ahead.png"});  // already decoded: not again
    EXPECT_EQ(cache.getPreloadedCount(), 1u);

    Texture2D* ahead = cache.addImage("ahead.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(cache.getPreloadedCount(), 0u) << "handed over to the texture";
    Texture2D* spot = cache.addImage("onthespot.png");
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(ahead->getPixelsWide(), 8);
    Image* a = drawn(ahead);
    Image* b = drawn(spot);
    ASSERT_TRUE(a && b);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(a->getPixel(x, y), b->getPixel(x, y)) << x << "," << y;
    EXPECT_EQ(cache.getTextureForKey("ahead.png"), ahead);
    cache.preload({"ahead.png"});  // cached now: nothing to do
    EXPECT_EQ(cache.getPreloadedCount(), 0u);
}

// Asks at once, without waiting, and in the reverse of the queued order. Whether the worker has
// finished, begun or not reached a picture, addImage() must return it and take it off the waiting
// list.
TEST_F(TexturePreloadTest, AskingBeforeTheWorkerIsDoneStillGivesThePicture) {
    TextureCache& cache = TextureCache::instance();
    cache.preload({"ahead.png", "onthespot.png"});
    EXPECT_NE(cache.addImage("onthespot.png"), nullptr);
    EXPECT_NE(cache.addImage("ahead.png"), nullptr);
    EXPECT_EQ(cache.getPreloadedCount(), 0u);
}

// Decoded ahead, then made into textures ahead a few a frame: the screen that
// shows them only finds them. What the next screens no longer want goes.
TEST_F(TexturePreloadTest, UploadsGoAheadWithinABudgetAndOnlyWhatIsWantedStays) {
    TextureCache& cache = TextureCache::instance();
    // Waits for two pictures of 8 * 8 * 4 = 256 bytes, 512 together. It returns false after the
    // deadline, and also if more than that was decoded.
    auto decodedBoth = [&] {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (cache.getPreloadedBytes() < 2 * 8 * 8 * 4 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return cache.getPreloadedBytes() == 2 * 8 * 8 * 4;
    };
    cache.preload({"ahead.png", "onthespot.png"});
    ASSERT_TRUE(decodedBoth());
    cache.uploadPreloaded(1);  // a budget smaller than a picture still makes one
    EXPECT_EQ(cache.getPreloadedCount(), 1u);
    cache.uploadPreloaded(TextureCache::kUploadBytesPerFrame);
    EXPECT_EQ(cache.getPreloadedCount(), 0u);
    Texture2D* ahead = cache.getTextureForKey("ahead.png");
    ASSERT_NE(ahead, nullptr);
    EXPECT_EQ(cache.addImage("ahead.png"), ahead) << "found made, not decoded again";
    Image* drawnAhead = drawn(ahead);
    Image* drawnOnTheSpot = drawn(cache.getTextureForKey("onthespot.png"));
    ASSERT_TRUE(drawnAhead && drawnOnTheSpot);
    EXPECT_EQ(drawnAhead->getPixel(3, 3), drawnOnTheSpot->getPixel(3, 3));

    // Only the cache holds them: a scene change lets go of all but the wanted.
    AutoreleasePool::instance().drain();  // the sprites that drew them
    cache.removeUnusedTextures({"ahead.png"});
    EXPECT_EQ(cache.getTextureForKey("ahead.png"), ahead);
    EXPECT_EQ(cache.getTextureForKey("onthespot.png"), nullptr);
    // Needed before the next round: preload() passes over a picture that is already cached, and
    // decodedBoth() would then never see 512 bytes.
    cache.removeTextureForKey("ahead.png");

    // Decoded and no longer wanted: forgotten; still wanted: kept.
    cache.preload({"ahead.png", "onthespot.png"});
    ASSERT_TRUE(decodedBoth());
    cache.preloadOnly({"onthespot.png"});
    EXPECT_EQ(cache.getPreloadedCount(), 1u);
    EXPECT_EQ(cache.getPreloadedBytes(), 8u * 8u * 4u);
    cache.uploadPreloaded(TextureCache::kUploadBytesPerFrame);
    EXPECT_NE(cache.getTextureForKey("onthespot.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("ahead.png"), nullptr);
}

// There is no wait before the drop, so it has to work whether or not the worker has finished, and
// leave the name free to be loaded again.
TEST_F(TexturePreloadTest, PicturesNeverAskedForCanBeDropped) {
    TextureCache& cache = TextureCache::instance();
    cache.preload({"ahead.png"});
    cache.dropPreloaded();
    EXPECT_EQ(cache.getPreloadedCount(), 0u);
    EXPECT_NE(cache.addImage("ahead.png"), nullptr) << "decoded on the spot instead";
}

}  // namespace
}  // namespace kiln::test
