#include "render_fixture.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "kiln/render/gl.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"

namespace kiln::test {

namespace {

struct Context {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    Renderer* renderer = nullptr;

    Context() {
        // Singletons used in the destructor must outlive this one.
        Director::instance();
        AutoreleasePool::instance();
        TextureCache::instance();
        SpriteFrameCache::instance();
        ShaderCache::instance();
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a few allocations from its start-up for the life of the process.
        __lsan::ScopedDisabler driverStartUp;
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "render tests: SDL_Init failed: %s\n", SDL_GetError());
            std::abort();
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window = SDL_CreateWindow("render tests", 0, 0, kScreenSize, kScreenSize, SDL_WINDOW_OPENGL);
        gl = window ? SDL_GL_CreateContext(window) : nullptr;
        if (!gl) {
            std::fprintf(stderr, "render tests: no GLES2 context: %s\n", SDL_GetError());
            std::abort();
        }
        renderer = new Renderer();
#if defined(__SANITIZE_ADDRESS__)
        // The first draw brings up the rest of the driver (still inside the
        // ScopedDisabler above); its bookkeeping is the driver's too.
        Vertex quad[4];
        quad[1].x = quad[3].x = quad[2].y = quad[3].y = 1;
        renderer->drawQuad(nullptr, nullptr, BlendFunc(), quad);
        renderer->flush();
        uint8_t pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#endif
    }
    ~Context() {
        TextureCache::instance().removeAllTextures();
        SpriteFrameCache::instance().removeAllSpriteFrames();
        delete renderer;
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler driverShutDown;
#endif
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

Context& context() {
    static Context c;
    return c;
}

}  // namespace

Renderer& sharedRenderer() { return *context().renderer; }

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

Texture2D* quadrantTexture(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            bool right = x >= size / 2, bottom = y >= size / 2;
            Color4B c = !bottom ? (right ? Color4B(0, 255, 0, 255) : Color4B(255, 0, 0, 255))
                                : (right ? Color4B(255, 255, 255, 255) : Color4B(0, 0, 255, 255));
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    Image image;
    image.initWithRawData(px.data(), size, size);
    Texture2D* t = Texture2D::createWithImage(&image);
    t->setAliasTexParameters();
    return t;
}

Image* renderToImage(Node* node, int w, int h, Color4F clear, PixelFormat format) {
    RenderTexture* rt = RenderTexture::create(w, h, format);
    if (!rt) return nullptr;
    rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    rt->drawNode(node);
    rt->end();
    return rt->createImage(true);
}

Color4B at(const Image* image, int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); }

std::string printable(Color4B c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return buf;
}

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << printable(actual) << " is not " << printable(expected);
    return ::testing::AssertionSuccess();
}

void RenderTest::SetUp() {
    renderer_ = &sharedRenderer();
    Director& director = Director::instance();
    director.reset();
    director.setDesignResolutionSize(kScreenSize, kScreenSize, ResolutionPolicy::ShowAll);
    director.setFrameSize(Size(kScreenSize, kScreenSize));
    renderer_->attachToDirector();
    setLogToStderr(false);
    setLogSink([this](LogLevel level, const std::string& line) {
        if (level >= LogLevel::Warning) log_.push_back(line);
    });
}

void RenderTest::TearDown() {
    setLogSink(nullptr);
    setLogToStderr(true);
    Director::instance().reset();
    AutoreleasePool::instance().drain();
    TextureCache::instance().removeAllTextures();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    EXPECT_EQ(renderer_->getTargetDepth(), 0) << "a render target was left open";
}

bool RenderTest::logged(const std::string& fragment) const {
    for (const std::string& line : log_)
        if (line.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace kiln::test
