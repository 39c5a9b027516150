// The renderer takes the software rasteriser's shortcuts only on one, and
// every other GPU gets the plain drawing: both must give the same pixels.
// Each path is forced here in turn, whatever driver the tests run on.
#include <string>
#include <vector>

#include "kiln/render/gl.h"
#include "kiln/render/layer_color.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/shader_program.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

class DriverPathsTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        wasOn_ = renderer_->softwareTricks();
    }
    void TearDown() override {
        renderer_->setSoftwareTricks(wasOn_);
        RenderTest::TearDown();
    }
    bool wasOn_ = false;
};

TEST(DriverNames, OnlyRasterisersOnTheCpuAreSoftware) {
    struct Case {
        const char* glRenderer;
        bool software;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Google SwiftShader", true},
        {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
        {"Mali-G78", false},
        {"Adreno (TM) 640", false},
        {"PowerVR Rogue GE8320", false},
        {"Apple GPU", false},
        {"ANGLE (Intel, Intel(R) UHD Graphics 630 Direct3D11 vs_5_0 ps_5_0, D3D11)", false},
        {"WebKit WebGL", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Renderer::isSoftwareRasteriser(c.glRenderer), c.software) << c.glRenderer;
}

TEST_F(DriverPathsTest, TheDriverHereIsAskedItsName) {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(wasOn_, Renderer::isSoftwareRasteriser(name)) << name;
}

// A screenful of what the game draws: a background, large pictures laid
// texel on pixel and off it, white and tinted, opaque and see-through, and
// specks of a few pixels turned, scaled, faded and blended two ways.
Node* mixedScene(Texture2D* picture, Texture2D* opaque, Texture2D* speck) {
    Node* root = Node::create();
    root->addChild(LayerColor::create(Color4B(30, 30, 60, 255), 128, 128));
    const struct {
        Texture2D* texture;
        Vec2 at;
        Color3B tint;
        uint8_t opacity;
    } large[] = {
        {picture, {0, 0}, Color3B::white(), 255},    {picture, {60.5f, 2.25f}, Color3B::white(), 255},
        {opaque, {10, 60}, Color3B::white(), 255},   {opaque, {70, 62}, Color3B(250, 180, 90), 255},
        {picture, {30, 40}, Color3B::white(), 160},
    };
    for (const auto& l : large) {
        Sprite* s = Sprite::createWithTexture(l.texture);
        s->setAnchorPoint({0, 0});
        s->setPosition(l.at);
        s->setColor(l.tint);
        s->setOpacity(l.opacity);
        root->addChild(s);
    }
    uint32_t seed = 99;
    auto next = [&seed](float from, float to) {
        seed = seed * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < 200; ++i) {
        Sprite* s = Sprite::createWithTexture(speck);
        s->setPosition(next(2, 126), next(2, 126));
        s->setRotation(next(0, 360));
        s->setScale(next(0.3f, 1.0f));
        if (i % 4 == 1) s->setColor(Color3B(255, 160, 40));
        if (i % 6 == 2) s->setOpacity(150);
        if (i % 9 == 5) s->setBlendFunc(BlendFunc::additive());
        root->addChild(s);
    }
    return root;
}

TEST_F(DriverPathsTest, BothPathsDrawTheSamePixels) {
    Texture2D* picture = patternTexture(64, 64, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 4), static_cast<uint8_t>((x * y) % 256),
                       static_cast<uint8_t>(x % 3 ? 255 : 140));
    });
    Texture2D* opaque = patternTexture(64, 64, [](int x, int y) {
        return (x / 4 + y / 4) % 2 ? Color4B(200, 40, 40, 255) : Color4B(40, 40, 200, 255);
    });
    Texture2D* speck = patternTexture(4, 4, [](int x, int y) {
        return Color4B(static_cast<uint8_t>(60 * x), 200, static_cast<uint8_t>(60 * y), static_cast<uint8_t>(100 + 40 * x));
    });
    ASSERT_TRUE(opaque->isOpaque());
    Image* drawn[2] = {nullptr, nullptr};
    for (bool tricks : {true, false}) {
        renderer_->setSoftwareTricks(tricks);
        drawn[tricks ? 0 : 1] = renderToImage(mixedScene(picture, opaque, speck), 128, 128);
        ASSERT_NE(drawn[tricks ? 0 : 1], nullptr);
    }
    int differing = 0;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (!near(at(drawn[0], x, y), at(drawn[1], x, y), 1)) ++differing;
    // A speck's pixel whose centre lies within the driver's rounding of a
    // corner (1/256 pixel) of its edge may fall to either side: a handful.
    EXPECT_LE(differing, 128 * 128 / 200) << differing << " pixels differ";
}

TEST_F(DriverPathsTest, ThePlainPathTakesNoShortcut) {
    ShaderCache& shaders = ShaderCache::instance();
    ASSERT_NE(shaders.getSingleTriangleQuadProgram(), nullptr);
    ASSERT_NE(shaders.getPlainPictureProgram(), nullptr);
    Texture2D* picture = patternTexture(64, 64, [](int x, int) { return x % 2 ? Color4B(255, 0, 0, 200) : Color4B(0, 0, 255, 200); });
    struct Case {
        const char* name;
        bool tricks;
        float scale;  // 1/16: a speck of 4 x 4 pixels; 1: texel on pixel
        ShaderProgram* expectedProgram;
        GLint expectedFilter;  // what GL has for the picture after the drawing
    };
    const Case cases[] = {
        {"software, speck", true, 1.0f / 16, shaders.getSingleTriangleQuadProgram(), GL_LINEAR},
        {"software, texel on pixel", true, 1, shaders.getPlainPictureProgram(), GL_NEAREST},
        {"plain, speck", false, 1.0f / 16, shaders.getDefaultProgram(), GL_LINEAR},
        {"plain, texel on pixel", false, 1, shaders.getDefaultProgram(), GL_LINEAR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer_->setSoftwareTricks(c.tricks);
        picture->setAntiAliasTexParameters();
        Sprite* s = Sprite::createWithTexture(picture);
        s->setAnchorPoint({0, 0});
        s->setPosition(2, 2);
        s->setScale(c.scale);
        ASSERT_NE(renderToImage(s, 70, 70), nullptr);
        EXPECT_EQ(ShaderProgram::boundProgram(), c.expectedProgram->getProgram());
        EXPECT_EQ(minFilterOf(picture), c.expectedFilter);
    }
}

// A game's own program in the default's place turns the shortcuts off:
// it may sample other than at the pixel's centre.
TEST_F(DriverPathsTest, AnotherDefaultProgramTakesNoShortcut) {
    renderer_->setSoftwareTricks(true);
    ShaderCache& shaders = ShaderCache::instance();
    ShaderProgram* own = ShaderProgram::createWithSources(ShaderCache::builtinVertexSource(),
                                                          ShaderCache::builtinFragmentSource(), "game's own");
    ASSERT_NE(own, nullptr);
    shaders.addProgram(ShaderCache::kDefaultName, own);
    Texture2D* picture = patternTexture(64, 64, [](int x, int) { return x % 2 ? Color4B(255, 0, 0, 255) : Color4B(0, 0, 255, 255); });
    for (float scale : {1.0f, 1.0f / 16}) {
        SCOPED_TRACE(scale);
        Sprite* s = Sprite::createWithTexture(picture);
        s->setAnchorPoint({0, 0});
        s->setPosition(2, 2);
        s->setScale(scale);
        ASSERT_NE(renderToImage(s, 70, 70), nullptr);
        EXPECT_EQ(ShaderProgram::boundProgram(), own->getProgram());
        EXPECT_EQ(minFilterOf(picture), GL_LINEAR);
    }
    shaders.removeProgram(ShaderCache::kDefaultName);
}

// Without blending is blending off, not a factor pair that reads the target.
TEST_F(DriverPathsTest, AnOpaquePictureIsDrawnWithBlendingOff) {
    Texture2D* opaque = solidTexture(8, 8, Color4B(0, 200, 0, 255));
    Texture2D* clear = solidTexture(8, 8, Color4B(0, 200, 0, 100));
    for (bool tricks : {true, false}) {
        SCOPED_TRACE(tricks ? "software" : "plain");
        renderer_->setSoftwareTricks(tricks);
        for (Texture2D* texture : {opaque, clear}) {
            Image* image = renderToImage(Sprite::createWithTexture(texture), 16, 16, Color4F(1, 0, 0, 1));
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, texture == clear);
        }
    }
}

// The same program over several flushes and targets is bound once.
TEST_F(DriverPathsTest, TheBoundProgramIsNotBoundAgain) {
    renderer_->setSoftwareTricks(false);
    Texture2D* a = solidTexture(8, 8, Color4B(200, 0, 0, 128));
    Texture2D* b = solidTexture(8, 8, Color4B(0, 0, 200, 128));
    ASSERT_NE(renderToImage(Sprite::createWithTexture(a), 16, 16), nullptr);
    RenderCounts before = renderCounts();
    for (int size : {16, 32, 16}) {
        Node* root = Node::create();
        root->addChild(Sprite::createWithTexture(a));
        root->addChild(Sprite::createWithTexture(b));
        ASSERT_NE(renderToImage(root, size, size), nullptr);
    }
    RenderCounts d = renderCounts() - before;
    EXPECT_EQ(d.drawCalls, 6u);
    EXPECT_EQ(d.programBinds, 0u);
}

}  // namespace
}  // namespace kiln::test
