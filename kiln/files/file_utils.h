#pragma once
// Finding and reading assets, and writing the game's own files safely.
// Asset paths are relative ("Config/UIPaths.json") and are looked up in the
// search paths in order; absolute paths are used as they are.
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/files/file_limits.h"

namespace kiln {

class FileUtils {
public:
    static FileUtils& instance();

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an asset, or "" when no search path holds it.
    std::string fullPathFor(const std::string& path) const;
    bool isFileExist(const std::string& path) const;
    bool isDirectoryExist(const std::string& path) const;

    // Whole-file reads; false/empty when the file is missing, unreadable or
    // larger than its kind's cap (file_limits.h), which is checked before
    // reading. Each failure is one log line naming the file.
    bool readBytes(const std::string& path, std::vector<uint8_t>& out, FileKind kind = FileKind::Any) const;
    bool readText(const std::string& path, std::string& out, FileKind kind) const;
    std::string readText(const std::string& path, FileKind kind = FileKind::Any) const;
    // Whether a file of `size` bytes may be read as `kind`; logs one line naming `path` when not.
    static bool sizeAllowed(const std::string& path, unsigned long long size, FileKind kind);

    // Where the game may write (settings, caches, the debug log). Created on set.
    bool setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writablePath_; }

    // Writes via a temporary file in the same directory and a rename, so a crash
    // mid-write leaves either the old file or the new one, never a torn one.
    // The temporary file is named after the target: "<target>" + kTempMark and
    // mkstemp's six letters or digits, kTempSuffixLength characters in all.
    static constexpr const char kTempMark[] = ".tmp-";
    static constexpr size_t kTempSuffixLength = sizeof(kTempMark) - 1 + 6;
    static bool writeFileAtomically(const std::string& path, const void* data, size_t size);
    // The same, but never replaces a file that is already there (false then):
    // for files named once that must not overwrite another's, such as photos.
    static bool writeNewFileAtomically(const std::string& path, const void* data, size_t size);
    static bool writeFileAtomically(const std::string& path, const std::string& text) {
        return writeFileAtomically(path, text.data(), text.size());
    }
    static bool createDirectories(const std::string& dir);
    static bool removeFile(const std::string& path);

private:
    enum class Publish { Replace, OnlyIfNew };
    static bool writeWhole(const std::string& path, const void* data, size_t size, Publish publish);

    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace kiln
