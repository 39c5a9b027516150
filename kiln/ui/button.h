#pragma once
// A push button: normal, pressed and disabled pictures, and an optional title.
// Touch is on by default. While pressed it shows the pressed picture, or,
// without one, its normal picture zoomed to 1.1. When dimmed (not bright, or
// disabled) it shows the disabled picture, or its normal picture in grey.
// Its size follows the normal picture unless ignoreContentAdaptWithSize(false).
// Anchor (0.5, 0.5) by default.
#include <string>

#include "kiln/base/color.h"
#include "kiln/ui/picture.h"
#include "kiln/ui/text.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

class Button : public Widget {
public:
    static Button* create();
    // Never null: missing pictures are logged and left empty.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    Button();

    // Each returns false when its (non-empty) picture is missing; "" clears it.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getNormalPicture() const { return normal_; }
    const Picture& getPressedPicture() const { return pressed_; }
    const Picture& getDisabledPicture() const { return disabled_; }

    // Zoom of the normal picture while pressed when there is no pressed picture (1.1).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }

    // The title, centred on the button; created on the first set.
    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    void setTitleFontSize(float size);
    void setTitleFontName(const std::string& fontFile);
    // Null until a title was set.
    Text* getTitleRenderer() const { return title_.get(); }

    // What the button shows now: 0 normal, 1 pressed, 2 dimmed.
    int getDisplayState() const;

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    Size getNaturalSize() const override { return normal_.getSize(); }

private:
    Text* ensureTitle();

    Picture normal_, pressed_, disabled_;
    float zoomScale_ = 1.1f;
    RefPtr<Text> title_;
};

}  // namespace ui
}  // namespace kiln
