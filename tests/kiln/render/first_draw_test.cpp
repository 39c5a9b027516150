// A renderer that has drawn nothing yet (no warm-up, as in a run that never
// draws the screen): whatever its first draw leaves GL's blend state at, the
// draws after it blend as they say.
#include "kiln/gl_test_context.h"
#include "kiln/render/blend_func.h"
#include "kiln/render/gl.h"
#include "kiln/render/sprite.h"
#include "render_fixture.h"

namespace kiln::test {
namespace {

class FirstDrawTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Director::instance();
        AutoreleasePool::instance();
        TextureCache::instance();
        ShaderCache::instance();
        // Run with the other render tests, their context is current and the
        // caches hold its programs and textures: let go of them while it still
        // is, so that nothing made on it is used on this suite's own context.
        TextureCache::instance().removeAllTextures();
        ShaderCache::instance().removeAllPrograms();
        previousWindow_ = SDL_GL_GetCurrentWindow();
        previousContext_ = SDL_GL_GetCurrentContext();
        context_ = new gltest::GlTestContext();  // kept to the end of the process, like the driver
        ASSERT_TRUE(context_->open("first draw tests", 32, 32));
    }
    static void TearDownTestSuite() {
        // Each renderer here dropped the programs of this context as it went;
        // the suites after this one draw on theirs again.
        if (previousContext_) SDL_GL_MakeCurrent(previousWindow_, previousContext_);
    }
    void TearDown() override {
        AutoreleasePool::instance().drain();
        TextureCache::instance().removeAllTextures();
    }
    static Sprite* fullSprite(Color4B straight, BlendFunc blend) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(32, 32, straight));
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setBlendFunc(blend);
        return sprite;
    }
    static inline gltest::GlTestContext* context_ = nullptr;
    static inline SDL_Window* previousWindow_ = nullptr;
    static inline SDL_GLContext previousContext_ = nullptr;
};

TEST_F(FirstDrawTest, ABlendedDrawAfterAnUnblendedFirstOneBlends) {
    for (bool shortcuts : {true, false}) {  // the software rasteriser's drawing and every other GPU's
        SCOPED_TRACE(shortcuts ? "software rasteriser's shortcuts" : "plain drawing");
        // GL's blend state as a new context has it, whatever an earlier renderer left.
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ZERO);
        Renderer* renderer = new Renderer();
        renderer->setSoftwareTricks(shortcuts);
        Node* root = Node::create();
        root->addChild(fullSprite(Color4B(255, 0, 0, 255), BlendFunc::disabled()));  // the renderer's first draw
        root->addChild(fullSprite(Color4B(0, 0, 255, 128), BlendFunc()));             // half blue over it
        Image* image = renderToImage(root, 32, 32);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(near(at(image, 16, 16), Color4B(127, 0, 128, 255), 3)) << printable(at(image, 16, 16));
        delete renderer;
    }
}

}  // namespace
}  // namespace kiln::test
