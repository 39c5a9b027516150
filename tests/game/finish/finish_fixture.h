#pragma once
// Shared by the finished-cake, eating and drawing-board tests: hand-made
// pictures written at test time (so a test knows every pixel of the cake it
// eats), the pixel the board shows at a drawing point, and a Player whose
// cake is put back as it was after each test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Config/Player.h"
#include "kiln/base/color.h"
#include "kiln/base/ref.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/image.h"
#include "kiln/render/render_texture.h"
#include "support/game_harness.h"

namespace finish_test {

inline std::string pictureRoot() { return game_test::testDataDir() + "/finish-pictures"; }

// Writes `name` (a path under the picture root) of w x h pixels coloured by `colour(x, y)`, y from the top.
inline void writePicture(const std::string& name, int w, int h, const std::function<kiln::Color4B(int, int)>& colour) {
    kiln::RefPtr<kiln::Image> image = kiln::makeAutoreleased<kiln::Image>();
    image->initWithSize(w, h);
    uint8_t* p = image->getData();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x, p += 4) {
            kiln::Color4B c = colour(x, y);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    kiln::FileUtils::createDirectories(pictureRoot() + "/" + name.substr(0, name.find_last_of('/')));
    ASSERT_TRUE(image->saveToFile(pictureRoot() + "/" + name));
}

const kiln::Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255), kWhite(255, 255, 255, 255);
const kiln::Color4B kClear(0, 0, 0, 0);

// The test pictures, found before the game's assets:
//   "Test/quad.png"   40 x 20: red top-left, green top-right, blue bottom-left, white bottom-right
//   "Test/cake.png"   200 x 140, opaque cream
//   "Test/piece.png"  30 x 30, opaque pink
//   "Test/empty.png"  60 x 60, fully transparent
inline void usePictures() {
    writePicture("Test/quad.png", 40, 20, [](int x, int y) {
        if (y < 10) return x < 20 ? kRed : kGreen;
        return x < 20 ? kBlue : kWhite;
    });
    writePicture("Test/cake.png", 200, 140, [](int, int) { return kiln::Color4B(250, 230, 200, 255); });
    writePicture("Test/piece.png", 30, 30, [](int, int) { return kiln::Color4B(240, 120, 150, 255); });
    writePicture("Test/empty.png", 60, 60, [](int, int) { return kClear; });
    kiln::FileUtils::instance().addSearchPath(pictureRoot(), true);
}

inline void forgetPictures() { kiln::FileUtils::instance().setSearchPaths({game_test::assetRoot()}); }

// What the canvas holds at drawing point (x, y): row y of the canvas read back top-first.
inline kiln::Color4B canvasAt(kiln::RenderTexture* canvas, int x, int y) {
    kiln::Image* image = canvas->createImage(true);
    return image ? image->getPixel(x, y) : kClear;
}

// Close enough to a colour (read-backs are premultiplied and filtered at edges).
inline bool near(kiln::Color4B a, kiln::Color4B b, int tolerance = 8) {
    auto d = [](int u, int v) { return u > v ? u - v : v - u; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

inline std::string str(kiln::Color4B c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
           std::to_string(c.a) + ")";
}

// Keeps Player's cake choices and decorations and gives them back afterwards.
class PlayerKeeper {
public:
    PlayerKeeper() {
        Player* p = Player::getInstance();
        cake_ = p->getSelectCakeName();
        saucer_ = p->getSelectSaucerName();
        shadow_ = p->getSelectCakeShadowName();
        candle_ = p->getSelectCandleName();
        candleTag_ = p->getSelectCandleTag();
        bites_ = p->getBitesTaken();
    }
    ~PlayerKeeper() {
        Player* p = Player::getInstance();
        p->setSelectCakeName(cake_);
        p->setSelectSaucerName(saucer_);
        p->setSelectCakeShadowName(shadow_);
        p->setSelectCandleName(candle_);
        p->setSelectCandleTag(candleTag_);
        p->setBitesTaken(bites_);
        p->updateDecInfo({});
    }

private:
    std::string cake_, saucer_, shadow_, candle_;
    int candleTag_ = 0, bites_ = 0;
};

// A decoration record.
inline std::unique_ptr<DecorativeInfo> decoration(const std::string& image, kiln::Vec2 pos, float scale, float rotate) {
    auto info = std::make_unique<DecorativeInfo>();
    info->setDecorativeType(EDECORATIVE_FRUIT);
    info->setImgName(image);
    info->setPos(pos);
    info->setfScale(scale);
    info->setfRotate(rotate);
    return info;
}

}  // namespace finish_test
