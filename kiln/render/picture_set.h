#pragma once
// Which set of pictures is drawn: the 1x set (one pixel a design point) or the
// 2x set the art build makes beside it under "2x/" in the assets (every picture,
// skeleton page and particle texture again at twice its size, same names and
// same layouts). The set follows the screen's pixels per design point: above
// 1.25 the 2x set. A 2x picture loads as a texture of content scale 2, so its
// size in points, and so every layout, stays what the 1x picture's is.
#include <mutex>
#include <set>
#include <string>

namespace kiln {

class PictureSet {
public:
    static PictureSet& instance();

    static constexpr const char* kTwinFolder = "2x/";
    static constexpr float kTwinAbove = 1.25f;  // pixels per design point
    // The set for a screen showing this many pixels per design point: 1 or 2.
    static int scaleForPixelsPerPoint(float pixelsPerPoint);

    void setScale(int scale) { scale_ = scale >= 2 ? 2 : 1; }
    int scale() const { return scale_; }

    struct Found {
        std::string readPath;  // the asset path to read: the picture's own or its twin's
        float contentScale = 1;
    };
    // Where to read the picture `path` (an asset path as the screens name it):
    // its 2x twin when the set is 2x and the twin is there, otherwise the 1x
    // picture itself; a missing twin is told once (one log line per picture).
    // Absolute paths (the player's photos) are read as they are.
    Found find(const std::string& path);

private:
    int scale_ = 1;
    std::mutex mutex_;  // find() is asked from the preload side too
    std::set<std::string> missingTold_;
};

}  // namespace kiln
