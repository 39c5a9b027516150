#include "render_fixture.h"

#include <cstdlib>
#include <functional>

#include "kiln/gl_test_context.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"

namespace kiln::test {

Renderer& sharedRenderer() {
    Renderer* renderer = gltest::sharedRenderer("render tests", kScreenSize, kScreenSize);
    // The caller gets a reference, so there is nothing to return without a context; stopping the
    // run beats failing every test in turn.
    if (!renderer) std::abort();
    return *renderer;
}

Image* solidImage(int w, int h, Color4B color) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = color.r;
        px[i + 1] = color.g;
        px[i + 2] = color.b;
        px[i + 3] = color.a;
    }
    auto* image = makeAutoreleased<Image>();
    image->initWithRawData(px.data(), w, h);
    return image;
}

Texture2D* solidTexture(int w, int h, Color4B color) { return Texture2D::createWithImage(solidImage(w, h, color)); }

Texture2D* patternTexture(int w, int h, const std::function<Color4B(int x, int y)>& colourAt) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Color4B c = colourAt(x, y);
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    Image image;
    image.initWithRawData(px.data(), w, h);
    return Texture2D::createWithImage(&image);
}

Texture2D* quadrantTexture(int size) {
    Texture2D* t = patternTexture(size, size, [size](int x, int y) {
        // y counts down from the top row: for size 8, rows 4 to 7 are the bottom half.
        bool right = x >= size / 2, bottom = y >= size / 2;
        return !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                       : (right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
    });
    t->setAliasTexParameters();
    return t;
}

int minFilterOf(const Texture2D* texture) {
    GLint filter = 0;
    glBindTexture(GL_TEXTURE_2D, texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

Image* renderToImage(Node* node, int w, int h, Color4F clear, PixelFormat format) {
    return gltest::drawToImage(node, w, h, clear, format);
}

Color4B at(const Image* image, int x, int yUp) { return gltest::pixelAt(image, x, yUp); }

std::string printable(Color4B c) { return gltest::printable(c); }

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    return gltest::colorNear(actual, expected, tolerance);
}

void RenderTest::SetUp() {
    renderer_ = &sharedRenderer();
    Director& director = Director::instance();
    director.reset();
    director.setDesignResolutionSize(kScreenSize, kScreenSize, ResolutionPolicy::ShowAll);
    // Frame and design size are equal, so one point is one pixel on screen.
    director.setFrameSize(Size(kScreenSize, kScreenSize));
    renderer_->attachToDirector();
    // Started last, so lines logged by the set-up above do not reach log_.
    capture_.emplace(log_);
}

void RenderTest::TearDown() {
    // Ended first, so messages from the clean-up stay out of log_.
    capture_.reset();
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    // A canvas begun but not ended would send the next test's drawing to the wrong target.
    EXPECT_EQ(renderer_->getTargetDepth(), 0) << "a render target was left open";
}

bool RenderTest::logged(const std::string& fragment) const { return kiln_test::anyLineHas(log_, {fragment}); }

}  // namespace kiln::test
