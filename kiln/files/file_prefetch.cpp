/*
 * Walks a folder tree on a detached thread and asks the system to read its regular files ahead,
 * within a byte budget. Errors go into error codes, since an exception leaving the thread would
 * end the process.
 */
#include "kiln/files/file_prefetch.h"

#include <filesystem>
#include <system_error>
#include <thread>

#include "kiln/base/thread_priority.h"

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kiln {

void prefetchFolder(const std::string& dir) {
#if defined(__unix__)
    // Detached: it touches nothing of the game's, only the folder, and may end with the process.
    std::thread([dir] {
        runBehindFrames();
        namespace fs = std::filesystem;
        std::error_code ec;
        std::uintmax_t asked = 0;
        for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
             !ec && it != end; it.increment(ec)) {
            std::error_code entryError;
            if (!it->is_regular_file(entryError)) continue;
            std::uintmax_t size = it->file_size(entryError);
            // Skips rather than stops: with 250 MiB asked of 256, a 10 MiB file is passed over but
            // a later 4 MiB one still fits.
            if (entryError || asked + size > kPrefetchBytes) continue;
            int fd = ::open(it->path().c_str(), O_RDONLY | O_CLOEXEC);
            if (fd < 0) continue;
            ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
            ::close(fd);
            asked += size;
        }
    }).detach();
#else
    (void)dir;
#endif
}

}  // namespace kiln
