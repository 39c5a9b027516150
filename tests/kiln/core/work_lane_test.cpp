// Work lanes: jobs run in the order posted, off the calling thread where lanes
// have threads; a wait returns once they have run; an ending lane runs what waits.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "kiln/base/work_lane.h"

using namespace kiln;

TEST(WorkLane, RunsJobsInOrderOffTheCallerAndWaitsForThem) {
    ASSERT_TRUE(workLanesHaveThreads());
    WorkLane lane;
    EXPECT_TRUE(lane.idle());
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    for (int i = 0; i < 50; ++i)
        lane.post([&, i] {
            if (std::this_thread::get_id() == caller) onCaller = true;
            std::lock_guard<std::mutex> lock(mutex);
            order.push_back(i);
        });
    lane.waitIdle();
    EXPECT_TRUE(lane.idle());
    EXPECT_FALSE(onCaller.load());
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
    EXPECT_FALSE(runWorkSlice(5.0));  // nothing runs between frames where lanes have threads
}

TEST(WorkLane, AnEndingLaneRunsEveryJobStillWaiting) {
    std::atomic<int> ran{0};
    {
        WorkLane lane;
        lane.post([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        for (int i = 0; i < 10; ++i) lane.post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 10);
}
