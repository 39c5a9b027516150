#pragma once
#include <string>

namespace kiln {
class SpriteFrame;
}

class Utils {
public:
    // The frame of that name from the sprite-frame cache, else the frame
    // "chuangketie_bg_01.png" from the cache, else null.
    static kiln::SpriteFrame* getSpriteFrame(const std::string& frameName);
};
