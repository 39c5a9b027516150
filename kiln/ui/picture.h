#pragma once
// One picture a widget shows (a file or a sprite frame), drawn stretched over
// a rectangle of the widget's space. Widgets keep their pictures outside the
// node tree, so getChildren() of a widget lists only what the layout put in it.
#include <string>

#include "kiln/base/color.h"
#include "kiln/base/geometry.h"
#include "kiln/base/ref.h"
#include "kiln/render/renderer.h"
#include "kiln/render/sprite.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

// While one of these exists, a picture that is not there is not logged by
// Picture::load (the caller reports it, as the layout reader does with the widget's name).
class PictureLogScope {
public:
    PictureLogScope();
    ~PictureLogScope();
    PictureLogScope(const PictureLogScope&) = delete;
    PictureLogScope& operator=(const PictureLogScope&) = delete;
    static bool isQuiet();
};

class Picture {
public:
    Picture() = default;
    Picture(const Picture&) = default;
    Picture& operator=(const Picture&) = default;
    // Ends its stretch record (a picture made later at this address is a new one).
    ~Picture();

    // False (the picture left empty) when there is no such file or sprite
    // frame (logged), or the file is not a picture (logged by the decoder).
    // LOCAL names are files first, then frames; PLIST names the other way round.
    bool load(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void clear();
    bool isLoaded() const { return sprite_ && sprite_->getTexture(); }
    const std::string& getName() const { return name_; }
    TextureResType getResType() const { return type_; }
    // The picture's own size in points (untrimmed size for frames).
    Size getSize() const;
    Texture2D* getTexture() const { return sprite_ ? sprite_->getTexture() : nullptr; }

    // Draws over `destination` (node space, mapped to design space by `world`),
    // tinted and faded. Only the part between `fromFraction` and `toFraction`
    // of the width is drawn, at its place (a loading bar).
    void draw(Renderer* renderer, const AffineTransform& world, const Rect& destination, Color3B color,
              uint8_t opacity, float fromFraction = 0.0f, float toFraction = 1.0f) const;

private:
    RefPtr<Sprite> sprite_;
    std::string name_;
    TextureResType type_ = TextureResType::LOCAL;
};

}  // namespace ui
}  // namespace kiln
