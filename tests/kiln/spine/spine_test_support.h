#pragma once
// Shared bits of the skeleton tests: where the hand-made fixtures live, a
// loader for them, and a log catcher for checking error lines.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton_json.h"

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

// Collects log lines while alive (and keeps them off stderr).
class LogCatcher {
public:
    LogCatcher() {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](kiln::LogLevel level, const std::string& line) {
            if (level >= kiln::LogLevel::Warning) lines.push_back(line);
        });
    }
    ~LogCatcher() {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    std::string joined() const {
        std::string all;
        for (auto& l : lines) all += l + "\n";
        return all;
    }
    std::vector<std::string> lines;
};

}  // namespace spine_test
