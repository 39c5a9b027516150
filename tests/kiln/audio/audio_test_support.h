#pragma once
// Shared pieces of the audio tests: a scratch folder of small generated sound
// files on the asset search path, and a log catcher.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln_audio_test {

// A 16-bit mono PCM WAV holding a quiet sine tone.
inline std::vector<uint8_t> makeWav(double seconds, int rate = 22050) {
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::vector<uint8_t> out;
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i))); };
    auto put16 = [&](uint16_t v) { out.push_back(static_cast<uint8_t>(v)); out.push_back(static_cast<uint8_t>(v >> 8)); };
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF"); put32(36 + dataBytes); tag("WAVE");
    tag("fmt "); put32(16); put16(1); put16(1); put32(rate); put32(rate * 2); put16(2); put16(16);
    tag("data"); put32(dataBytes);
    for (uint32_t i = 0; i < frames; ++i)
        put16(static_cast<uint16_t>(static_cast<int16_t>(3000 * std::sin(2 * M_PI * 440 * i / rate))));
    return out;
}

// A folder put first on the search path for the life of the object.
class ScratchAssets {
public:
    ScratchAssets() {
        dir_ = std::filesystem::temp_directory_path() / ("kiln_audio_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        saved_ = kiln::FileUtils::instance().searchPaths();
        kiln::FileUtils::instance().setSearchPaths({dir_.string()});
    }
    ~ScratchAssets() {
        kiln::FileUtils::instance().setSearchPaths(saved_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    void write(const std::string& name, const std::string& text) const { std::ofstream(dir_ / name) << text; }

private:
    std::filesystem::path dir_;
    std::vector<std::string> saved_;
};

// Collects warning and error lines while it lives.
class LogCatcher {
public:
    LogCatcher() {
        kiln::setLogToStderr(false);
        kiln::setLogSink([this](kiln::LogLevel level, const std::string& line) {
            if (level >= kiln::LogLevel::Warning) lines_.push_back(line);
        });
    }
    ~LogCatcher() {
        kiln::setLogSink(nullptr);
        kiln::setLogToStderr(true);
    }
    const std::vector<std::string>& lines() const { return lines_; }
    int countMentioning(const std::string& text) const {
        int n = 0;
        for (const std::string& line : lines_) n += line.find(text) != std::string::npos;
        return n;
    }

private:
    std::vector<std::string> lines_;
};

}  // namespace kiln_audio_test
