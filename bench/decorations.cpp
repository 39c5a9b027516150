// A cake with 300 decoration pieces on it, drawn frame after frame as the
// decorating screen draws them: the screen's backdrop, the cake, then the
// pieces (handles hidden, as 2 s after the last touch), one of them dragged
// round the cake. Two such cakes, drawn in turn, frame about: the pieces
// drawn from their shared atlas page, as the game draws them, and each from
// its own picture, as before the atlas. Each frame is timed whole (drawn,
// finished by reading one pixel back, shown). Prints, for each way,
// "decorations: 300 pieces, <way>: frame ms median A p99 B max C, draw calls D".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Component/DecorationAtlas.h"
#include "Component/Decorative.h"
#include "Component/DecorativeManager.h"
#include "Windows/DecorNames.h"
#include "kiln/base/ref.h"
#include "kiln/core/director.h"
#include "kiln/files/file_utils.h"
#include "kiln/platform/headless_view.h"
#include "kiln/render/gl.h"
#include "kiln/render/render_counters.h"
#include "kiln/render/renderer.h"
#include "kiln/ui/image_view.h"

namespace {

constexpr int kPieces = 300;
constexpr int kWarmFrames = 30;
constexpr int kFrames = 600;
const char* const kBackdrop = "UI/dt_zhuangshi/bg_10.jpg";
const char* const kCake = "UI/dt_dangaopeizhuangshi/dangao_01_01.png";

std::string assetRoot() {
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/bench/")) + "/Resources";
}

class CakeScreen {
public:
    explicit CakeScreen(bool fromAtlas) {
        root_ = kiln::Node::create();
        kiln::ui::ImageView* backdrop = kiln::ui::ImageView::create(kBackdrop);
        backdrop->setPosition(kiln::Vec2(320, 480));
        root_->addChild(backdrop);
        cake_ = kiln::ui::ImageView::create(kCake);
        cake_->setPosition(kiln::Vec2(320, 520));
        root_->addChild(cake_);
        // Every kind and number of piece in turn, spread over the cake, turned and scaled every way.
        const EDECORATIVE_TYPE kinds[] = {EDECORATIVE_CREAM, EDECORATIVE_FRUIT, EDECORATIVE_ORNAMENT};
        const int counts[] = {7, 6, 7};
        kiln::Size cake = cake_->getContentSize();
        for (int i = 0; i < kPieces; ++i) {
            int k = i % 3;
            std::string picture = DecorNames::pieceImage(kinds[k], 1 + (i / 3) % counts[k]);
            Decorative* piece = Decorative::create(picture, kinds[k], *DecorativeManager::getInstance());
            if (!piece) continue;
            if (!fromAtlas) {
                piece->getImgDec()->loadTexture(picture, kiln::ui::TextureResType::LOCAL);
                piece->getImgChange()->loadTexture(Decorative::kHandleIdle, kiln::ui::TextureResType::LOCAL);
                piece->getImgChangeTouch()->loadTexture(Decorative::kHandleHeld, kiln::ui::TextureResType::LOCAL);
            }
            float a = i * 2.399f, r = std::sqrt((i + 0.5f) / kPieces);
            piece->setPosition(kiln::Vec2(cake.width * (0.5f + 0.45f * r * std::cos(a)),
                                          cake.height * (0.5f + 0.45f * r * std::sin(a))));
            piece->setRotation(static_cast<float>((i * 37) % 360));
            piece->setScale(0.4f + 0.1f * static_cast<float>(i % 7));
            cake_->addChild(piece);
            pieces_.push_back(piece);
        }
        DecorativeManager::getInstance()->hideAllDecChange();
        kiln::AutoreleasePool::instance().drain();
    }
    ~CakeScreen() { DecorativeManager::getInstance()->clearAllDec(); }

    // One whole frame: its time in ms, and its draw calls.
    double frame(kiln::SdlView& view, kiln::Renderer& renderer, int f, unsigned long long& drawCalls) {
        // One piece follows a finger round the cake.
        if (!pieces_.empty()) {
            kiln::Size cake = cake_->getContentSize();
            float t = f * 0.05f;
            pieces_.front()->setPosition(kiln::Vec2(cake.width * (0.5f + 0.3f * std::cos(t)),
                                                    cake.height * (0.5f + 0.3f * std::sin(t))));
        }
        kiln::RenderCounts before = kiln::renderCounts();
        auto start = std::chrono::steady_clock::now();
        renderer.beginFrame();
        root_->visit(&renderer, kiln::AffineTransform::identity());
        renderer.endFrame();
        uint8_t pixel[4];
        glReadPixels(320, 480, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        view.present();
        drawCalls = (kiln::renderCounts() - before).drawCalls;
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    kiln::RefPtr<kiln::Node> root_;
    kiln::ui::ImageView* cake_ = nullptr;
    std::vector<Decorative*> pieces_;
};

struct Timed {
    std::vector<double> ms;
    unsigned long long drawCalls = 0;

    void add(double frameMs, unsigned long long draws) {
        ms.push_back(frameMs);
        drawCalls = std::max(drawCalls, draws);
    }
    void print(const char* way) {
        std::sort(ms.begin(), ms.end());
        double p99 = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
        std::printf("decorations: %d pieces, %s: frame ms median %.3f p99 %.3f max %.3f, draw calls %llu\n", kPieces,
                    way, ms[ms.size() / 2], p99, ms.back(), drawCalls);
    }
};

}  // namespace

int main() {
    std::unique_ptr<kiln::SdlView> view = kiln::createHeadlessView(640, 960);
    if (!view) {
        std::fprintf(stderr, "decorations: no offscreen GL context\n");
        return 1;
    }
    kiln::Director::instance().setFrameSize(kiln::Size(640, 960));
    kiln::Director::instance().setDesignResolutionSize(640, 960, kiln::ResolutionPolicy::ShowAll);
    kiln::Renderer renderer;
    renderer.warmUp();
    kiln::FileUtils::instance().setSearchPaths({assetRoot()});
    if (!DecorationAtlas::load()) {
        std::fprintf(stderr, "decorations: no atlas of the pieces (is %s there?)\n", DecorationAtlas::kAtlasFile);
        return 1;
    }
    // Frame about, so that a busy machine weighs on both ways alike.
    CakeScreen fromAtlas(true), fromOwn(false);
    Timed atlas, own;
    for (int f = 0; f < kWarmFrames + kFrames; ++f) {
        unsigned long long draws = 0;
        double ms = fromAtlas.frame(*view, renderer, f, draws);
        if (f >= kWarmFrames) atlas.add(ms, draws);
        ms = fromOwn.frame(*view, renderer, f, draws);
        if (f >= kWarmFrames) own.add(ms, draws);
    }
    atlas.print("atlas");
    own.print("own pictures");
    return 0;
}
