// The canvas pool lends the same framebuffer again once it is let go of,
// clean, and never one that is still in use; read-backs and uploads are
// counted where --stats reads them; canvases drawn as the screen is drawn
// wait for the next frame's start.
#include "kiln/render/canvas_pool.h"

#include "kiln/core/director.h"
#include "kiln/core/scene.h"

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

// A node that, as it is drawn, finds its canvas needs a new colour.
class Repainter : public Node {
public:
    RefPtr<RenderTexture> canvas;
    Color4F next;
    bool queued = true;
    void draw(Renderer* renderer, const AffineTransform&) override {
        Color4F c = next;
        auto paint = [this, c] { canvas->beginWithClear(c.r, c.g, c.b, c.a); canvas->end(); };
        if (queued) renderer->queueOffscreenPass(paint);
        else paint();
    }
};

// Off-screen drawing asked for while the screen is drawn waits for the next
// frame's start instead of splitting the screen's pass; asked for at any
// other time, it is done at once.
TEST_F(CanvasPoolTest, OffScreenPassesKeepOffTheScreensPass) {
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    auto* node = new Repainter();
    node->autorelease();
    node->canvas = RenderTexture::create(4, 4);
    node->next = Color4F(0, 1, 0, 1);
    scene->addChild(node);
    director.runWithScene(scene);
    auto shown = [&] { return at(node->canvas->createImage(), 1, 1); };
    for (bool queued : {true, false}) {
        SCOPED_TRACE(queued ? "queued" : "drawn in the screen's pass");
        node->queued = queued;
        node->next = Color4F(0, 1, 0, 1);
        RenderCounts before = renderCounts();
        director.step();
        EXPECT_EQ(shown() == Color4B(0, 255, 0, 255), !queued) << "queued: not yet";
        node->next = Color4F(0, 0, 1, 1);
        director.step();
        EXPECT_EQ(shown(), queued ? Color4B(0, 255, 0, 255) : Color4B(0, 0, 255, 255))
            << "queued: the last frame's, drawn before this frame's screen";
        EXPECT_EQ((renderCounts() - before).screenPassBreaks, queued ? 0u : 2u);
    }
    bool ran = false;
    renderer_->queueOffscreenPass([&] { ran = true; });
    EXPECT_TRUE(ran) << "outside the screen's pass: at once";
}

}  // namespace
}  // namespace kiln::test
