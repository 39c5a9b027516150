#include "kiln/base/thread_priority.h"

#if defined(__linux__)
#include <cerrno>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace kiln {

bool runBehindFrames() {
#if defined(__linux__)
    // On Linux (Android included) the nice value belongs to the thread: a
    // thread id as the "process" changes that thread alone.
    const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
    errno = 0;
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (errno == 0 && now >= kWorkerNice) return true;  // behind already: never raised
    return ::setpriority(PRIO_PROCESS, thread, kWorkerNice) == 0;
#else
    return false;
#endif
}

}  // namespace kiln
