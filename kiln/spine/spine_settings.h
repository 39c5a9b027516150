#pragma once
// The skeletons' tunables in one place, each with why it is what it is.
#include <cstddef>

#include "kiln/files/file_limits.h"

namespace kiln {
namespace spine_settings {

// Frames from asking for skeletons ahead (SkeletonAnimation::preloadData) to
// their arrival: a third of a second at 60 frames a second, more than the
// worker needs for a screen's skeletons, and well inside the time the screen
// before them plays. A fixed count keeps a run on the stepped clock the same
// frame for frame.
constexpr int kPreloadFrames = 20;

}  // namespace spine_settings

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

}  // namespace kiln
