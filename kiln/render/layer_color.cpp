/*
 * Draws a plain rectangle whose colour, opacity and size are kept as node properties: creation
 * sets them, and draw reads them again on each call.
 */
#include "kiln/render/layer_color.h"

#include "kiln/core/director.h"
#include "kiln/render/renderer.h"
#include "kiln/render/vertex_color.h"

namespace kiln {

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color) {
    Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = makeAutoreleased<LayerColor>();
    layer->initWithColor(color, width, height);
    return layer;
}

void LayerColor::initWithColor(const Color4B& color, float width, float height) {
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
}

void LayerColor::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer) return;
    const Size& size = getContentSize();
    // The rectangle starts at the local origin and `world` places it. The colour is passed
    // premultiplied, so a function given to setBlendFunc must expect a premultiplied source.
    renderer->drawSolidRect(world, Rect(0, 0, size.width, size.height),
                            premultipliedColor(getDisplayedColor(), getDisplayedOpacity()), blend_);
}

}  // namespace kiln
