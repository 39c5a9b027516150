#include "kiln/core_fixture.h"
#include "kiln/core/background_task.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace kiln;

using BackgroundTaskTest = CoreTest;

// Stepped clock: the outcome comes in exactly the frame asked for, whether the
// worker is done long before it or only well after it (the frame waits then),
// and the work ran on another thread.
TEST_F(BackgroundTaskTest, SteppedClockDeliversInTheFrameAskedForWhateverTheWorkersPace) {
    for (int workMs : {0, 200}) {
        SCOPED_TRACE(workMs);
        std::thread::id workThread;
        std::thread::id deliveredOn;
        int deliveredAt = -1, frame = 0;
        bool result = false;
        BackgroundTask::start(
            [&] {
                workThread = std::this_thread::get_id();
                std::this_thread::sleep_for(std::chrono::milliseconds(workMs));
                return true;
            },
            [&](bool ok) {
                deliveredAt = frame;
                result = ok;
                deliveredOn = std::this_thread::get_id();
            },
            5);
        for (frame = 1; frame <= 8; ++frame) stepFrames(1);
        EXPECT_EQ(deliveredAt, 5);
        EXPECT_TRUE(result);
        EXPECT_NE(workThread, std::this_thread::get_id());
        EXPECT_EQ(deliveredOn, std::this_thread::get_id());
    }
}

// Real clock: nothing arrives while the work is still going, however many frames pass.
TEST_F(BackgroundTaskTest, RealClockWaitsForTheWorkWithoutStallingFrames) {
    Director::instance().useRealTimeClock();
    std::atomic<bool> release{false};
    bool delivered = false, result = true;
    BackgroundTask::start(
        [&] {
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        },
        [&](bool ok) {
            delivered = true;
            result = ok;
        },
        2);
    stepFrames(10);
    EXPECT_FALSE(delivered);
    release = true;
    for (int i = 0; i < 500 && !delivered; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        stepFrames(1);
    }
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(result);
    Director::instance().useSteppedClock(1.0 / 60.0);
}

// Torn down before the outcome is due: the work still runs to its end, and
// nothing is delivered into the next game.
TEST_F(BackgroundTaskTest, AResetLetsTheWorkFinishAndDeliversNothing) {
    std::atomic<bool> finished{false};
    bool delivered = false;
    BackgroundTask::start(
        [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            finished = true;
            return true;
        },
        [&](bool) { delivered = true; }, 30);
    stepFrames(2);
    Director::instance().reset();
    Director::instance().runWithScene(Scene::create());
    stepFrames(1);
    EXPECT_TRUE(finished) << "the task let go of in the reset waited for its work";
    stepFrames(40);
    EXPECT_FALSE(delivered);
}
