// Frame time of the same moving, rotating sprites drawn by kiln's batching
// renderer and by SDL2's own SDL_Renderer (its GLES2 backend), in the same
// offscreen window and frame size, the same pictures, sizes, angles and
// order, both filtering linearly. Every frame reads one pixel back so the
// drawing is really done. The two sides take tries in turn, each pair of
// tries under the same load of the machine (which one goes first changes
// from pair to pair); the frame times printed are each side's median, the
// ratios the median over the pairs of SDL's time over kiln's. Two settings:
// tiny sprites, where the time is each renderer's own work per sprite (the
// last line, "kiln/sdl sprite ratio: X", is that ratio there), and 32 px
// sprites, where filling pixels adds in. kiln draws twice in each try: with
// the software rasteriser's shortcuts (as it does on the llvmpipe here; the
// ratio lines are this) and the plain way every GPU gets ("plain path").
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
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
constexpr int kWarmFrames = 10;
constexpr int kFrames = 60;
constexpr int kTries = 11;

// One way of measuring: sprites of this size, this many of them.
struct Setting {
    const char* name;
    int spriteSize;
    int count;
};
// Tiny sprites leave the software rasteriser next to nothing to do, so the
// time is what each renderer spends per sprite; 32 px ones add real filling.
constexpr Setting kCpuBound{"tiny sprites, CPU-bound", 2, 20000};
constexpr Setting kFilled{"32 px sprites", 32, 2000};

// A soft disc in one of a few colours, straight alpha.
std::vector<uint8_t> discPixels(int which, int size) {
    static const uint8_t colours[kTextures][3] = {{230, 80, 90}, {90, 200, 120}, {80, 120, 230}, {240, 200, 60}};
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = size > 2 ? std::hypot(x - c, y - c) / c : 0.5f;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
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

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// One side of the comparison: set up once, then frames of the setting's sprites.
class Side {
public:
    virtual ~Side() = default;
    // Milliseconds per frame over kFrames frames (after kWarmFrames unmeasured).
    double frameMs() {
        prepare();
        for (int f = 0; f < kWarmFrames; ++f) frame(f);
        auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f) frame(f);
        return seconds(start) * 1000.0 / kFrames;
    }

protected:
    // Before a run of frames (the side's GL context made current, say).
    virtual void prepare() {}
    // Frame `f`: every sprite moved, drawn, one pixel read back, shown.
    virtual void frame(int f) = 0;
};

class KilnSide : public Side {
public:
    KilnSide(kiln::SdlView& view, const Setting& setting) : view_(view) {
        using namespace kiln;
        view_.getContext().makeCurrent();
        renderer_ = std::make_unique<Renderer>();
        Director::instance().setFrameSize(Size(kFrameW, kFrameH));
        Director::instance().setDesignResolutionSize(kFrameW, kFrameH, ResolutionPolicy::ShowAll);
        for (int k = 0; k < kTextures; ++k) {
            Image image;
            std::vector<uint8_t> px = discPixels(k, setting.spriteSize);
            image.initWithRawData(px.data(), setting.spriteSize, setting.spriteSize);
            textures_.emplace_back(Texture2D::createWithImage(&image));
        }
        root_ = Node::create();
        for (int i = 0; i < setting.count; ++i) {
            Sprite* s = Sprite::createWithTexture(textures_[static_cast<size_t>(i) * kTextures / setting.count].get());
            root_->addChild(s);
            sprites_.push_back(s);
        }
        AutoreleasePool::instance().drain();
    }

    // The software rasteriser's shortcuts on (as on this driver) or the plain drawing.
    void setSoftwareTricks(bool on) {
        view_.getContext().makeCurrent();
        renderer_->setSoftwareTricks(on);
    }

private:
    void prepare() override {
        view_.getContext().makeCurrent();
        renderer_->forgetGlState();  // SDL's renderer draws in this context too
    }
    void frame(int f) override {
        for (size_t i = 0; i < sprites_.size(); ++i) {
            Pose p = pose(static_cast<int>(i), f);
            sprites_[i]->setPosition(p.x, p.y);
            sprites_[i]->setRotation(p.angle);
        }
        renderer_->beginFrame();
        root_->visit(renderer_.get(), kiln::AffineTransform::identity());
        renderer_->endFrame();
        uint8_t pixel[4];
        glReadPixels(kFrameW / 2, kFrameH / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        view_.present();
    }
    kiln::SdlView& view_;
    std::unique_ptr<kiln::Renderer> renderer_;
    std::vector<kiln::RefPtr<kiln::Texture2D>> textures_;
    kiln::RefPtr<kiln::Node> root_;
    std::vector<kiln::Sprite*> sprites_;
};

class SdlSide : public Side {
public:
    SdlSide(SDL_Window* window, const Setting& setting) : setting_(setting) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // The same filtering as kiln's textures (SDL's default would be nearest).
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) {
            std::fprintf(stderr, "SDL_CreateRenderer failed: %s\n", SDL_GetError());
            return;
        }
        for (int k = 0; k < kTextures; ++k) {
            std::vector<uint8_t> px = discPixels(k, setting.spriteSize);
            SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                               setting.spriteSize, setting.spriteSize);
            SDL_UpdateTexture(t, nullptr, px.data(), setting.spriteSize * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            textures_.push_back(t);
        }
    }
    ~SdlSide() override {
        for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
        if (renderer_) SDL_DestroyRenderer(renderer_);
    }
    bool ok() const { return renderer_ != nullptr; }
    const char* backend() const {
        static SDL_RendererInfo info;
        return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "none";
    }

private:
    void frame(int f) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const float size = static_cast<float>(setting_.spriteSize);
        for (int i = 0; i < setting_.count; ++i) {
            Pose p = pose(i, f);
            SDL_FRect dst{p.x - size * 0.5f, (kFrameH - p.y) - size * 0.5f, size, size};
            SDL_RenderCopyExF(renderer_, textures_[static_cast<size_t>(i) * kTextures / setting_.count], nullptr, &dst,
                              p.angle, nullptr, SDL_FLIP_NONE);
        }
        uint8_t pixel[4];
        SDL_Rect one{kFrameW / 2, kFrameH / 2, 1, 1};
        SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ABGR8888, pixel, 4);
        SDL_RenderPresent(renderer_);
    }
    Setting setting_;
    SDL_Renderer* renderer_ = nullptr;
    std::vector<SDL_Texture*> textures_;
};

struct Ratios {
    double tricks = 0;  // SDL's time over kiln's, with the shortcuts
    double plain = 0;   // and drawn the plain way
};

// kiln's speed over SDL's for one setting: tries of the three in turn (the
// order moving on from try to try), the median of each one's times and of
// the tries' ratios.
Ratios compare(kiln::SdlView& view, const Setting& setting) {
    KilnSide kiln(view, setting);
    SdlSide sdl(view.getContext().getWindow(), setting);
    if (!sdl.ok()) return {};
    std::vector<double> kilnMs, plainMs, sdlMs, ratios, plainRatios;
    for (int t = 0; t < kTries; ++t) {
        double k = 0, p = 0, s = 0;
        for (int turn = 0; turn < 3; ++turn) {
            switch ((t + turn) % 3) {
                case 0:
                    kiln.setSoftwareTricks(true);
                    k = kiln.frameMs();
                    break;
                case 1:
                    kiln.setSoftwareTricks(false);
                    p = kiln.frameMs();
                    break;
                default: s = sdl.frameMs(); break;
            }
        }
        kilnMs.push_back(k);
        plainMs.push_back(p);
        sdlMs.push_back(s);
        if (k > 0) ratios.push_back(s / k);
        if (p > 0) plainRatios.push_back(s / p);
    }
    std::printf("%s (%d of %dx%d, rotating, %d textures; SDL %s): kiln %.2f ms (plain path %.2f ms), sdl %.2f ms "
                "a frame (median of %d)\n",
                setting.name, setting.count, setting.spriteSize, setting.spriteSize, kTextures, sdl.backend(),
                median(kilnMs), median(plainMs), median(sdlMs), kTries);
    view.getContext().makeCurrent();
    kiln.setSoftwareTricks(true);
    return {median(ratios), median(plainRatios)};
}

// Profiling one side alone: "bench_sprites kiln" or "bench_sprites sdl" runs only
// that renderer's tries of the CPU-bound setting ("... kiln 32" for the 32 px one).
double oneSide(kiln::SdlView& view, const std::string& which, const Setting& setting) {
    std::vector<double> ms;
    if (which == "kiln") {
        KilnSide side(view, setting);
        for (int t = 0; t < kTries; ++t) ms.push_back(side.frameMs());
    } else {
        SdlSide side(view.getContext().getWindow(), setting);
        if (!side.ok()) return 0;
        for (int t = 0; t < kTries; ++t) ms.push_back(side.frameMs());
    }
    double m = median(ms);
    std::printf("%s (%d of %dx%d): %s alone %.2f ms a frame (median of %d)\n", setting.name, setting.count,
                setting.spriteSize, setting.spriteSize, which.c_str(), m, kTries);
    return m;
}

}  // namespace

int main(int argc, char** argv) {
    auto view = kiln::createHeadlessView(kFrameW, kFrameH);
    if (!view) {
        std::fprintf(stderr, "bench_sprites: no offscreen GL context\n");
        return 1;
    }
    std::printf("frame %dx%d, %d frames per try after %d unmeasured, each frame read back\n", kFrameW, kFrameH,
                kFrames, kWarmFrames);
    if (argc > 1) {
        std::string which = argv[1];
        if (which != "kiln" && which != "sdl") {
            std::fprintf(stderr, "usage: bench_sprites [kiln|sdl [32]]\n");
            return 2;
        }
        bool filledOnly = argc > 2 && std::string(argv[2]) == "32";
        return oneSide(*view, which, filledOnly ? kFilled : kCpuBound) > 0 ? 0 : 1;
    }
    Ratios filled = compare(*view, kFilled);
    Ratios cpu = compare(*view, kCpuBound);
    std::printf("kiln/sdl sprite ratio (32 px): %.2f (plain path %.2f)\n", filled.tricks, filled.plain);
    std::printf("kiln/sdl sprite ratio, plain path: %.2f\n", cpu.plain);
    // The CPU-bound ratio: how many times SDL_Renderer's frame time kiln's is.
    std::printf("kiln/sdl sprite ratio: %.2f\n", cpu.tricks);
    return 0;
}
