// How many moving, rotating sprites each renderer draws at 60 frames a second
// on the same offscreen context and frame size: kiln's batching renderer and
// SDL2's own SDL_Renderer (its GLES2 backend). Every frame reads one pixel
// back so the GPU work is really done. Both filter linearly, blend the same
// sprite pictures in the same order. The last line is the ratio.
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "kiln/core/director.h"
#include "kiln/core/node.h"
#include "kiln/platform/headless_view.h"
#include "kiln/render/gl.h"
#include "kiln/render/image.h"
#include "kiln/render/renderer.h"
#include "kiln/render/sprite.h"
#include "kiln/render/texture2d.h"

namespace {

constexpr int kFrameW = 640, kFrameH = 960;
constexpr int kTextures = 4;
constexpr int kSpriteSize = 32;
constexpr int kFrames = 60;

// A soft disc in one of a few colours, straight alpha.
std::vector<uint8_t> discPixels(int which) {
    static const uint8_t colours[kTextures][3] = {{230, 80, 90}, {90, 200, 120}, {80, 120, 230}, {240, 200, 60}};
    std::vector<uint8_t> px(kSpriteSize * kSpriteSize * 4);
    float c = (kSpriteSize - 1) * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            float d = std::hypot(x - c, y - c) / c;
            uint8_t* p = &px[(y * kSpriteSize + x) * 4];
            p[0] = colours[which][0];
            p[1] = colours[which][1];
            p[2] = colours[which][2];
            p[3] = static_cast<uint8_t>(d >= 1 ? 0 : d > 0.8f ? (1 - d) * 5 * 255 : 255);
        }
    return px;
}

// Where sprite i is in frame f, and its angle (degrees clockwise).
struct Pose {
    float x, y, angle;
};
Pose pose(int i, int f) {
    float t = static_cast<float>(f) / 60.0f;
    float phase = static_cast<float>(i) * 0.618f;
    float x = kFrameW * 0.5f + std::cos(phase * 3 + t) * (kFrameW * 0.45f) * std::sin(phase + t * 0.5f);
    float y = kFrameH * 0.5f + std::sin(phase * 5 + t * 1.3f) * (kFrameH * 0.45f);
    return {x, y, std::fmod(phase * 57.0f + t * 90.0f, 360.0f)};
}

// Seconds for kFrames frames of n sprites.
using FrameRun = std::function<double(int n)>;

// The largest n whose 60 frames take at most one second.
int largestSmoothCount(const FrameRun& run) {
    int good = 0, bad = 0;
    for (int n = 256;; n *= 2) {
        if (run(n) <= 1.0) good = n;
        else {
            bad = n;
            break;
        }
        if (n > (1 << 22)) return n;
    }
    while (bad - good > std::max(16, good / 50)) {
        int mid = good + (bad - good) / 2;
        if (run(mid) <= 1.0) good = mid;
        else bad = mid;
    }
    return good;
}

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

int benchKiln(kiln::SdlView& view) {
    using namespace kiln;
    view.getContext().makeCurrent();
    Renderer renderer;
    Director::instance().setFrameSize(Size(kFrameW, kFrameH));
    Director::instance().setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::ShowAll);
    std::vector<RefPtr<Texture2D>> textures;
    for (int k = 0; k < kTextures; ++k) {
        Image image;
        std::vector<uint8_t> px = discPixels(k);
        image.initWithRawData(px.data(), kSpriteSize, kSpriteSize);
        textures.emplace_back(Texture2D::createWithImage(&image));
    }
    auto run = [&](int n) {
        RefPtr<Node> root(Node::create());
        std::vector<Sprite*> sprites;
        for (int i = 0; i < n; ++i) {
            Sprite* s = Sprite::createWithTexture(textures[static_cast<size_t>(i) * kTextures / n].get());
            root->addChild(s);
            sprites.push_back(s);
        }
        AutoreleasePool::instance().drain();
        auto start = std::chrono::steady_clock::now();
        uint8_t pixel[4];
        for (int f = 0; f < kFrames; ++f) {
            for (int i = 0; i < n; ++i) {
                Pose p = pose(i, f);
                sprites[i]->setPosition(p.x, p.y);
                sprites[i]->setRotation(p.angle);
            }
            renderer.beginFrame();
            root->visit(&renderer, AffineTransform::identity());
            renderer.endFrame();
            glReadPixels(kFrameW / 2, kFrameH / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            view.present();
        }
        return seconds(start);
    };
    return largestSmoothCount(run);
}

int benchSdl(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // The same filtering as kiln's textures (SDL's default would be nearest).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
        std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
        return 0;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    std::printf("SDL renderer backend: %s\n", info.name);
    std::vector<SDL_Texture*> textures;
    for (int k = 0; k < kTextures; ++k) {
        std::vector<uint8_t> px = discPixels(k);
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kSpriteSize,
                                           kSpriteSize);
        SDL_UpdateTexture(t, nullptr, px.data(), kSpriteSize * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures.push_back(t);
    }
    auto run = [&](int n) {
        auto start = std::chrono::steady_clock::now();
        uint8_t pixel[4];
        SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
        for (int f = 0; f < kFrames; ++f) {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (int i = 0; i < n; ++i) {
                Pose p = pose(i, f);
                SDL_FRect dst{p.x - kSpriteSize * 0.5f, (kFrameH - p.y) - kSpriteSize * 0.5f, kSpriteSize, kSpriteSize};
                SDL_RenderCopyExF(renderer, textures[static_cast<size_t>(i) * kTextures / n], nullptr, &dst, p.angle,
                                  nullptr, SDL_FLIP_NONE);
            }
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
            SDL_RenderPresent(renderer);
        }
        return seconds(start);
    };
    int n = largestSmoothCount(run);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    return n;
}

}  // namespace

int main() {
    auto view = kiln::createHeadlessView(kFrameW, kFrameH);
    if (!view) {
        std::fprintf(stderr, "bench_sprites: no offscreen GL context\n");
        return 1;
    }
    std::printf("frame %dx%d, %d textures of %dx%d, %d frames per try\n", kFrameW, kFrameH, kTextures, kSpriteSize,
                kSpriteSize, kFrames);
    int kilnCount = benchKiln(*view);
    std::printf("kiln: %d sprites at 60 frames per second\n", kilnCount);
    int sdlCount = benchSdl(view->getContext().getWindow());
    std::printf("sdl: %d sprites at 60 frames per second\n", sdlCount);
    std::printf("kiln/sdl sprite ratio: %.2f\n", sdlCount > 0 ? static_cast<double>(kilnCount) / sdlCount : 0.0);
    return 0;
}
