#include "kiln/render/picture_set.h"

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {

PictureSet& PictureSet::instance() {
    static PictureSet set;
    return set;
}

int PictureSet::scaleForPixelsPerPoint(float pixelsPerPoint) { return pixelsPerPoint > kTwinAbove ? 2 : 1; }

PictureSet::Found PictureSet::find(const std::string& path) {
    Found found;
    found.readPath = path;
    if (scale_ < 2 || path.empty() || path[0] == '/') return found;
    std::string twin = kTwinFolder + path;
    if (FileUtils::instance().isFileExist(twin)) {
        found.readPath = twin;
        found.contentScale = 2;
        return found;
    }
    if (!FileUtils::instance().isFileExist(path)) return found;  // the load tells of the missing picture
    std::lock_guard<std::mutex> lock(mutex_);
    if (missingTold_.insert(path).second)
        logWarning("PictureSet: no 2x picture for '%s'; drawing the 1x one", path.c_str());
    return found;
}

}  // namespace kiln
