#include "kiln/files/file_prefetch.h"

#include <filesystem>
#include <system_error>

#include "kiln/base/work_lane.h"

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kiln {

std::vector<std::string> filesToPrefetch(const std::string& dir, std::uintmax_t capBytes) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) return files;
    std::uintmax_t asked = 0;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError)) continue;
        std::uintmax_t size = it->file_size(entryError);
        if (entryError || size > capBytes - asked) continue;
        files.push_back(it->path().string());
        asked += size;
    }
    return files;
}

void prefetchFolder(const std::string& dir) {
#if defined(__unix__)
    // Only worth it where the files are on a disk behind a page cache, read on a thread of its own.
    if (!workLanesHaveThreads()) return;
    // Never ended: it touches nothing of the game's, only the folder, and may end with the process.
    static WorkLane* lane = new WorkLane();
    lane->post([dir] {
        for (const std::string& path : filesToPrefetch(dir, kPrefetchBytes)) {
            int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
            ::close(fd);
        }
    });
#else
    (void)dir;
#endif
}

}  // namespace kiln
