#pragma once
// Reads skeletons exported in the Spine JSON format, version 3.8 (see
// docs/spine-format.md for what is read and what is left out). Files of any
// other version are refused. Every problem gives one log line naming the
// file, and a null result.
#include <memory>
#include <string>

#include "kiln/files/file_limits.h"
#include "kiln/spine/skeleton_data.h"

namespace kiln {

class Atlas;

// Files past any of these are refused at once with one log line: no artist's
// skeleton comes near them, and a damaged or hostile file cannot make
// loading or posing take minutes or gigabytes.
struct SkeletonLimits {
    static constexpr size_t kMaxFileBytes = FileLimits::kSkeleton;
    static constexpr int kMaxBones = 10000;
    static constexpr int kMaxSlots = 10000;
    static constexpr int kMaxSkins = 1000;
    static constexpr int kMaxAttachments = 100000;   // over all skins
    static constexpr int kMaxVertices = 65535;       // per attachment (one draw batch)
    static constexpr int kMaxNumbers = 1000000;      // in one list of numbers (vertices, uvs, triangles)
    static constexpr int kMaxConstraints = 1000;     // ik + transform + path
    static constexpr int kMaxEvents = 10000;
    static constexpr int kMaxAnimations = 10000;
    static constexpr int kMaxKeys = 1000000;         // over all timelines of all animations
    static constexpr int kMaxUpdateSteps = 100000;   // bone updates and constraints per pose
};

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
