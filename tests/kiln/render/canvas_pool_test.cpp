// The canvas pool lends the same framebuffer again once it is let go of,
// clean, and never one that is still in use; read-backs and uploads are
// counted where --stats reads them.
#include "kiln/render/canvas_pool.h"

#include "kiln/render/render_counters.h"
#include "kiln/render/render_settings.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

class CanvasPoolTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        CanvasPool::instance().dropFree();
    }
    static void endOfFrame() { AutoreleasePool::instance().drain(); }
};

TEST_F(CanvasPoolTest, ALetGoCanvasIsLentAgainCleanAndNew) {
    CanvasPool& pool = CanvasPool::instance();
    unsigned texture = 0;
    {
        RefPtr<RenderTexture> first(pool.take(32, 16));
        ASSERT_TRUE(first);
        texture = first->getTexture()->getName();
        first->beginWithClear(1, 0, 0, 1);
        first->end();
        first->setPosition(50, 50);
        first->setPointSize(Size(64, 32));
        first->getTexture()->setAliasTexParameters();
    }
    endOfFrame();
    EXPECT_EQ(pool.freeCount(), 1);
    uint64_t made = renderCounts().canvasesMade;
    RefPtr<RenderTexture> again(pool.take(32, 16));
    ASSERT_TRUE(again);
    EXPECT_EQ(renderCounts().canvasesMade, made) << "no new storage";
    EXPECT_EQ(again->getTexture()->getName(), texture);
    EXPECT_EQ(pool.freeCount(), 0);
    Image* shown = again->createImage();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(at(shown, 5, 5), Color4B(0, 0, 0, 0)) << "cleared for its new user";
    EXPECT_EQ(again->getPosition(), Vec2(0, 0));
    EXPECT_EQ(again->getPointSize(), Size(32, 16));
    EXPECT_TRUE(again->getTexture()->isAntiAlias());
}

TEST_F(CanvasPoolTest, NothingInUseIsLentTwice) {
    CanvasPool& pool = CanvasPool::instance();
    struct Case {
        const char* name;
        int w, h;
        PixelFormat format;
        bool sameStorage;
    };
    // After a first 24 x 24 RGBA canvas is let go of, while a program still samples its texture.
    const Case cases[] = {
        {"other size", 24, 12, PixelFormat::RGBA8888, false},
        {"other format", 24, 24, PixelFormat::RGB565, false},
        {"texture still sampled", 24, 24, PixelFormat::RGBA8888, false},
    };
    RefPtr<ShaderProgram> sampling(ShaderProgram::createWithSources(
        ShaderCache::builtinVertexSource(),
        "uniform sampler2D u_texture1; varying mediump vec2 v_texCoord;"
        "void main() { gl_FragColor = texture2D(u_texture1, v_texCoord); }",
        "sampling"));
    ASSERT_TRUE(sampling);
    unsigned first = 0;
    {
        RefPtr<RenderTexture> rt(pool.take(24, 24));
        ASSERT_TRUE(rt);
        first = rt->getTexture()->getName();
        sampling->setUniformTexture("u_texture1", rt->getTexture());
    }
    endOfFrame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<RenderTexture> other(pool.take(c.w, c.h, c.format));
        ASSERT_TRUE(other);
        EXPECT_EQ(other->getTexture()->getName() == first, c.sameStorage);
        RefPtr<RenderTexture> second(pool.take(c.w, c.h, c.format));
        EXPECT_NE(second->getTexture()->getName(), other->getTexture()->getName()) << "both in use";
    }
    // The program lets go: now it can be lent.
    sampling->setUniformTexture("u_texture1", nullptr);
    endOfFrame();
    RefPtr<RenderTexture> free(pool.take(24, 24));
    EXPECT_EQ(free->getTexture()->getName(), first);
}

TEST_F(CanvasPoolTest, ReservedCanvasesAreMadeAheadAndFewAreKept) {
    CanvasPool& pool = CanvasPool::instance();
    pool.reserve(20, 30, PixelFormat::RGBA8888, 2);
    endOfFrame();
    EXPECT_EQ(pool.freeCount(), 2);
    uint64_t made = renderCounts().canvasesMade;
    {
        RefPtr<RenderTexture> a(pool.take(20, 30)), b(pool.take(20, 30));
        EXPECT_EQ(renderCounts().canvasesMade, made);
        pool.reserve(20, 30, PixelFormat::RGBA8888, 1);  // both lent: one more is made
        EXPECT_EQ(renderCounts().canvasesMade, made + 1);
    }
    endOfFrame();
    for (int i = 0; i < 8; ++i) pool.take(8 + i, 8);
    endOfFrame();
    pool.take(100, 8);  // the pool trims its free ones as it grows
    EXPECT_EQ(pool.freeCount(), render_settings::kCanvasPoolMaxFree);
    pool.dropFree();
    endOfFrame();
    pool.dropFree();
    EXPECT_EQ(pool.freeCount(), 0);
}

TEST_F(CanvasPoolTest, ReadBacksAndUploadsAreCounted) {
    RenderTexture* rt = RenderTexture::create(8, 8);
    ASSERT_NE(rt, nullptr);
    RenderCounts before = renderCounts();
    std::vector<uint8_t> pixels;
    rt->readPixels(pixels);
    rt->readPixelsRect(0, 0, 2, 2, pixels);
    {
        PhotoReadBack photo;
        ASSERT_NE(rt->createImage(), nullptr);
    }
    solidTexture(4, 4, Color4B(1, 2, 3, 255));
    RenderTexture::create(9, 9);
    RenderCounts d = renderCounts() - before;
    EXPECT_EQ(d.readBacks, 2u);
    EXPECT_EQ(d.photoReadBacks, 1u);
    EXPECT_EQ(d.pictureUploads, 1u);
    EXPECT_EQ(d.pictureUploadsDecodedAhead, 0u);
    EXPECT_EQ(d.canvasesMade, 1u);
}

}  // namespace
}  // namespace kiln::test
