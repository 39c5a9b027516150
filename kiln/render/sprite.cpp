#include "kiln/render/sprite.h"

#include <utility>

#include "kiln/base/log.h"
#include "kiln/render/renderer.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/stretch_meter.h"
#include "kiln/render/texture_cache.h"
#include "kiln/render/vertex_color.h"

namespace kiln {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& path) {
    Texture2D* texture = TextureCache::instance().addImage(path);
    if (!texture) {
        logError("Sprite: no picture '%s'", path.c_str());
        return nullptr;
    }
    return createWithTexture(texture);
}

Sprite* Sprite::create(const std::string& path, const Rect& rectPixels) {
    Texture2D* texture = TextureCache::instance().addImage(path);
    if (!texture) {
        logError("Sprite: no picture '%s'", path.c_str());
        return nullptr;
    }
    return createWithTexture(texture, rectPixels, false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) {
        logError("Sprite: no texture given");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->initWithTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rectPixels, bool rotated) {
    if (!texture) {
        logError("Sprite: no texture given");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rectPixels, rotated);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        logError("Sprite: no sprite frame given");
        return nullptr;
    }
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        logError("Sprite: no sprite frame named '%s'", name.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

// One half on both axes puts the anchor at the middle of the content box.
Sprite::Sprite() { setAnchorPoint({0.5f, 0.5f}); }

// Its stretch record ends here: a sprite made later at this address is a new picture.
Sprite::~Sprite() { StretchMeter::instance().forget(this); }

bool Sprite::initWithTexture(Texture2D* texture) {
    Rect rect;
    if (texture) rect.size = texture->getContentSize();
    return initWithTexture(texture, rect, false);
}

// With a null texture the rectangle and content size are still set; the false result only reports
// that draw() will show nothing.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rectPixels, bool rotated) {
    texture_ = texture;
    setTextureRect(rectPixels, rotated, rectPixels.size);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

// A rectangle that already has a size is kept, so the same region is read from the new texture.
// Only a sprite whose rectangle is 0 by 0 takes the whole picture, unlike the overload by path,
// which resets the rectangle each time it succeeds.
void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    if (texture && rect_.size.width == 0 && rect_.size.height == 0) {
        Rect whole;
        whole.size = texture->getContentSize();
        setTextureRect(whole);
    }
}

void Sprite::setTexture(const std::string& path) {
    Texture2D* texture = TextureCache::instance().addImage(path);
    if (!texture) {
        logError("Sprite: no picture '%s'", path.c_str());
        // Returning before any assignment leaves the previous picture and rectangle on show.
        return;
    }
    texture_ = texture;
    Rect whole;
    whole.size = texture->getContentSize();
    setTextureRect(whole);
}

void Sprite::setTextureRect(const Rect& rectPixels) { setTextureRect(rectPixels, false, rectPixels.size); }

void Sprite::setTextureRect(const Rect& rectPixels, bool rotated, const Size& untrimmedSize) {
    rect_ = rectPixels;
    rotated_ = rotated;
    // Clearing the offset drops what an earlier frame left behind and centres the rectangle in
    // untrimmedSize.
    offset_ = Vec2();
    setContentSize(untrimmedSize);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
    rotated_ = frame->isRotated();
    offset_ = frame->getOffset();
    Size original = frame->getOriginalSize();
    // A frame with no original size counts as untrimmed, and its content box becomes the rectangle
    // itself.
    if (original.width == 0 && original.height == 0) original = rect_.size;
    setContentSize(original);
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    if (!frame) {
        logError("Sprite: no sprite frame named '%s'", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

// Builds a new frame from the current state, so it is not the object once passed to
// setSpriteFrame.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::create(texture_.get(), rect_, rotated_, offset_, getContentSize());
}

// Compares by texture, rectangle and rotation rather than by object, so an equal frame counts as
// displayed; offset and original size are not looked at.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rotated_;
}

void Sprite::computeQuad(Vertex quad[4]) const {
    const Size& content = getContentSize();
    float w = rect_.size.width, h = rect_.size.height;
    float x0 = (content.width - w) * 0.5f + offset_.x;
    float y0 = (content.height - h) * 0.5f + offset_.y;
    if (flipX_) x0 = content.width - x0 - w;
    if (flipY_) y0 = content.height - y0 - h;
    quad[0].x = x0;     quad[0].y = y0;
    quad[1].x = x0 + w; quad[1].y = y0;
    quad[2].x = x0;     quad[2].y = y0 + h;
    quad[3].x = x0 + w; quad[3].y = y0 + h;

    // The rect is in points, as is the texture's content size (pixels over its content scale).
    float tw = texture_ ? texture_->getContentSize().width : 1.0f;
    float th = texture_ ? texture_->getContentSize().height : 1.0f;
    if (tw <= 0) tw = 1;
    if (th <= 0) th = 1;
    // Texture v grows downwards from the texture's top row.
    if (!rotated_) {
        float l = rect_.origin.x / tw, r = (rect_.origin.x + w) / tw;
        float t = rect_.origin.y / th, b = (rect_.origin.y + h) / th;
        quad[0].u = l; quad[0].v = b;
        quad[1].u = r; quad[1].v = b;
        quad[2].u = l; quad[2].v = t;
        quad[3].u = r; quad[3].v = t;
    } else {
        // Stored turned a quarter clockwise: h wide and w high in the texture.
        float l = rect_.origin.x / tw, r = (rect_.origin.x + h) / tw;
        float t = rect_.origin.y / th, b = (rect_.origin.y + w) / th;
        quad[0].u = l; quad[0].v = t;  // picture bottom-left: stored top-left
        quad[1].u = l; quad[1].v = b;  // bottom-right: stored bottom-left
        quad[2].u = r; quad[2].v = t;  // top-left: stored top-right
        quad[3].u = r; quad[3].v = b;  // top-right: stored bottom-right
    }
    auto swapUv = [&](int i, int j) {
        std::swap(quad[i].u, quad[j].u);
        std::swap(quad[i].v, quad[j].v);
    };
    if (flipX_) { swapUv(0, 1); swapUv(2, 3); }
    if (flipY_) { swapUv(0, 2); swapUv(1, 3); }
}

void Sprite::draw(Renderer* renderer, const AffineTransform& world) {
    if (!renderer || !texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    StretchMeter::instance().note(this, world);
    Vertex quad[4];
    computeQuad(quad);
    Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    for (Vertex& v : quad) {
        Vec2 p = world.apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
        v.color = color;
    }
    renderer->drawQuad(texture_.get(), program_.get(), blend_, quad);
}

}  // namespace kiln
