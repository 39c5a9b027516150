/*
 * Draws a push button by picking one of three pictures from its state at each draw, so a change of
 * state needs no texture to be loaded or swapped. The load methods fill the pictures, and only the
 * normal one feeds the widget's size. draw() asks getDisplayState() which look applies, falls back
 * to a zoom or a grey tint where that look has no picture, then draws the title over it with the
 * same transform and colour.
 */
#include "kiln/ui/button.h"

#include "kiln/render/vertex_color.h"

namespace kiln {
namespace ui {

namespace {
// The tint of a dimmed button that has no disabled picture.
constexpr Color3B kDimmed{128, 128, 128};
}  // namespace

Button* Button::create() { return makeAutoreleased<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    button->loadTextures(normal, pressed, disabled, type);
    return button;
}

Button::Button() {
    ignoreSize_ = true;
    setTouchEnabled(true);
}

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    // Each load runs before the results are joined, since chaining the calls with && would skip
    // the later pictures once one had failed.
    bool a = loadTextureNormal(normal, type);
    bool b = loadTexturePressed(pressed, type);
    bool c = loadTextureDisabled(disabled, type);
    return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    bool ok = name.empty() ? (normal_.clear(), true) : normal_.load(name, type);
    // Runs after a clear or a failed load too, because getNaturalSize() reads normal_, which may
    // have changed. The other two loaders don't need it.
    updateSizeFromContent();
    return ok;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) {
        pressed_.clear();
        return true;
    }
    return pressed_.load(name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) {
        disabled_.clear();
        return true;
    }
    return disabled_.load(name, type);
}

Text* Button::ensureTitle() {
    if (!title_) {
        title_ = Text::create();
        title_->setAnchorPoint(Vec2(0.5f, 0.5f));
    }
    return title_.get();
}

void Button::setTitleText(const std::string& text) { ensureTitle()->setString(text); }
std::string Button::getTitleText() const { return title_ ? title_->getString() : std::string(); }
void Button::setTitleColor(const Color3B& color) { ensureTitle()->setTextColor(Color4B(color, 255)); }
void Button::setTitleFontSize(float size) { ensureTitle()->setFontSize(size); }
void Button::setTitleFontName(const std::string& fontFile) { ensureTitle()->setFontName(fontFile); }

int Button::getDisplayState() const {
    // Dimming is tested first, so a disabled button that is still highlighted reports 2, not 1.
    if (!bright_ || !enabled_) return 2;
    return highlighted_ ? 1 : 0;
}

void Button::draw(Renderer* renderer, const AffineTransform& world) {
    const Size& s = getContentSize();
    Rect dest(0, 0, s.width, s.height);
    Color3B color = getDisplayedColor();
    const Picture* picture = &normal_;
    float zoom = 1.0f;
    switch (getDisplayState()) {
        case 1:
            if (pressed_.isLoaded()) picture = &pressed_;
            else zoom = zoomScale_;
            break;
        case 2:
            // The changed colour also reaches the title below, so the title turns grey here but
            // keeps its colour when a disabled picture is shown.
            if (disabled_.isLoaded()) picture = &disabled_;
            else color = multipliedColor(color, kDimmed);
            break;
        default:
            break;
    }
    // The zoom grows the look about the centre; the touch area stays the same.
    AffineTransform look = world;
    if (zoom != 1.0f) {
        // The rightmost step acts first: centre to origin, scale, then back. For a 100 by 40
        // button at 1.1, corner (0, 0) goes to (-50, -20), (-55, -22) and ends at (-5, -2), while
        // (100, 40) ends at (105, 42).
        look = world * AffineTransform::translation(s.width * 0.5f, s.height * 0.5f) *
               AffineTransform::scaling(zoom, zoom) * AffineTransform::translation(-s.width * 0.5f, -s.height * 0.5f);
    }
    picture->draw(renderer, look, dest, color, getDisplayedOpacity());
    if (title_ && !title_->getString().empty()) {
        // Position, opacity and colour are handed over at each draw, so the title follows a resize
        // or a fade without being told of it.
        title_->setPosition(Vec2(s.width * 0.5f, s.height * 0.5f));
        title_->updateDisplayedOpacity(getDisplayedOpacity());
        title_->updateDisplayedColor(color);
        title_->visit(renderer, look);
    }
}

}  // namespace ui
}  // namespace kiln
