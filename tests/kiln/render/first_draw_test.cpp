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
        context_ = new gltest::GlTestContext();  // kept to the end of the process, like the driver
        ASSERT_TRUE(context_->open("first draw tests", 32, 32));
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
