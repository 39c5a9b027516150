/*
 * Shows a slice of one picture, cut to a percent of its width. Loading sets the picture and the
 * size; percent and direction are read only in draw, which turns them into two fractions of the
 * width for Picture::draw.
 */
#include "kiln/ui/loading_bar.h"

#include <algorithm>

namespace kiln {
namespace ui {

LoadingBar* LoadingBar::create() { return makeAutoreleased<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& name, float percent, TextureResType type) {
    LoadingBar* bar = create();
    bar->loadTexture(name, type);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() { ignoreSize_ = true; }

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    bool ok = picture_.load(name, type);
    updateSizeFromContent();
    return ok;
}

void LoadingBar::setPercent(float percent) { percent_ = std::clamp(percent, 0.0f, 100.0f); }

void LoadingBar::draw(Renderer* renderer, const AffineTransform& world) {
    if (percent_ <= 0) return;
    const Size& s = getContentSize();
    float part = percent_ / 100.0f;
    // RIGHT keeps the right-hand part: 30 percent is drawn from 0.7 to 1.
    float from = direction_ == Direction::LEFT ? 0.0f : 1.0f - part;
    float to = direction_ == Direction::LEFT ? part : 1.0f;
    picture_.draw(renderer, world, Rect(0, 0, s.width, s.height), getDisplayedColor(), getDisplayedOpacity(), from, to);
}

}  // namespace ui
}  // namespace kiln
