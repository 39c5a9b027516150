#pragma once
// A picture widget. By default its size follows the picture; after
// ignoreContentAdaptWithSize(false) it keeps the size it was given and the
// picture is stretched to fill it. Anchor (0.5, 0.5) by default.
#include <string>

#include "kiln/ui/picture.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

class ImageView : public Widget {
public:
    // An empty image (draws nothing until a texture is loaded).
    static ImageView* create();
    // Never null: a missing picture gives an empty image (logged).
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    ImageView();

    // False (the image left empty, size kept) when the picture is missing.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getPicture() const { return picture_; }
    bool hasTexture() const { return picture_.isLoaded(); }
    Size getTextureSize() const { return picture_.getSize(); }

    // Off, the widget draws only its children (which may draw its picture in
    // pieces, as a backdrop fitted to the screen does); its size and touches stay.
    void setPictureDrawn(bool on) { pictureDrawn_ = on; }
    bool isPictureDrawn() const { return pictureDrawn_; }

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    Size getNaturalSize() const override { return picture_.getSize(); }

private:
    Picture picture_;
    bool pictureDrawn_ = true;
};

}  // namespace ui
}  // namespace kiln
