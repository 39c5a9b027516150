/*
 * Draws a panel and, when asked, limits what is drawn to its rectangle. visit wraps the whole
 * Widget::visit pass in one clip push and pop, while draw paints the colour first and the picture
 * over it. Both work from the current content size, so a resized panel needs no extra update.
 */
#include "kiln/ui/layout.h"

#include "kiln/render/renderer.h"
#include "kiln/render/vertex_color.h"
#include "kiln/ui/clipping.h"

namespace kiln {
namespace ui {

Layout* Layout::create() { return makeAutoreleased<Layout>(); }

Layout::Layout() { setAnchorPoint(Vec2(0, 0)); }

void Layout::setBackGroundColor(const Color3B& color) {
    bgColor_ = color;
    colorType_ = BackGroundColorType::SOLID;
}

bool Layout::setBackGroundImage(const std::string& name, TextureResType type) { return bgImage_.load(name, type); }

Rect Layout::getWorldRect() const {
    const Size& s = getContentSize();
    return getNodeToWorldTransform().applyToRect(Rect(0, 0, s.width, s.height));
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentWorld) {
    if (!clipping_ || !renderer || !isVisible()) {
        Widget::visit(renderer, parentWorld);
        return;
    }
    const Size& s = getContentSize();
    // The clip box comes from the transform handed down by this pass, not from getWorldRect.
    // Widget::visit still gets parentWorld, exactly as on the unclipped path.
    AffineTransform world = parentWorld * getNodeToParentTransform();
    clipping::push(renderer, world.applyToRect(Rect(0, 0, s.width, s.height)));
    Widget::visit(renderer, parentWorld);
    // Must pair with the push above, or later widgets would be drawn under this panel's clip.
    clipping::pop(renderer);
}

void Layout::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer) return;
    const Size& size = getContentSize();
    uint8_t opacity = getDisplayedOpacity();
    if (colorType_ == BackGroundColorType::SOLID && size.width > 0 && size.height > 0) {
        Color3B c = multipliedColor(bgColor_, getDisplayedColor());
        // The two opacities multiply: 128 and 128 give 16384 / 255 = 64. The picture below uses
        // the node's opacity alone.
        auto alpha = static_cast<uint8_t>(bgOpacity_ * opacity / 255);
        if (alpha > 0)
            renderer->drawSolidRect(world, Rect(0, 0, size.width, size.height), premultipliedColor(c, alpha));
    }
    if (bgImage_.isLoaded()) {
        Rect dest(0, 0, size.width, size.height);
        if (!bgStretched_) {
            // A 50x40 picture in a 200x100 panel starts at (75, 30); one larger than the panel
            // gets a negative origin and overhangs equally on both sides.
            Size natural = bgImage_.getSize();
            dest = Rect((size.width - natural.width) * 0.5f, (size.height - natural.height) * 0.5f, natural.width,
                        natural.height);
        }
        bgImage_.draw(renderer, world, dest, getDisplayedColor(), opacity);
    }
}

}  // namespace ui
}  // namespace kiln
