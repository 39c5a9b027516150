/*
 * Looks up a cached sprite frame by name, with one fixed frame standing in for names not found.
 */
#include "Common/Kel_str/Utils.h"

#include "kiln/render/sprite_frame_cache.h"

kiln::SpriteFrame* Utils::getSpriteFrame(const std::string& frameName) {
    kiln::SpriteFrameCache& cache = kiln::SpriteFrameCache::instance();
    if (kiln::SpriteFrame* frame = cache.getSpriteFrameByName(frameName)) return frame;
    return cache.getSpriteFrameByName("chuangketie_bg_01.png");
}
