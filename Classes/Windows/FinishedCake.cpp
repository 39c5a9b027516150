/*
 * Dresses widgets the calling screen found in its layout; decorations and flame become children of
 * the cake and candle widgets, so they move, scale and vanish with them.
 */
#include "Windows/FinishedCake.h"

#include "Config/CandleTbl.h"
#include "Config/Player.h"
#include "kiln/particles/particle_system.h"
#include "kiln/ui/image_view.h"

namespace FinishedCake {

void loadImage(kiln::ui::Widget* image, const std::string& file) {
    // A widget that is not an ImageView fails the cast and, like null, is left as it is.
    if (auto* view = dynamic_cast<kiln::ui::ImageView*>(image)) view->loadTexture(file);
}

void addDecorations(kiln::ui::Widget* cake) {
    if (!cake) return;
    for (const auto& info : Player::getInstance()->getVecDecInfo()) {
        kiln::ui::ImageView* piece = kiln::ui::ImageView::create(info->getImgName());
        cake->addChild(piece, kDecorationZOrder);
        piece->setScale(info->getfScale());
        piece->setRotation(info->getfRotate());
        piece->setPosition(info->getPos());
    }
}

kiln::Vec2 flamePosition(int candleTag) { return CandleTbl::getInstance()->getFirePosByCandleTag(candleTag); }

kiln::Node* addCandleFlame(kiln::ui::Widget* candle) {
    if (!candle) return nullptr;
    kiln::ParticleSystem* flame = kiln::ParticleSystem::create(kFlameFile);
    if (!flame) return nullptr;
    candle->addChild(flame, kFlameZOrder);
    // The candle's tag picks the place, so the caller must set it before asking for the flame.
    flame->setPosition(flamePosition(candle->getTag()));
    return flame;
}

}  // namespace FinishedCake
