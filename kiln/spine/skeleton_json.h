#pragma once
// Reads skeletons exported in the Spine JSON format, version 3.8 (see
// docs/spine-format.md for what is read and what is left out). Files of any
// other version are refused. Every problem gives one log line naming the
// file, and a null result.
#include <memory>
#include <string>

#include "kiln/spine/skeleton_data.h"
#include "kiln/spine/spine_settings.h"

namespace kiln {

class Atlas;


class SkeletonJson {
public:
    // `atlas` may be null: attachments then have no regions (nothing to
    // draw, but poses and bounding boxes work). `scale` multiplies every
    // length and position in the file.
    static std::shared_ptr<SkeletonData> readFile(const std::string& path, std::shared_ptr<const Atlas> atlas,
                                                  float scale = 1.0f);
    // The same for a file found already at `fullPath` (FileUtils::fullPathFor
    // of `path`); touches nothing shared, so it may run off the main thread.
    static std::shared_ptr<SkeletonData> readFoundFile(const std::string& path, const std::string& fullPath,
                                                       std::shared_ptr<const Atlas> atlas, float scale = 1.0f);
    static std::shared_ptr<SkeletonData> readText(const std::string& json, const std::string& sourceName,
                                                  std::shared_ptr<const Atlas> atlas, float scale = 1.0f);
};

}  // namespace kiln
