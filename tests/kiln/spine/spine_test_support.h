#pragma once
// Shared bits of the skeleton tests: where the hand-made fixtures live, a
// loader for them, the shared log catcher for checking error lines, and a
// bone's world pose compared with one worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_json.h"
#include "kiln/log_capture.h"

namespace spine_test {

inline std::string fixture(const std::string& name) {
    const char* src = std::getenv("BRINDLEBAKE_SOURCE");
    std::string base = src ? std::string(src) + "/tests/kiln/spine" : std::string(__FILE__).substr(0, std::string(__FILE__).rfind('/'));
    return base + "/fixtures/" + name;
}

inline std::shared_ptr<kiln::SkeletonData> loadArm(float scale = 1.0f) {
    auto atlas = kiln::Atlas::loadFromFile(fixture("arm.atlas"));
    return kiln::SkeletonJson::readFile(fixture("arm.json"), atlas, scale);
}

using LogCatcher = kiln_test::LogCapture;

// A bone's world pose: position, x-axis rotation in degrees and scale.
struct Pose {
    const char* bone;
    float x, y, rotation, scaleX, scaleY;
};

// Angles equal modulo a full turn.
inline ::testing::AssertionResult sameAngle(float a, float b, float tolerance = 1e-3f) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    if (std::min(d, 360 - d) < tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << a << " vs " << b;
}

inline void expectPose(const kiln::Skeleton& skeleton, const Pose& p, const std::string& when, double tolerance = 1e-4,
                       float angleTolerance = 1e-3f) {
    const kiln::Bone* bone = skeleton.findBone(p.bone);
    ASSERT_TRUE(bone) << p.bone;
    EXPECT_NEAR(bone->getWorldX(), p.x, tolerance) << when << " " << p.bone;
    EXPECT_NEAR(bone->getWorldY(), p.y, tolerance) << when << " " << p.bone;
    EXPECT_TRUE(sameAngle(bone->getWorldRotationX(), p.rotation, angleTolerance)) << when << " " << p.bone;
    EXPECT_NEAR(bone->getWorldScaleX(), p.scaleX, tolerance) << when << " " << p.bone;
    EXPECT_NEAR(bone->getWorldScaleY(), p.scaleY, tolerance) << when << " " << p.bone;
}

}  // namespace spine_test
