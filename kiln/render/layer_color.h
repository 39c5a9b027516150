#pragma once
// A solid rectangle layer (backgrounds, dimming panels, flashes). Colour and
// opacity are the node's own, so tints and fades act on it like on sprites.
// Like every layer it is placed by its bottom-left corner.
#include "kiln/base/color.h"
#include "kiln/core/scene.h"
#include "kiln/render/blend_func.h"

namespace kiln {

class LayerColor : public Layer {
public:
    // The size of the design area (without a colour: transparent black).
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    LayerColor() = default;
    void initWithColor(const Color4B& color, float width, float height);

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    BlendFunc getBlendFunc() const { return blend_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    BlendFunc blend_ = BlendFunc::premultiplied();
};

}  // namespace kiln
