#pragma once
// Collects warning and error log lines while in scope (and keeps them off stderr).
#include <string>
#include <vector>

#include "kiln/base/log.h"

namespace particles_test {

class LogCapture {
public:
    LogCapture() {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](kiln::LogLevel level, const std::string& line) {
            if (level >= kiln::LogLevel::Warning) lines.push_back(line);
        });
    }
    ~LogCapture() {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

}  // namespace particles_test
