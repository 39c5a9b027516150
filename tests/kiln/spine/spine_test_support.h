#pragma once
// Shared bits of the skeleton tests: where the hand-made fixtures live, a
// loader for them, and the shared log catcher for checking error lines.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kiln/spine/atlas.h"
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

}  // namespace spine_test
