// Workers lower themselves, and only themselves, behind the frame's threads.
#include "kiln/base/thread_priority.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

int niceOfThisThread() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid))); }

TEST(ThreadPriority, AWorkerRunsBehindFramesAndTheThreadThatStartedItDoesNot) {
    const int before = niceOfThisThread();
    int worker = -100;
    bool lowered = false;
    std::thread([&] {
        lowered = kiln::runBehindFrames();
        worker = niceOfThisThread();
    }).join();
    EXPECT_TRUE(lowered);
    // A game started further behind (nice above 10) keeps its value: it is never raised.
    EXPECT_EQ(worker, before > kiln::kWorkerNice ? before : kiln::kWorkerNice);
    EXPECT_EQ(niceOfThisThread(), before);
}

}  // namespace
#endif
