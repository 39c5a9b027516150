#include "kiln/files/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "kiln/base/log.h"
#include "kiln/files/data_folder_sync.h"

namespace kiln {
namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths); }

void FileUtils::addSearchPath(const std::string& path, bool front) {
    if (front) searchPaths_.insert(searchPaths_.begin(), path);
    else searchPaths_.push_back(path);
}

static bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first search path with a regular file wins, so order decides overrides. Absolute paths skip
// the search. Both "res" and "res/" give "res/a.png" for "a.png".
std::string FileUtils::fullPathFor(const std::string& path) const {
    if (path.empty()) return "";
    if (path[0] == '/') return isRegularFile(path) ? path : "";
    for (const std::string& dir : searchPaths_) {
        std::string candidate = dir.empty() ? path : dir + (dir.back() == '/' ? "" : "/") + path;
        if (isRegularFile(candidate)) return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(const std::string& path) const { return !fullPathFor(path).empty(); }

bool FileUtils::isDirectoryExist(const std::string& path) const {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

const char* FileLimits::name(FileKind kind) {
    switch (kind) {
        case FileKind::Settings: return "settings file";
        case FileKind::Table: return "table";
        case FileKind::Layout: return "layout";
        case FileKind::Particles: return "particle file";
        case FileKind::Atlas: return "atlas";
        case FileKind::Skeleton: return "skeleton";
        case FileKind::Shader: return "shader";
        case FileKind::Picture: return "picture";
        case FileKind::Font: return "font";
        case FileKind::Any: break;
    }
    return "file";
}

bool FileUtils::sizeAllowed(const std::string& path, unsigned long long size, FileKind kind) {
    if (size <= FileLimits::maxBytes(kind)) return true;
    logError("FileUtils: %s is %llu bytes, more than a %s may have (%zu); not read", path.c_str(), size,
             FileLimits::name(kind), FileLimits::maxBytes(kind));
    return false;
}

bool FileUtils::readBytes(const std::string& path, std::vector<uint8_t>& out, FileKind kind) const {
    out.clear();
    std::string full = fullPathFor(path);
    if (full.empty()) {
        logWarning("FileUtils: file not found: %s", path.c_str());
        return false;
    }
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        logWarning("FileUtils: cannot open %s: %s", full.c_str(), std::strerror(errno));
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) return false;
    if (!sizeAllowed(full, static_cast<unsigned long long>(size), kind)) return false;
    out.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        logWarning("FileUtils: read failed: %s", full.c_str());
        out.clear();
        return false;
    }
    return true;
}

bool FileUtils::readText(const std::string& path, std::string& out, FileKind kind) const {
    std::vector<uint8_t> bytes;
    bool ok = readBytes(path, bytes, kind);
    out.assign(bytes.begin(), bytes.end());
    return ok;
}

std::string FileUtils::readText(const std::string& path, FileKind kind) const {
    std::string text;
    readText(path, text, kind);
    return text;
}

bool FileUtils::setWritablePath(const std::string& dir) {
    if (!createDirectories(dir)) return false;
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        logError("FileUtils: cannot write in %s: %s", dir.c_str(), std::strerror(errno));
        return false;
    }
    writablePath_ = dir.back() == '/' ? dir : dir + "/";
    return true;
}

bool FileUtils::createDirectories(const std::string& dir) {
    std::error_code made, looked;
    fs::create_directories(dir, made);
    if (!fs::is_directory(dir, looked)) {
        // Say why: a folder without rights is not a missing one.
        std::string why = made ? made.message() : looked ? looked.message() : "a file is in the way";
        logError("FileUtils: cannot create directory %s: %s", dir.c_str(), why.c_str());
        return false;
    }
    return true;
}

bool FileUtils::removeFile(const std::string& path) {
    if (::unlink(path.c_str()) != 0) return false;
    dataFolderChanged();
    return true;
}

namespace {

// link() failed because the file system keeps no hard links (the browser's
// in-memory one says EMLINK; FAT and some network shares say EPERM or ENOTSUP),
// not because the name is taken.
bool noHardLinksHere(int err) {
    return err == EMLINK || err == EPERM || err == ENOSYS || err == ENOTSUP || err == EOPNOTSUPP;
}

// Without hard links: the name is claimed with an empty file made only where
// nothing is, then the whole file is renamed over the claim. Another writer's
// file is still never replaced; a reader may see the claim empty for a moment.
bool claimThenRename(const std::string& temp, const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    ::close(fd);
    if (::rename(temp.c_str(), path.c_str()) == 0) return true;
    int err = errno;
    ::unlink(path.c_str());
    errno = err;
    return false;
}

}  // namespace

bool FileUtils::writeFileAtomically(const std::string& path, const void* data, size_t size) {
    return writeWhole(path, data, size, Publish::Replace);
}

bool FileUtils::writeNewFileAtomically(const std::string& path, const void* data, size_t size) {
    return writeWhole(path, data, size, Publish::OnlyIfNew);
}

bool FileUtils::writeWhole(const std::string& path, const void* data, size_t size, Publish publish) {
    std::string temp = path + kTempMark + "XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        logError("FileUtils: cannot create a temporary file for %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    const char* p = static_cast<const char*>(data);
    size_t left = size;
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ::fchmod(fd, 0644);
    ok = (::close(fd) == 0) && ok;
    if (ok && publish == Publish::Replace && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
    // link() puts the whole file in place only where nothing is: another writer's
    // file of the same name is never replaced.
    if (ok && publish == Publish::OnlyIfNew) {
        ok = ::link(temp.c_str(), path.c_str()) == 0;
        if (!ok && noHardLinksHere(errno)) ok = claimThenRename(temp, path);
        int linkErrno = errno;
        ::unlink(temp.c_str());
        errno = linkErrno;
    }
    if (!ok) {
        logError("FileUtils: writing %s failed: %s", path.c_str(), std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    dataFolderChanged();
    return true;
}

}  // namespace kiln
