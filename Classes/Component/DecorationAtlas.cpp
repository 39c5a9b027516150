#include "Component/DecorationAtlas.h"

#include <memory>
#include <set>

#include "kiln/base/log.h"
#include "kiln/base/ref.h"
#include "kiln/render/sprite_frame.h"
#include "kiln/render/sprite_frame_cache.h"
#include "kiln/render/texture_cache.h"
#include "kiln/spine/atlas.h"

namespace DecorationAtlas {
namespace {

struct Loaded {
    kiln::RefPtr<kiln::Texture2D> page;
    std::set<std::string> names;
    bool failed = false;  // logged once; not tried again until unloaded
};

Loaded& loaded() {
    static Loaded state;
    return state;
}

}  // namespace

bool load() {
    Loaded& state = loaded();
    if (state.page) return true;
    if (state.failed) return false;
    std::shared_ptr<kiln::Atlas> atlas = kiln::Atlas::loadFromFile(kAtlasFile);  // logged when bad
    if (!atlas || atlas->pages().size() != 1) {
        if (atlas) kiln::logError("DecorationAtlas: \"%s\" must have one page", kAtlasFile);
        kiln::logWarning("DecorationAtlas: the pieces are drawn from their own pictures");
        state.failed = true;
        return false;
    }
    const kiln::AtlasPage& page = *atlas->pages().front();
    kiln::Texture2D* texture = kiln::TextureCache::instance().addImage(page.imagePath);
    // The atlas is in points: a page of the 2x set holds twice as many pixels.
    if (!texture || texture->getContentSize().width != page.width || texture->getContentSize().height != page.height) {
        kiln::logError("DecorationAtlas: the page \"%s\" is missing or not %dx%d points; the pieces are drawn from "
                       "their own pictures",
                       page.imagePath.c_str(), page.width, page.height);
        state.failed = true;
        return false;
    }
    kiln::SpriteFrameCache& frames = kiln::SpriteFrameCache::instance();
    for (const auto& region : atlas->regions()) {
        const kiln::AtlasRegion& r = *region;
        if (r.rotated()) {
            // The build never turns a piece; one turned would be drawn askew: it keeps its own file.
            kiln::logWarning("DecorationAtlas: region \"%s\" is turned; it is drawn from its own picture",
                             r.name.c_str());
            continue;
        }
        kiln::Size original(static_cast<float>(r.originalWidth), static_cast<float>(r.originalHeight));
        // From the packed part's corner (offsetY from the bottom) to its centre's offset from the picture's centre.
        kiln::Vec2 offset(r.offsetX + r.width / 2.0f - original.width / 2.0f,
                          r.offsetY + r.height / 2.0f - original.height / 2.0f);
        kiln::Rect rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.width),
                        static_cast<float>(r.height));
        frames.addSpriteFrame(kiln::SpriteFrame::create(texture, rect, false, offset, original), r.name);
        state.names.insert(r.name);
    }
    state.page = texture;
    return true;
}

void unload() {
    Loaded& state = loaded();
    state.failed = false;  // tried again with the next screen's first piece
    if (!state.page) return;
    kiln::SpriteFrameCache& frames = kiln::SpriteFrameCache::instance();
    for (const std::string& name : state.names) frames.removeSpriteFrameByName(name);
    state.names.clear();
    state.page = nullptr;
}

bool isLoaded() { return loaded().page != nullptr; }

bool has(const std::string& picture) { return loaded().names.count(picture) != 0; }

}  // namespace DecorationAtlas
