// Draw calls: consecutive submissions sharing texture, program and blend are
// one call; anything that differs starts a new one. Also the whole frame
// through the Director onto the screen.
#include <functional>
#include <string>
#include <vector>

#include "kiln/core/scene.h"
#include "kiln/render/draw_node.h"
#include "kiln/render/gl.h"
#include "kiln/render/layer_color.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

class BatchingTest : public RenderTest {
protected:
    // Draw calls made while drawing `root` into a canvas.
    uint64_t callsFor(Node* root) {
        RenderTexture* rt = RenderTexture::create(64, 64);
        rt->begin();
        uint64_t before = renderer_->getDrawCallsTotal();
        rt->drawNode(root);
        rt->end();
        return renderer_->getDrawCallsTotal() - before;
    }
};

TEST_F(BatchingTest, DrawCallsFollowChangesOfTextureBlendAndProgram) {
    const int n = 10;
    Texture2D* a = solidTexture(4, 4, Color4B(255, 0, 0, 255));
    Texture2D* b = solidTexture(4, 4, Color4B(0, 255, 0, 255));
    ShaderProgram* other = ShaderProgram::createWithSources(
        "attribute vec4 a_position; uniform mat4 u_mvp; void main() { gl_Position = u_mvp * a_position; }",
        "void main() { gl_FragColor = vec4(1.0); }", "white");
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        std::function<void(Sprite*, int)> setup;
        uint64_t expected;
    };
    const Case cases[] = {
        {"one texture", [&](Sprite* s, int) { s->setTexture(a); }, 1},
        {"alternating textures", [&](Sprite* s, int i) { s->setTexture(i % 2 ? b : a); }, n},
        {"two runs of textures", [&](Sprite* s, int i) { s->setTexture(i < n / 2 ? a : b); }, 2},
        {"alternating blend", [&](Sprite* s, int i) {
             s->setTexture(a);
             if (i % 2) s->setBlendFunc(BlendFunc::additive());
         }, n},
        {"alternating program", [&](Sprite* s, int i) {
             s->setTexture(a);
             if (i % 2) s->setShaderProgram(other);
         }, n},
        {"explicit default program batches with none", [&](Sprite* s, int i) {
             s->setTexture(a);
             if (i % 2) s->setShaderProgram(ShaderCache::instance().getDefaultProgram());
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int i = 0; i < n; ++i) {
            Sprite* s = Sprite::create();
            c.setup(s, i);
            s->setTextureRect(Rect(0, 0, 4, 4));
            s->setPosition(static_cast<float>(i * 5 + 2), 10);
            s->setRotation(static_cast<float>(i * 17));
            root->addChild(s);
        }
        EXPECT_EQ(callsFor(root), c.expected);
    }
}

// More quads of one texture than 16-bit indices reach: drawn in pieces from
// one upload, each piece one call, and every quad lands where it should.
// Quads of a pixel go as single triangles, which count from their own first
// vertex: one call for the whole run.
TEST_F(BatchingTest, ALongRunIsDrawnInPiecesThatAllArrive) {
    struct Case {
        const char* name;
        int side;  // pixels
        uint64_t calls;
        const char* why;
    };
    const Case cases[] = {
        {"quads of 5 x 5 pixels", 5, 3, "red to the piece's end, red, then green"},
        {"quads of one pixel", 1, 2, "all the red, then green"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Texture2D* red = solidTexture(c.side, c.side, Color4B(255, 0, 0, 255));
        Texture2D* green = solidTexture(c.side, c.side, Color4B(0, 255, 0, 255));
        Node* root = Node::create();
        const int quads = 20000;  // 80000 vertices as two triangles each: two pieces
        for (int i = 0; i < quads; ++i) {
            Sprite* s = Sprite::createWithTexture(i == quads - 1 ? green : red);
            s->setAnchorPoint({0, 0});
            s->setPosition(static_cast<float>(i % 64), static_cast<float>((i / 64) % 32));
            root->addChild(s);
        }
        // The last quad is green, the one before it in the second piece red; both show.
        RenderTexture* rt = RenderTexture::create(64, 64);
        rt->beginWithClear(0, 0, 0, 0);
        uint64_t before = renderer_->getDrawCallsTotal();
        rt->drawNode(root);
        rt->end();
        EXPECT_EQ(renderer_->getDrawCallsTotal() - before, c.calls) << c.why;
        Image* image = rt->createImage(true);
        ASSERT_NE(image, nullptr);
        int last = quads - 1;
        EXPECT_EQ(at(image, last % 64, (last / 64) % 32), Color4B(0, 255, 0, 255));
        EXPECT_EQ(at(image, (last - 1) % 64, ((last - 1) / 64) % 32), Color4B(255, 0, 0, 255));
        EXPECT_EQ(at(image, 0, 40), Color4B(0, 0, 0, 0)) << "nothing above the rows drawn";
    }
}

// Quads of a few pixels go to GL as one triangle under their own program;
// what the player sees must not change. The same small sprites (turned,
// scaled, flipped, tinted, faded, opaque and see-through, blended two ways,
// part of a texture or all of it) drawn once as they are and once under a
// copy of the default program, which draws every quad as two triangles.
// Every pixel matches but for the odd one whose centre lies within the
// driver's rounding of corners (1/256 pixel) of an edge: it may fall to
// either side.
TEST_F(BatchingTest, SmallQuadsDrawTheSamePixelsAsTwoTriangles) {
    ASSERT_NE(ShaderCache::instance().getSingleTriangleQuadProgram(), nullptr);
    ShaderProgram* twin = ShaderProgram::createWithSources(ShaderCache::builtinVertexSource(),
                                                           ShaderCache::builtinFragmentSource(), "two-triangle twin");
    ASSERT_NE(twin, nullptr);
    // A smooth 4 x 4 picture with every texel different, and an opaque one.
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        px[i * 4] = static_cast<uint8_t>(i * 16);
        px[i * 4 + 1] = static_cast<uint8_t>(255 - i * 12);
        px[i * 4 + 2] = static_cast<uint8_t>((i * 53) % 256);
        px[i * 4 + 3] = static_cast<uint8_t>(i % 3 == 0 ? 255 : 96 + i * 9);
    }
    Image picture;
    picture.initWithRawData(px.data(), 4, 4);
    RefPtr<Texture2D> smooth(Texture2D::createWithImage(&picture));
    Texture2D* opaque = solidTexture(3, 3, Color4B(40, 200, 90, 255));
    ASSERT_TRUE(opaque->isOpaque());

    auto scene = [&](ShaderProgram* program, uint32_t scatter) {
        Node* root = Node::create();
        root->addChild(LayerColor::create(Color4B(30, 30, 60, 255), 64, 64));
        uint32_t seed = scatter;
        auto next = [&seed](float from, float to) {
            seed = seed * 1664525u + 1013904223u;
            return from + (to - from) * static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
        };
        for (int i = 0; i < 300; ++i) {
            Sprite* s = i % 5 == 4 ? Sprite::createWithTexture(opaque)
                        : i % 5 == 3 ? Sprite::createWithTexture(smooth.get(), Rect(1, 1, 2, 3), i % 2 == 0)
                                     : Sprite::createWithTexture(smooth.get());
            s->setPosition(next(2, 62), next(2, 62));
            s->setRotation(next(0, 360));
            s->setScale(next(0.4f, 1.0f), next(0.4f, 1.0f));
            s->setFlippedX(i % 7 == 0);
            s->setFlippedY(i % 11 == 0);
            if (i % 4 == 1) s->setColor(Color3B(255, 160, 40));
            if (i % 6 == 2) s->setOpacity(150);
            if (i % 9 == 5) s->setBlendFunc(BlendFunc::additive());
            s->setShaderProgram(program);
            root->addChild(s);
        }
        return root;
    };
    for (uint32_t scatter : {12345u, 2u, 7u}) {
        SCOPED_TRACE(scatter);
        Image* single = renderToImage(scene(nullptr, scatter), 64, 64);
        Image* pairs = renderToImage(scene(twin, scatter), 64, 64);
        ASSERT_NE(single, nullptr);
        ASSERT_NE(pairs, nullptr);
        int differing = 0, covered = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                if (!(at(pairs, x, y) == Color4B(30, 30, 60, 255))) ++covered;
                if (!near(at(single, x, y), at(pairs, x, y), 1)) ++differing;
            }
        EXPECT_GT(covered, 64 * 64 / 4) << "the sprites cover a good part of the canvas";
        EXPECT_LE(differing * 200, covered) << differing << " of " << covered << " pixels differ";
    }
}

// Small and larger quads of one picture in one run stay one draw call, which
// ever comes first; another program or picture in between still parts them.
TEST_F(BatchingTest, SmallQuadsJoinTheRunTheyAreIn) {
    Texture2D* a = solidTexture(8, 8, Color4B(255, 0, 0, 128));
    Texture2D* b = solidTexture(8, 8, Color4B(0, 255, 0, 128));
    ShaderProgram* other = ShaderProgram::createWithSources(ShaderCache::builtinVertexSource(),
                                                            "void main() { gl_FragColor = vec4(1.0); }", "white");
    ASSERT_NE(other, nullptr);
    struct Case {
        const char* name;
        const char* sizes;  // s: a quad of 2 x 2 pixels, L: 8 x 8
        std::function<void(Sprite*, int)> setup;
        uint64_t expected;
    };
    const Case cases[] = {
        {"small ones first", "sssLLs", [](Sprite*, int) {}, 1},
        {"larger ones first", "LLssLs", [](Sprite*, int) {}, 1},
        {"small ones only", "ssssss", [](Sprite*, int) {}, 1},
        {"another program between", "ssssss", [&](Sprite* s, int i) { if (i == 2) s->setShaderProgram(other); }, 3},
        {"another picture between", "sssLLs", [&](Sprite* s, int i) { if (i == 3) s->setTexture(b); }, 3},
        {"a triangle mesh after small quads", "sss", [](Sprite*, int) {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Node::create();
        for (int i = 0; c.sizes[i]; ++i) {
            Sprite* s = Sprite::createWithTexture(a);
            s->setScale(c.sizes[i] == 's' ? 0.25f : 1.0f);
            s->setPosition(static_cast<float>(i * 10 + 5), 20);
            c.setup(s, i);
            root->addChild(s);
        }
        if (std::string(c.name) == "a triangle mesh after small quads") {
            // The white texel's shapes after small solid rectangles.
            Node* shapes = Node::create();
            shapes->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 2, 2));
            DrawNode* dots = DrawNode::create();
            dots->drawDot({30, 50}, 4, Color4F(0, 1, 0, 1));
            shapes->addChild(dots);
            shapes->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 3, 1));
            EXPECT_EQ(callsFor(shapes), 1u);
        }
        EXPECT_EQ(callsFor(root), c.expected);
    }
}

// An opaque picture at full opacity is drawn without blending (nothing shows
// through it); faded, or with see-through texels, it blends as usual.
TEST_F(BatchingTest, OpaquePicturesAtFullOpacityCoverWithoutBlending) {
    Texture2D* opaque = solidTexture(4, 4, Color4B(0, 255, 0, 255));
    Texture2D* clear = solidTexture(4, 4, Color4B(0, 255, 0, 128));
    EXPECT_TRUE(opaque->isOpaque());
    EXPECT_FALSE(clear->isOpaque());
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 64, 64));
    struct Place {
        Texture2D* texture;
        float x;
        uint8_t opacity;
    };
    for (const Place& p : {Place{opaque, 0, 255}, Place{opaque, 10, 128}, Place{clear, 20, 255}}) {
        Sprite* s = Sprite::createWithTexture(p.texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(p.x, 0);
        s->setOpacity(p.opacity);
        root->addChild(s);
    }
    EXPECT_EQ(callsFor(root), 4u) << "background, unblended, blended, blended other texture";
    Image* image = renderToImage(root, 64, 64);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(at(image, 1, 1), Color4B(0, 255, 0, 255));
    EXPECT_TRUE(near(at(image, 11, 1), Color4B(127, 128, 0, 255), 3));
    EXPECT_TRUE(near(at(image, 21, 1), Color4B(127, 128, 0, 255), 3));
}

TEST_F(BatchingTest, SolidShapesShareTheWhiteTexel) {
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(255, 0, 0, 255), 10, 10));
    DrawNode* dots = DrawNode::create();
    dots->drawDot({30, 30}, 5, Color4F(0, 1, 0, 1));
    dots->drawSegment({0, 50}, {60, 50}, 2, Color4F(0, 0, 1, 1));
    root->addChild(dots);
    root->addChild(LayerColor::create(Color4B(0, 0, 255, 128), 5, 5));
    EXPECT_EQ(callsFor(root), 1u);
}

TEST_F(BatchingTest, DirectorFrameDrawsTheSceneIntoTheViewport) {
    // A 64 x 32 design area shown on the 128 x 128 screen: scale 2, bars above and below.
    Director& director = Director::instance();
    director.setDesignResolutionSize(64, 32, ResolutionPolicy::ShowAll);
    renderer_->setClearColor(Color4F(0, 0, 0, 1));
    Scene* scene = Scene::create();
    scene->setContentSize(Size(64, 32));
    LayerColor* background = LayerColor::create(Color4B(0, 0, 255, 255));
    EXPECT_EQ(background->getContentSize(), Size(64, 32)) << "a layer without a size covers the design area";
    EXPECT_EQ(LayerColor::create()->getContentSize(), Size(64, 32));
    scene->addChild(background);
    Texture2D* red = solidTexture(8, 8, Color4B(255, 0, 0, 255));
    for (int i = 0; i < 5; ++i) {
        Sprite* s = Sprite::createWithTexture(red);
        s->setAnchorPoint({0, 0});
        s->setPosition(static_cast<float>(i * 10), 0);
        scene->addChild(s);
    }
    director.runWithScene(scene);
    director.step();
    EXPECT_EQ(renderer_->getDrawCallsLastFrame(), 2) << "background, then all five sprites";

    std::vector<uint8_t> px(kScreenSize * kScreenSize * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, kScreenSize, kScreenSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    auto screen = [&](int x, int y) {
        const uint8_t* p = &px[(static_cast<size_t>(y) * kScreenSize + x) * 4];
        return Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(screen(64, 10), Color4B(0, 0, 0, 255)) << "bar below the design area";
    EXPECT_EQ(screen(64, 120), Color4B(0, 0, 0, 255)) << "bar above";
    EXPECT_EQ(screen(4, 34), Color4B(255, 0, 0, 255)) << "first sprite at the design origin, scaled";
    EXPECT_EQ(screen(14, 46), Color4B(255, 0, 0, 255));
    EXPECT_EQ(screen(17, 34), Color4B(0, 0, 255, 255)) << "between sprites: background";
    EXPECT_EQ(screen(100, 80), Color4B(0, 0, 255, 255));
}

}  // namespace
}  // namespace kiln::test
