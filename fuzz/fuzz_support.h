#pragma once
// Shared by the fuzz targets: quiet logs, a scratch folder for targets that
// read their input from a file, and one headless GL context for those that
// make textures.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "kiln/base/log.h"

namespace fuzz {

inline void quietLogs() {
    kiln::setLogToStderr(false);
}

// A folder of this process's own, in memory where the machine has /dev/shm (the
// settings are written atomically with an fsync on every run).
inline const std::string& scratchDir() {
    static std::string dir = [] {
        std::error_code ec;
        std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("bb-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d / "Config");
        return d.string();
    }();
    return dir;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace fuzz
