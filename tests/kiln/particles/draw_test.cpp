// Drawing for real: an offscreen GLES2 context (made for this suite only, so
// the other particle tests run without one), particle systems rendered into a
// canvas and read back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kiln/core/director.h"
#include "kiln/gl_test_context.h"
#include "kiln/particles/particle_system.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/render/texture_cache.h"

using namespace kiln;

namespace {

std::string fixtures() {
    std::string here = __FILE__;
    return here.substr(0, here.find_last_of('/')) + "/fixtures/";
}

::testing::AssertionResult near(Color4B a, Color4B e, int tol) {
    auto off = [tol](int x, int y) { return x - y > tol || y - x > tol; };
    if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b) || off(a.a, e.a))
        return ::testing::AssertionFailure() << "(" << int(a.r) << ", " << int(a.g) << ", " << int(a.b) << ", "
                                             << int(a.a) << ") is not (" << int(e.r) << ", " << int(e.g) << ", "
                                             << int(e.b) << ", " << int(e.a) << ")";
    return ::testing::AssertionSuccess();
}

// One particle of `size` points at the node's origin, constant colour, no motion.
void makeStill(ParticleSystem* s, float size, Color4F colour) {
    s->setPositionType(PositionType::Grouped);
    s->setTotalParticles(1);
    s->setEmissionRate(8);
    s->setDuration(-1);
    s->setLife(100);
    s->setLifeVar(0);
    s->setSpeed(0);
    s->setSpeedVar(0);
    s->setAngleVar(0);
    s->setGravity({});
    s->setPosVar({});
    s->setStartSize(size);
    s->setStartSizeVar(0);
    s->setEndSize(ParticleConfig::kSizeSameAsStart);
    s->setStartSpin(0);
    s->setEndSpin(0);
    s->setStartSpinVar(0);
    s->setEndSpinVar(0);
    s->setStartColor(colour);
    s->setEndColor(colour);
    s->setStartColorVar({0, 0, 0, 0});
    s->setEndColorVar({0, 0, 0, 0});
    s->resetSystem();
    s->update(0.125f);
}

}  // namespace

class ParticleDraw : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Director::instance();
        TextureCache::instance();
        if (!context_) {  // made once per process (see TearDownTestSuite)
            context_ = new gltest::GlTestContext();
            ASSERT_TRUE(context_->open("particle tests", 64, 64));
        }
        renderer_ = new Renderer();
    }
    static void TearDownTestSuite() {
        AutoreleasePool::instance().drain();
        TextureCache::instance().removeAllTextures();
        // Without a renderer the other suites run as if there were no GL. The
        // context and window stay to the end of the process: unloading the GL
        // driver would leave its allocations behind as leaks of an unknown module.
        delete renderer_;
        renderer_ = nullptr;
    }
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // Draws `node` into a 64 x 64 canvas cleared transparent; the pixel at (x, y), y up.
    static Image* render(Node* node) {
        RenderTexture* rt = RenderTexture::create(64, 64);
        if (!rt) return nullptr;
        rt->beginWithClear(0, 0, 0, 0);
        rt->drawNode(node);
        rt->end();
        return rt->createImage(true);
    }
    static Color4B at(const Image* image, int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); }

    static inline gltest::GlTestContext* context_ = nullptr;
    static inline Renderer* renderer_ = nullptr;
};

// The inline 2x2 picture (red, green / blue, white at alpha 128) on one 32-point
// particle at (32, 32): the right way up, premultiplied, blended onto nothing.
TEST_F(ParticleDraw, InlinePictureIsDrawnTheRightWayUp) {
    ParticleSystem* system = ParticleSystem::create(fixtures() + "embedded.plist");
    ASSERT_TRUE(system->isLoaded());
    ASSERT_NE(system->getTexture(), nullptr);
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 2);
    makeStill(system, 32, {1, 1, 1, 1});
    system->setPosition(32, 32);
    ASSERT_EQ(system->getParticleCount(), 1);
    Image* image = render(system);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(near(at(image, 24, 40), Color4B(255, 0, 0, 255), 16));
    EXPECT_TRUE(near(at(image, 40, 40), Color4B(0, 255, 0, 255), 16));
    EXPECT_TRUE(near(at(image, 24, 24), Color4B(0, 0, 255, 255), 16));
    EXPECT_TRUE(near(at(image, 40, 24), Color4B(128, 128, 128, 128), 16));
    EXPECT_TRUE(near(at(image, 8, 8), Color4B(0, 0, 0, 0), 0));    // outside the quad
    EXPECT_TRUE(near(at(image, 56, 56), Color4B(0, 0, 0, 0), 0));
}

// No picture at all: plain white squares tinted by the particle colour.
TEST_F(ParticleDraw, MissingPictureDrawsWhiteSquares) {
    ParticleSystem* system = ParticleSystem::createWithConfig(ParticleConfig());
    ASSERT_NE(system->getTexture(), nullptr);
    makeStill(system, 20, {0, 0, 1, 0.5f});
    system->setPosition(32, 32);
    Image* image = render(system);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(near(at(image, 32, 32), Color4B(0, 0, 128, 128), 2));
    EXPECT_TRUE(near(at(image, 24, 24), Color4B(0, 0, 128, 128), 2));
    EXPECT_TRUE(near(at(image, 45, 32), Color4B(0, 0, 0, 0), 0));
}

// Each burst of an effect with an inline picture takes the texture the first
// one made: nothing decoded or uploaded again, even once the first is gone.
TEST_F(ParticleDraw, InlinePictureIsDecodedOnceForEveryBurst) {
    RefPtr<ParticleSystem> first = ParticleSystem::create(fixtures() + "embedded.plist");
    ASSERT_NE(first->getTexture(), nullptr);
    RefPtr<Texture2D> made = first->getTexture();
    first.reset();
    AutoreleasePool::instance().drain();
    uint64_t uploads = renderCounts().pictureUploads;
    RefPtr<ParticleSystem> again = ParticleSystem::create(fixtures() + "embedded.plist");
    EXPECT_FALSE(again->getTextureSource().image) << "decoded again";
    EXPECT_EQ(again->getTexture(), made.get());
    EXPECT_EQ(renderCounts().pictureUploads, uploads);
}
