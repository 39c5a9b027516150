#include "kiln/render/layer_color.h"

#include "kiln/core/director.h"
#include "kiln/render/renderer.h"
#include "kiln/render/vertex_color.h"

namespace kiln {

LayerColor* LayerColor::create() { return makeAutoreleased<LayerColor>(); }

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
    const Size& size = getContentSize();
    if (!renderer || size.width <= 0 || size.height <= 0) return;
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply(corners[i]);
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].color = color;
        quad[i].u = 0.5f;
        quad[i].v = 0.5f;
    }
    renderer->drawQuad(nullptr, nullptr, blend_, quad);
}

}  // namespace kiln
