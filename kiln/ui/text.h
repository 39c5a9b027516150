#pragma once
// A line or block of text drawn with SDL2_ttf (anti-aliased, premultiplied
// into a texture). Needs no display; the texture is made when first drawn.
// The content size is the size of the rendered text; a text area's width
// (and height, when set) replaces it. Anchor (0.5, 0.5) by default.
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/render/texture2d.h"
#include "kiln/ui/ui_settings.h"
#include "kiln/ui/widget.h"

namespace kiln {
namespace ui {

enum class TextHAlignment { LEFT, CENTER, RIGHT };

class Text : public Widget {
public:
    static constexpr const char* kDefaultFontFile = ui_settings::kDefaultFontFile;

    static Text* create();
    static Text* create(const std::string& text, const std::string& fontFile = kDefaultFontFile, float fontSize = 24);
    Text();
    ~Text() override;

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // An asset path of a .ttf file; "" means the default font. A font that
    // cannot be opened is logged and the default font is used.
    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return fontFile_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return alignment_; }
    // Lines wrap at `width` points (0: no wrapping), and the text is that
    // wide: the alignment places each line within it. With a height too the
    // content size is that area and the text sits at its top.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return area_; }

    // Text is rendered at this many pixels a point (the screen's pixels per
    // design point, so that it is as sharp as the screen), for every Text; 1 by default.
    static void setRenderScale(float pixelsPerPoint);
    static float getRenderScale();

    // The size of the rendered text alone, in points.
    Size getTextSize();
    // Rendered pixels (premultiplied RGBA, rows top-first, at the render scale) of the current text; empty when none.
    const std::vector<uint8_t>& getPixels();

    void draw(Renderer* renderer, const AffineTransform& world) override;

protected:
    Size getNaturalSize() const override;

private:
    void markDirty();
    void renderIfNeeded() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 24;
    Color4B textColor_{255, 255, 255, 255};
    TextHAlignment alignment_ = TextHAlignment::LEFT;
    Size area_;
    // Rendered lazily, also from const size queries.
    mutable bool dirty_ = true;
    mutable std::vector<uint8_t> pixels_;
    mutable int pixelsWide_ = 0, pixelsHigh_ = 0;
    mutable float renderedScale_ = 1;  // the render scale pixels_ were made at
    mutable bool textureDirty_ = true;
    RefPtr<Texture2D> texture_;
};

// Makes SDL2_ttf ready (no display needed); false when it cannot start (logged once).
bool initTextRendering();

}  // namespace ui
}  // namespace kiln
