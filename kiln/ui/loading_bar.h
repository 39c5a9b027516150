#pragma once
// A progress bar: shows the part of its picture given by the percent (0..100),
// growing from the left edge (LEFT) or from the right edge (RIGHT). Its size
// follows the picture unless ignoreContentAdaptWithSize(false).
// Anchor (0.5, 0.5) by default.
#include <string>

#include "kiln/ui/picture.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0, TextureResType type = TextureResType::LOCAL);
    LoadingBar();

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getPicture() const { return picture_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    Size getNaturalSize() const override { return picture_.getSize(); }

private:
    Picture picture_;
    float percent_ = 100;
    Direction direction_ = Direction::LEFT;
};

}  // namespace ui
}  // namespace kiln
