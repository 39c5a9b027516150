#include "kiln/ui/image_view.h"

namespace kiln {
namespace ui {

ImageView* ImageView::create() { return makeAutoreleased<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    view->loadTexture(name, type);
    return view;
}

ImageView::ImageView() { ignoreSize_ = true; }

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    // An empty name goes to load() like any other, whereas Button clears the picture for it.
    bool ok = picture_.load(name, type);
    updateSizeFromContent();
    return ok;
}

void ImageView::draw(Renderer* renderer, const AffineTransform& world) {
    if (!pictureDrawn_) return;
    const Size& s = getContentSize();
    picture_.draw(renderer, world, Rect(0, 0, s.width, s.height), getDisplayedColor(), getDisplayedOpacity());
}

}  // namespace ui
}  // namespace kiln
