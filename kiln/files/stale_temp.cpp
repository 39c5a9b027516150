#include "kiln/files/stale_temp.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"

namespace kiln {

namespace {
const std::string kPhotoNameMarkTail = ".taken";
}  // namespace

std::string photoNameMarkFor(const std::string& photoPath) {
    size_t slash = photoPath.rfind('/');
    size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    return photoPath.substr(0, nameAt) + "." + photoPath.substr(nameAt) + kPhotoNameMarkTail;
}

bool isPhotoNameMark(const std::string& name) {
    const std::string& tail = kPhotoNameMarkTail;
    return name.size() > 1 + tail.size() && name[0] == '.' &&
           name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
}

namespace {

bool endsWithTempSuffix(const std::string& name) {
    // mkstemp's six letters or digits after the mark.
    const std::string mark = FileUtils::kTempMark;
    const size_t suffix = FileUtils::kTempSuffixLength;
    if (name.size() < suffix + 1) return false;
    size_t at = name.size() - suffix;
    if (name.compare(at, mark.size(), mark) != 0) return false;
    for (size_t i = at + mark.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

size_t clearFolder(const std::string& dir, std::time_t before, int depth) {
    DIR* folder = ::opendir(dir.c_str());
    if (!folder) return 0;
    size_t removed = 0;
    while (dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        std::string path = dir + "/" + name;
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            if (depth > 0) removed += clearFolder(path, before, depth - 1);
            continue;
        }
        if (!S_ISREG(st.st_mode) || st.st_mtime >= before) continue;
        if (!endsWithTempSuffix(name) && !isPhotoNameMark(name)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    ::closedir(folder);
    return removed;
}

}  // namespace

size_t removeStaleTemporaryFiles(const std::string& dir, std::time_t startedAt, int depth) {
    if (dir.empty()) return 0;
    std::string root = dir.back() == '/' && dir.size() > 1 ? dir.substr(0, dir.size() - 1) : dir;
    size_t removed = clearFolder(root, startedAt - kStaleTempMarginSeconds, depth);
    if (removed > 0) logInfo("FileUtils: removed %zu temporary files a stopped game left in %s", removed, root.c_str());
    return removed;
}

}  // namespace kiln
