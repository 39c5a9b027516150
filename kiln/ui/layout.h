#pragma once
// A panel: a widget with a size, an optional solid background colour (with
// its own opacity), an optional background image and optional clipping of
// its children to its rectangle. Panels are placed by their bottom-left
// corner by default (anchor (0, 0)).
//
// Clipping uses the GL scissor box: the panel's rectangle is turned into an
// axis-aligned box on the current render target, so a rotated panel clips to
// the box around it; nested clipping panels clip to the overlap. Touches
// outside a clipping panel do not reach the widgets inside it.
#include <string>

#include "kiln/base/color.h"
#include "kiln/ui/picture.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    Layout();

    void setBackGroundColorType(BackGroundColorType type) { colorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return colorType_; }
    // Setting a colour also turns the solid background on.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return bgColor_; }
    // Opacity of the background colour alone (0..255); the node's opacity fades it further.
    void setBackGroundColorOpacity(uint8_t opacity) { bgOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

    // False (nothing shown) when the picture is missing.
    bool setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage() { bgImage_.clear(); }
    const Picture& getBackGroundImage() const { return bgImage_; }
    // Stretched over the whole panel, or (default) at its own size in the centre.
    void setBackGroundImageStretched(bool on) { bgStretched_ = on; }
    bool isBackGroundImageStretched() const { return bgStretched_; }

    virtual void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    // The panel's rectangle in world space (axis-aligned box).
    Rect getWorldRect() const;

    void visit(Renderer* renderer, const AffineTransform& parentWorld) override;
    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    BackGroundColorType colorType_ = BackGroundColorType::NONE;
    Color3B bgColor_{255, 255, 255};
    uint8_t bgOpacity_ = 255;
    Picture bgImage_;
    bool bgStretched_ = false;
    bool clipping_ = false;
};

}  // namespace ui
}  // namespace kiln
