#pragma once
// Sprite frames by name ("btn_ok.png"), shared by the whole game.
#include <map>
#include <string>

#include "kiln/base/ref.h"
#include "kiln/render/sprite_frame.h"

namespace kiln {

class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null when unknown (not logged: callers often fall back to a file of that name).
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return getSpriteFrameByName(name) != nullptr; }
    void removeSpriteFrameByName(const std::string& name);
    // Drops every frame that uses `texture`.
    void removeSpriteFramesFromTexture(Texture2D* texture);
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    size_t size() const { return frames_.size(); }

private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

}  // namespace kiln
