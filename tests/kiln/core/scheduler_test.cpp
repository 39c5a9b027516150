#include "kiln/core_fixture.h"
#include "kiln/core/scheduler.h"

#include <thread>

using namespace kiln;

using SchedulerTest = CoreTest;

TEST_F(SchedulerTest, IntervalsRepeatsAndDelays) {
    for (int hz : {30, 60, 120}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        Director::instance().useSteppedClock(1.0 / hz);
        Node* n = addNode();
        int every = 0, interval = 0, once = 0, limited = 0;
        std::vector<int> limitedFrames;
        int frame = 0;
        n->schedule([&](float) { ++every; }, 0, "every");
        n->schedule([&](float) { ++interval; }, 0.25f, "quarter");
        n->scheduleOnce([&](float) { ++once; }, 0.5f, "once");
        // Interval 0.1, 2 repeats, delay 0.2: a first call after the delay plus two repeats makes
        // three. At 60 Hz they fall in frames 12, 18 and 24.
        n->schedule([&](float) { ++limited; limitedFrames.push_back(frame); }, 0.1f, 2, 0.2f, "limited");
        for (frame = 1; frame <= hz; ++frame) stepFrames(1);
        EXPECT_EQ(every, hz);
        // The fourth call is due at exactly 1 s, so rounding in the summed steps must not push it
        // past the last frame.
        EXPECT_EQ(interval, 4);
        EXPECT_EQ(once, 1);
        EXPECT_EQ(limited, 3);
        // At 0.2, 0.3 and 0.4 s: in the very frames those times are reached.
        EXPECT_EQ(limitedFrames, (std::vector<int>{hz / 5, hz * 3 / 10, hz * 2 / 5}));
        EXPECT_FALSE(n->isScheduled("once"));
        EXPECT_TRUE(n->isScheduled("quarter"));
        // The callbacks refer to locals of this pass, so the node and its timers must go before
        // the next one.
        n->removeFromParent();
    }
}

TEST_F(SchedulerTest, ChangesDuringATickAreSafe) {
    Node* n = addNode();
    Node* other = addNode();
    int a = 0, b = 0, added = 0;
    n->schedule([&](float) {
        ++a;
        other->unschedule("b");  // removed later in the same tick: must not fire
        n->schedule([&](float) { ++added; }, 0, "added");
        n->unschedule("a");       // removing yourself
    }, 0, "a");
    other->schedule([&](float) { ++b; }, 0, "b");
    stepFrames(1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(added, 0);  // added during the tick: starts next tick
    stepFrames(2);
    EXPECT_EQ(a, 1);
    // Two frames after the first tick, each firing it once.
    EXPECT_EQ(added, 2);
}

TEST_F(SchedulerTest, UpdatesRunByPriorityBeforeTimers) {
    struct Probe : Node {
        std::vector<std::string>* log;
        std::string name;
        void update(float) override { log->push_back(name); }
    };
    std::vector<std::string> log;
    auto make = [&](const char* name, int priority) {
        auto* p = makeAutoreleased<Probe>();
        p->log = &log;
        p->name = name;
        scene->addChild(p);
        p->scheduleUpdate(priority);
        return p;
    };
    // Added before "early", so the log proves that the lower priority value runs first and not the
    // earlier arrival.
    Node* late = make("late", 5);
    make("early", -5);
    late->schedule([&](float) { log.push_back("timer"); }, 0, "t");
    stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"early", "late", "timer"}));
}

TEST_F(SchedulerTest, MainThreadQueueRunsOnTheNextTick) {
    int ran = 0;
    std::thread worker([&] { Director::instance().getScheduler().performInMainThread([&] { ++ran; }); });
    // Joining first makes sure the call is queued, and ran still at 0 shows that it didn't run on
    // the worker's thread.
    worker.join();
    EXPECT_EQ(ran, 0);
    stepFrames(1);
    EXPECT_EQ(ran, 1);
}

TEST_F(SchedulerTest, ReleasingAFinishedTimerThatHoldsTheLastReferenceToANodeKeepsOtherTimers) {
    Node* n = addNode();
    int others = 0;
    n->schedule([&](float) { ++others; }, 0, "other");
    {
        RefPtr<Node> orphan = Node::create();
        orphan->schedule([](float) {}, 1.0f, "own");
        // The closure becomes the node's last owner once this block ends and the pool lets go.
        // Releasing the finished timer, about frame 3 (0.05 * 60), then destroys the node and its
        // own timer in the middle of the scheduler's work.
        n->scheduleOnce([orphan](float) {}, 0.05f, "once");
    }
    stepFrames(10);
    // One call in each of the 10 frames: "other" must not be skipped or dropped by that nested
    // removal.
    EXPECT_EQ(others, 10);
}

TEST_F(SchedulerTest, ACallbackThatReschedulesItsOwnKeyKeepsTheNewTimer) {
    // A pulse that sets itself up again under the same key from inside its own call,
    // and still reads what it captured afterwards.
    Node* n = addNode();
    std::vector<double> firedAt;
    auto now = [] { return Director::instance().getTotalTime(); };
    auto label = std::make_shared<std::string>("pulse");
    n->scheduleOnce([&, n, label](float) {
        firedAt.push_back(now());
        // Takes the key of the timer now firing: when the finished one is cleared away, this new
        // one must stay.
        n->scheduleOnce([&](float) { firedAt.push_back(now()); }, 0.5f, "pulse");
        EXPECT_EQ(*label, "pulse");
    }, 0.5f, "pulse");
    // Only the callback's capture now owns the string, so the check after rescheduling needs the
    // running callback to be still alive.
    label.reset();
    // 90 frames are 1.5 s, enough for the calls at 0.5 and 1.0 and for a wrong third one to show.
    stepFrames(90);
    ASSERT_EQ(firedAt.size(), 2u);
    EXPECT_NEAR(firedAt[0], 0.5, 1e-6);
    EXPECT_NEAR(firedAt[1] - firedAt[0], 0.5, 1e-6);
    EXPECT_FALSE(n->isScheduled("pulse"));
}
