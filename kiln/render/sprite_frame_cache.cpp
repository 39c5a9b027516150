/*
 * Holds a counted reference to each frame under its name, and lookups hand out a borrowed pointer.
 * Adding under a taken name replaces the old frame.
 */
#include "kiln/render/sprite_frame_cache.h"

namespace kiln {

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = frame;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { frames_.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromTexture(Texture2D* texture) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->getTexture() == texture) it = frames_.erase(it);
        else ++it;
    }
}

// Each frame holds its texture, so dropping unused frames first lets
// TextureCache::removeUnusedTextures find their textures unheld.
void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 is the map's own reference.
        if (it->second->referenceCount() == 1) it = frames_.erase(it);
        else ++it;
    }
}

void SpriteFrameCache::removeAllSpriteFrames() { frames_.clear(); }

}  // namespace kiln
