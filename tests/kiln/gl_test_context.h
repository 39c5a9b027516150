#pragma once
// A real GLES2 context for the engine tests that draw: a hidden SDL window on
// the "offscreen" video driver (EGL on Mesa llvmpipe), made current, plus the
// few read-back helpers the drawing tests share. Header-only, because each
// module's test executable links only its own module.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "kiln/base/color.h"
#include "kiln/core/director.h"
#include "kiln/core/node.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "kiln/render/renderer.h"
#include "kiln/render/shader_cache.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"

namespace kiln::gltest {

class GlTestContext {
public:
    GlTestContext() = default;
    GlTestContext(const GlTestContext&) = delete;
    GlTestContext& operator=(const GlTestContext&) = delete;

    // Opens the window and its context and makes it current; false (with
    // SDL's reason on stderr) when the machine gives none.
    bool open(const char* name, int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
        // Mesa keeps a few allocations from its start-up for the life of the
        // process; they are the driver's, not ours.
        __lsan::ScopedDisabler driverStartUp;
#endif
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "%s: SDL video does not start: %s\n", name, SDL_GetError());
            return false;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
        window_ = SDL_CreateWindow(name, 0, 0, width, height, SDL_WINDOW_OPENGL);
        gl_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
        if (!gl_) {
            std::fprintf(stderr, "%s: no GLES2 context: %s\n", name, SDL_GetError());
            close();
            return false;
        }
        return true;
    }

    // Closes the context, the window and SDL.
    void close() {
#if defined(__SANITIZE_ADDRESS__)
        __lsan::ScopedDisabler driverShutDown;
#endif
        if (gl_) SDL_GL_DeleteContext(gl_);
        if (window_) SDL_DestroyWindow(window_);
        gl_ = nullptr;
        window_ = nullptr;
        SDL_Quit();
    }

    bool isOpen() const { return gl_ != nullptr; }
    SDL_Window* window() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext gl_ = nullptr;
};

// The first draw and read-back bring up the rest of the GL driver, whose
// bookkeeping lives as long as the process; the leak checker looks away
// meanwhile. Call it once, right after making the renderer.
inline void warmUpDriver(Renderer& renderer) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverStartUp;
#endif
    Vertex quad[4];
    quad[1].x = quad[3].x = quad[2].y = quad[3].y = 1;
    renderer.drawQuad(nullptr, nullptr, BlendFunc(), quad);
    renderer.flush();
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

// The context and a Renderer on it for the whole run of a test executable:
// made on first use, closed at exit after the caches let go of their
// textures. Null when there is no GL context (logged on stderr).
inline Renderer* sharedRenderer(const char* name, int width, int height) {
    struct Shared {
        GlTestContext gl;
        Renderer* renderer = nullptr;
        Shared(const char* name, int width, int height) {
            // Singletons the destructor uses are made first, so they outlive it.
            Director::instance();
            AutoreleasePool::instance();
            TextureCache::instance();
            SpriteFrameCache::instance();
            ShaderCache::instance();
            if (!gl.open(name, width, height)) return;
            renderer = new Renderer();
            warmUpDriver(*renderer);
        }
        ~Shared() {
            TextureCache::instance().removeAllTextures();
            SpriteFrameCache::instance().removeAllSpriteFrames();
            delete renderer;
            gl.close();
        }
    };
    static Shared shared(name, width, height);
    return shared.renderer;
}

// Draws `node` into a new w x h canvas cleared to `clear` and reads it back, rows top-first.
inline Image* drawToImage(Node* node, int w, int h, Color4F clear = Color4F(0, 0, 0, 0),
                          PixelFormat format = PixelFormat::RGBA8888) {
    RenderTexture* rt = RenderTexture::create(w, h, format);
    if (!rt) return nullptr;
    rt->beginWithClear(clear.r, clear.g, clear.b, clear.a);
    rt->drawNode(node);
    rt->end();
    return rt->createImage(true);
}

// The pixel at design (x, y), y up from the bottom, of a read-back image.
inline Color4B pixelAt(const Image* image, int x, int yUp) { return image->getPixel(x, image->getHeight() - 1 - yUp); }

inline std::string printable(Color4B c) {
    char text[64];
    std::snprintf(text, sizeof text, "(%d, %d, %d, %d)", c.r, c.g, c.b, c.a);
    return text;
}

// Every channel within `tolerance` of the expected one.
inline ::testing::AssertionResult colorNear(Color4B actual, Color4B expected, int tolerance) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b) ||
        off(actual.a, expected.a))
        return ::testing::AssertionFailure() << printable(actual) << " is not " << printable(expected);
    return ::testing::AssertionSuccess();
}

}  // namespace kiln::gltest
