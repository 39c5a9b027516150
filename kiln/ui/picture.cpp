#include "kiln/ui/picture.h"

#include <algorithm>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/stretch_meter.h"
#include "kiln/render/texture_cache.h"
#include "kiln/render/vertex_color.h"

namespace kiln {
namespace ui {

namespace {
// A count and not a flag, so that nested scopes stay quiet until the outermost one ends.
int g_quietScopes = 0;
}

PictureLogScope::PictureLogScope() { ++g_quietScopes; }
PictureLogScope::~PictureLogScope() { --g_quietScopes; }
bool PictureLogScope::isQuiet() { return g_quietScopes > 0; }

Picture::~Picture() { StretchMeter::instance().forget(this); }

bool Picture::load(const std::string& name, TextureResType type) {
    clear();
    // The name and type are kept even when the load fails below; only the sprite stays empty.
    name_ = name;
    type_ = type;
    if (name.empty()) return false;
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
    bool fileExists = FileUtils::instance().isFileExist(name);
    if (!frame && !fileExists) {
        if (!PictureLogScope::isQuiet())
            logWarning("UI: picture \"%s\" is neither a file nor a sprite frame", name.c_str());
        return false;
    }
    // When both exist, PLIST takes the frame and LOCAL the file. A name found only as a frame uses
    // the frame for either type.
    bool useFrame = frame && (type == TextureResType::PLIST || !fileExists);
    RefPtr<Sprite> sprite(Sprite::create());
    if (useFrame) {
        sprite->setSpriteFrame(frame);
    } else {
        Texture2D* texture = TextureCache::instance().addImage(name);
        if (!texture) return false;
        sprite->setTexture(texture);
    }
    if (!sprite->getTexture()) return false;
    sprite_ = sprite;
    return true;
}

void Picture::clear() {
    sprite_.reset();
    name_.clear();
}

Size Picture::getSize() const { return isLoaded() ? sprite_->getContentSize() : Size(); }

void Picture::draw(Renderer* renderer, const AffineTransform& world, const Rect& destination, Color3B color,
                   uint8_t opacity, float fromFraction, float toFraction) const {
    if (!renderer || !isLoaded() || opacity == 0) return;
    Size natural = sprite_->getContentSize();
    if (natural.width <= 0 || natural.height <= 0 || destination.size.width <= 0 || destination.size.height <= 0)
        return;
    Vertex quad[4];
    sprite_->computeQuad(quad);

    // Cut the quad to the drawn part of the width, interpolating the texture coordinates.
    float left = std::max(quad[0].x, std::clamp(fromFraction, 0.0f, 1.0f) * natural.width);
    float right = std::min(quad[1].x, std::clamp(toFraction, 0.0f, 1.0f) * natural.width);
    if (right <= left) return;
    float x0 = quad[0].x, w = quad[1].x - quad[0].x;
    if (w > 0 && (left > x0 || right < x0 + w)) {
        auto cut = [&](Vertex& a, Vertex& b) {  // a is the left end, b the right end of one edge
            Vertex l = a, r = b;
            float tl = (left - x0) / w, tr = (right - x0) / w;
            l.x = left;
            l.u = a.u + (b.u - a.u) * tl;
            l.v = a.v + (b.v - a.v) * tl;
            r.x = right;
            r.u = a.u + (b.u - a.u) * tr;
            r.v = a.v + (b.v - a.v) * tr;
            a = l;
            b = r;
        };
        cut(quad[0], quad[1]);
        cut(quad[2], quad[3]);
    }

    float sx = destination.size.width / natural.width, sy = destination.size.height / natural.height;
    StretchMeter::instance().note(this, world, sx, sy);
    Color4B vertexColor = premultipliedColor(color, opacity);
    for (Vertex& v : quad) {
        Vec2 p = world.apply({destination.origin.x + v.x * sx, destination.origin.y + v.y * sy});
        v.x = p.x;
        v.y = p.y;
        v.color = vertexColor;
    }
    renderer->drawQuad(sprite_->getTexture(), nullptr, BlendFunc::premultiplied(), quad);
}

}  // namespace ui
}  // namespace kiln
