#include "kiln/ui/text.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/renderer.h"
#include "kiln/render/vertex_color.h"

namespace kiln {
namespace ui {

namespace {

// An open font keeps its file's bytes alive (SDL_ttf reads from them).
struct OpenFont {
    // Must not change once the font is open, as a resize could move the memory it reads from.
    std::vector<uint8_t> bytes;
    TTF_Font* font = nullptr;
};

// Keyed by file and size, since a font is opened at one size. A null entry records a failed open,
// so that pair is not tried again.
std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>>& fontCache() {
    static auto* cache = new std::map<std::pair<std::string, int>, std::unique_ptr<OpenFont>>();
    return *cache;  // never freed: fonts live as long as the process
}

TTF_Font* openFont(const std::string& path, int size) {
    auto key = std::make_pair(path, size);
    auto& cache = fontCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second ? it->second->font : nullptr;
    static std::set<std::string> reported;
    auto open = std::make_unique<OpenFont>();
    if (!FileUtils::instance().readBytes(path, open->bytes, FileKind::Font) || open->bytes.empty()) {
        if (reported.insert(path).second) logError("Text: cannot read font file \"%s\"", path.c_str());
        cache[key] = nullptr;
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(open->bytes.data(), static_cast<int>(open->bytes.size()));
    open->font = rw ? TTF_OpenFontRW(rw, 1, size) : nullptr;
    if (!open->font) {
        if (reported.insert(path).second)
            logError("Text: font file \"%s\" is not a usable font: %s", path.c_str(), TTF_GetError());
        cache[key] = nullptr;
        return nullptr;
    }
    TTF_Font* font = open->font;
    cache[key] = std::move(open);
    return font;
}

}  // namespace

bool initTextRendering() {
    static int state = 0;  // 0 not tried, 1 ready, -1 failed
    if (state == 0) {
        // SDL_ttf may already have been started elsewhere. The outcome is remembered, so a failure
        // is logged once and not tried again.
        if (TTF_WasInit() || TTF_Init() == 0) {
            state = 1;
        } else {
            state = -1;
            logError("Text: SDL2_ttf cannot start: %s", TTF_GetError());
        }
    }
    return state == 1;
}

Text* Text::create() { return makeAutoreleased<Text>(); }

Text* Text::create(const std::string& text, const std::string& fontFile, float fontSize) {
    Text* t = create();
    t->setFontName(fontFile);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() { ignoreSize_ = true; }
Text::~Text() = default;

// Call this after changing the field, because the new size may be worked out here from the current
// values.
void Text::markDirty() {
    dirty_ = true;
    textureDirty_ = true;
    // Unlike a picture, a text that becomes empty shrinks with it.
    if (ignoreSize_) setContentSize(getNaturalSize());
}

void Text::setString(const std::string& text) {
    // Setting the same string again costs no new rendering.
    if (text == text_) return;
    text_ = text;
    markDirty();
}

void Text::setFontName(const std::string& fontFile) {
    fontFile_ = fontFile;
    markDirty();
}

void Text::setFontSize(float size) {
    fontSize_ = size > 0 ? size : 1;
    markDirty();
}

void Text::setTextColor(const Color4B& color) { textColor_ = color; }

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    alignment_ = alignment;
    markDirty();
}

void Text::setTextAreaSize(const Size& size) {
    area_ = size;
    markDirty();
}

namespace {
float gRenderScale = 1;
}

void Text::setRenderScale(float pixelsPerPoint) {
    gRenderScale = pixelsPerPoint > 0 && pixelsPerPoint < 16 ? pixelsPerPoint : 1.0f;
}

float Text::getRenderScale() { return gRenderScale; }

Size Text::getTextSize() {
    renderIfNeeded();
    return Size(pixelsWide_ / renderedScale_, pixelsHigh_ / renderedScale_);
}

const std::vector<uint8_t>& Text::getPixels() {
    renderIfNeeded();
    return pixels_;
}

Size Text::getNaturalSize() const {
    if (area_.width > 0 && area_.height > 0) return area_;
    renderIfNeeded();
    // With a wrap width the text is as wide as that, so that a line shorter
    // than the width still sits to the left, centre or right of it (and an
    // empty text keeps its width).
    float width = area_.width > 0 ? area_.width : pixelsWide_ / renderedScale_;
    return Size(width, pixelsHigh_ / renderedScale_);
}

void Text::renderIfNeeded() const {
    if (!dirty_ && renderedScale_ == gRenderScale) return;
    dirty_ = false;
    textureDirty_ = true;
    pixels_.clear();
    pixelsWide_ = pixelsHigh_ = 0;
    renderedScale_ = gRenderScale;
    if (text_.empty() || !initTextRendering()) return;
    int size = std::max(1, static_cast<int>(std::lround(fontSize_ * renderedScale_)));
    TTF_Font* font = fontFile_.empty() ? nullptr : openFont(fontFile_, size);
    if (!font) font = openFont(kDefaultFontFile, size);
    if (!font) return;
    TTF_SetFontWrappedAlign(font, alignment_ == TextHAlignment::CENTER  ? TTF_WRAPPED_ALIGN_CENTER
                                  : alignment_ == TextHAlignment::RIGHT ? TTF_WRAPPED_ALIGN_RIGHT
                                                                        : TTF_WRAPPED_ALIGN_LEFT);
    // White glyphs: the colour is applied when drawing, so recolouring needs no new texture.
    SDL_Color white{255, 255, 255, 255};
    auto wrap = static_cast<Uint32>(area_.width > 0 ? std::lround(area_.width * renderedScale_) : 0);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, wrap);
    if (!surface) {
        logWarning("Text: cannot render \"%s\": %s", text_.c_str(), TTF_GetError());
        return;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        logWarning("Text: cannot convert the rendered text: %s", SDL_GetError());
        return;
    }
    pixelsWide_ = rgba->w;
    pixelsHigh_ = rgba->h;
    pixels_.resize(static_cast<size_t>(pixelsWide_) * pixelsHigh_ * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < pixelsHigh_; ++y) {
        const auto* src = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
        uint8_t* dst = &pixels_[static_cast<size_t>(y) * pixelsWide_ * 4];
        for (int x = 0; x < pixelsWide_; ++x) {
            unsigned a = src[x * 4 + 3];
            for (int c = 0; c < 3; ++c) dst[x * 4 + c] = static_cast<uint8_t>((src[x * 4 + c] * a + 127) / 255);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

void Text::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer) return;
    if (renderedScale_ != gRenderScale) markDirty();  // the screen changed: the size in points may too
    renderIfNeeded();
    if (pixels_.empty()) return;
    if (textureDirty_ || !texture_) {
        textureDirty_ = false;
        texture_.reset();
        auto* texture = makeAutoreleased<Texture2D>();
        if (!texture->initWithData(pixels_.data(), PixelFormat::RGBA8888, pixelsWide_, pixelsHigh_)) return;
        texture_ = texture;
    }
    const Size& s = getContentSize();
    float w = pixelsWide_ / renderedScale_, h = pixelsHigh_ / renderedScale_;
    // Inside a larger box the text keeps its alignment and sits at the top.
    float x = alignment_ == TextHAlignment::CENTER ? (s.width - w) * 0.5f
              : alignment_ == TextHAlignment::RIGHT ? s.width - w
                                                    : 0.0f;
    float y = s.height - h;
    Color3B rgb = multipliedColor(Color3B(textColor_.r, textColor_.g, textColor_.b), getDisplayedColor());
    auto alpha = static_cast<uint8_t>(textColor_.a * getDisplayedOpacity() / 255);
    if (alpha == 0) return;
    Color4B color = premultipliedColor(rgb, alpha);
    const float corners[4][4] = {{x, y, 0, 1}, {x + w, y, 1, 1}, {x, y + h, 0, 0}, {x + w, y + h, 1, 0}};
    Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        Vec2 p = world.apply({corners[i][0], corners[i][1]});
        quad[i].x = p.x;
        quad[i].y = p.y;
        quad[i].u = corners[i][2];
        quad[i].v = corners[i][3];
        quad[i].color = color;
    }
    renderer->drawQuad(texture_.get(), nullptr, BlendFunc::premultiplied(), quad);
}

}  // namespace ui
}  // namespace kiln
