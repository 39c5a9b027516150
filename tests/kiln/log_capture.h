#pragma once
// Collects the warning and error lines kiln logs while it lives (and keeps them
// off stderr), so a test can look for the one clear line a bad file should give.
// Header-only, because each module's test executable links only its own module.
#include <string>
#include <vector>

#include "kiln/base/log.h"

namespace kiln_test {

// Whether one of `lines` contains every fragment.
inline bool anyLineHas(const std::vector<std::string>& lines, const std::vector<std::string>& fragments) {
    for (const std::string& line : lines) {
        bool all = true;
        for (const std::string& f : fragments) all = all && line.find(f) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class LogCapture {
public:
    // Lines go to `lines`.
    LogCapture() : LogCapture(own_) {}
    // Lines go to `into`, which must outlive the capture (a fixture's own list).
    explicit LogCapture(std::vector<std::string>& into) : lines(into) {
        kiln::setLogToStderr(false);
        kiln::setLogSink([&into](kiln::LogLevel level, const std::string& line) {
            if (level >= kiln::LogLevel::Warning) into.push_back(line);
        });
    }
    ~LogCapture() {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line, one a line, for a failure message.
    std::string joined() const {
        std::string all;
        for (const std::string& l : lines) all += l + "\n";
        return all;
    }

private:
    std::vector<std::string> own_;

public:
    std::vector<std::string>& lines;
};

}  // namespace kiln_test
