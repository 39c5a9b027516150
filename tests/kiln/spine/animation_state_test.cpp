/*
 * Plays the animations of a small arm skeleton and checks both the resulting pose and the order in
 * which listeners are told of it. The fixture's listeners turn each notification into a line of
 * text, and run() steps the state, applies it to the skeleton and updates the world transforms.
 * Many cases are played with small steps and again with one large step, because the notifications
 * must not depend on the frame rate. The remaining tests cover queue delays, time scales, layered
 * tracks and what happens to the pose when an animation is replaced or cleared.
 */
#include <gtest/gtest.h>

#include "kiln/spine/animation_state.h"
#include "kiln/spine/skeleton.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::LogCatcher;

namespace {

// Listeners write one line per notification: "start swing", "event sound 38 end" ...
class AnimationStateTest : public ::testing::Test {
protected:
    // Several tests call this again for each case, so it must start everything afresh: the notes
    // and times are cleared, and the skeleton and state are replaced.
    void SetUp() override {
        notes.clear();
        completeTimes.clear();
        data = spine_test::loadArm();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_unique<AnimationState>(data);
        state->setStartListener([this](TrackEntry* e) { notes.push_back("start " + e->getAnimationName()); });
        state->setEndListener([this](TrackEntry* e) { notes.push_back("end " + e->getAnimationName()); });
        state->setCompleteListener([this](TrackEntry* e) {
            notes.push_back("complete " + e->getAnimationName());
            completeTimes.push_back(e->getTrackTime());
        });
        state->setEventListener([this](TrackEntry*, const SkeletonEvent& ev) {
            std::string line = "event " + ev.getName() + " " + std::to_string(ev.intValue);
            // The text is added only when there is one, so a plain sound event ends with its
            // number, as in kSound0.
            if (!ev.stringValue.empty()) line += " " + ev.stringValue;
            notes.push_back(line);
        });
    }
    // Each update is followed by an apply, as in a frame of the game. The world transforms are
    // worked out once at the end, since the tests read only local bone values.
    void run(float dt, int steps) {
        for (int i = 0; i < steps; ++i) {
            state->update(dt);
            state->apply(*skeleton);
        }
        skeleton->updateWorldTransform();
    }
    float rootX() const { return skeleton->findBone("root")->x; }

    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
    std::unique_ptr<AnimationState> state;
    std::vector<std::string> notes;
    std::vector<float> completeTimes;
};

const std::string kSound0 = "event sound 38";
const std::string kEffect = "event effect 0 Particles/effect_milk.plist";
const std::string kSound1 = "event sound 7 end";

// The three step patterns reach about 2.33, 2.25 and 2.25 seconds, each past two passes but short
// of the third effect at 2.5. The single step of 2.25 must therefore report both passes in full
// and in order.
TEST_F(AnimationStateTest, LoopingSwingCompletesAtTheEndOfEveryPass) {
    // swing (1 s) fires sound at 0, effect at 0.5 and sound at 1; a pass ends
    // at 1, where the next pass's sound at 0 follows the complete.
    const std::vector<std::string> expected = {"start swing", kSound0, kEffect, kSound1, "complete swing",
                                               kSound0, kEffect, kSound1, "complete swing", kSound0};
    struct Case {
        float dt;
        int steps;
    };
    for (Case c : {Case{1 / 60.f, 140}, Case{0.75f, 3}, Case{2.25f, 1}}) {
        SetUp();
        state->setAnimation(0, "swing", true);
        run(c.dt, c.steps);
        EXPECT_EQ(notes, expected) << "dt " << c.dt;
        ASSERT_EQ(completeTimes.size(), 2u);
        // Only the small steps have their times checked, as a large step may cross the end of a
        // pass by far more than a frame.
        if (c.dt < 0.1f) {
            // Reported in the frame that crosses the end of the pass.
            EXPECT_GE(completeTimes[0], 1.0f);
            EXPECT_LT(completeTimes[0], 1.0f + c.dt);
            EXPECT_GE(completeTimes[1], 2.0f);
            EXPECT_LT(completeTimes[1], 2.0f + c.dt);
        }
    }
}

// Played to 2.5 or 5 seconds, the entry stays current after its end. Its animation time stops at
// 1, which leaves the root at 20, and neither the events nor the complete come again.
TEST_F(AnimationStateTest, OnceOnlyAnimationCompletesOnceAndHoldsItsLastFrame) {
    const std::vector<std::string> expected = {"start swing", kSound0, kEffect, kSound1, "complete swing"};
    struct Case {
        float dt;
        int steps;
    };
    for (Case c : {Case{1 / 60.f, 150}, Case{5.0f, 1}}) {
        SetUp();
        state->setAnimation(0, "swing", false);
        run(c.dt, c.steps);
        EXPECT_EQ(notes, expected) << "dt " << c.dt;
        ASSERT_TRUE(state->getCurrent(0));
        EXPECT_TRUE(state->getCurrent(0)->isComplete());
        EXPECT_FLOAT_EQ(state->getCurrent(0)->getAnimationTime(), 1.0f);
        EXPECT_FLOAT_EQ(rootX(), 20);
    }
}

// Starting an animation and stepping by 0 must already show its first keys: the root returns from
// 10 to 0 and the sound at 0 fires.
TEST_F(AnimationStateTest, ZeroStepAppliesTheFirstFrameAndItsEventsOnce) {
    state->setAnimation(0, "swing", true);
    run(0.5f, 1);
    EXPECT_FLOAT_EQ(rootX(), 10);
    notes.clear();
    skeleton->setToSetupPose();
    state->setAnimation(0, "swing", true);
    state->update(0);
    state->apply(*skeleton);
    EXPECT_FLOAT_EQ(rootX(), 0);
    EXPECT_TRUE(skeleton->findSlot("hat")->getAttachment());
    // A second step of 0 must not fire the sound at 0 again.
    state->update(0);
    EXPECT_EQ(notes, (std::vector<std::string>{"end swing", "start swing", kSound0}));
}

// Both patterns play 0.6 s. The 0.1 s left after short ends must go to swing, even when the switch
// falls in the middle of a step.
TEST_F(AnimationStateTest, QueuedAnimationFollowsAtTheEnd) {
    // short lasts 0.5 s; swing follows it and gets the rest of the step.
    const std::vector<std::string> expected = {"start short", kEffect, "complete short", "end short", "start swing", kSound0};
    struct Case {
        float dt;
        int steps;
    };
    for (Case c : {Case{0.2f, 3}, Case{0.6f, 1}}) {
        SetUp();
        state->setAnimation(0, "short", false);
        TrackEntry* next = state->addAnimation(0, "swing", true, 0);
        ASSERT_TRUE(next);
        run(c.dt, c.steps);
        EXPECT_EQ(notes, expected) << "dt " << c.dt;
        ASSERT_TRUE(state->getCurrent(0));
        EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "swing");
        EXPECT_NEAR(state->getCurrent(0)->getTrackTime(), 0.1f, 1e-5);
        // swing at 0.1: root is 10 * 0.1 / 0.5 along; short's key at 0.5 is gone.
        EXPECT_NEAR(rootX(), 2, 1e-4);
    }
}

// The loop row plays 1.3 s of a 1 s animation, so the pass under way ends at 2.0. The negative row
// switches at 0.5 - 0.25 = 0.25.
TEST_F(AnimationStateTest, QueueDelays) {
    struct Case {
        const char* name;
        const char* first;
        bool firstLoops;
        float playedBeforeAdd;
        float delay;
        float switchAt;  // time since the first started
    };
    const Case cases[] = {
        {"positive delay counts from the start of the one before", "swing", true, 0, 0.3f, 0.3f},
        {"zero delay after a loop waits for the end of the current pass", "swing", true, 1.3f, 0, 2.0f},
        {"negative delay starts that much before the end", "short", false, 0, -0.25f, 0.25f},
        {"zero delay after a finished animation starts at once", "short", false, 0.8f, 0, 0.8f},
    };
    for (const Case& c : cases) {
        SetUp();
        state->setAnimation(0, c.first, c.firstLoops);
        if (c.playedBeforeAdd > 0) run(c.playedBeforeAdd, 1);
        state->addAnimation(0, "idle", false, c.delay);
        // Time left until the switch. When positive, the first run stops 0.05 short of it and the
        // next 0.1 crosses it, which leaves the new entry at 0.05. When it is 0, the switch comes
        // at once and the entry gets the full 0.1.
        float lead = c.switchAt - c.playedBeforeAdd;
        if (lead > 0) {
            run(lead - 0.05f, 1);
            EXPECT_EQ(state->getCurrent(0)->getAnimationName(), c.first) << c.name;
        }
        run(0.1f, 1);
        ASSERT_EQ(state->getCurrent(0)->getAnimationName(), "idle") << c.name;
        EXPECT_NEAR(state->getCurrent(0)->getTrackTime(), lead > 0 ? 0.05f : 0.1f, 1e-5) << c.name;
    }
}

// The start is reported when the entry is added, but its time stays at 0 and no event fires until
// the delay is over. After 0.4 + 0.2 s, 0.1 s has been played.
TEST_F(AnimationStateTest, AddOnAnEmptyTrackWaitsForItsDelay) {
    TrackEntry* entry = state->addAnimation(0, "swing", false, 0.5f);
    ASSERT_TRUE(entry);
    EXPECT_EQ(notes, (std::vector<std::string>{"start swing"}));
    run(0.4f, 1);
    EXPECT_EQ(notes.size(), 1u);
    EXPECT_FLOAT_EQ(entry->getTrackTime(), 0);
    run(0.2f, 1);
    EXPECT_EQ(notes.back(), kSound0);
    EXPECT_NEAR(entry->getTrackTime(), 0.1f, 1e-5);
}

// The first step adds 0.25 * 2 = 0.5, the second 0.25 * 2 * 0.5 = 0.25, and a state scale of 0
// stops the track without ending it.
TEST_F(AnimationStateTest, TimeScalesMultiply) {
    TrackEntry* entry = state->setAnimation(0, "idle", true);
    state->setTimeScale(2);
    run(0.25f, 1);
    EXPECT_NEAR(entry->getTrackTime(), 0.5f, 1e-6);
    entry->setTimeScale(0.5f);
    run(0.25f, 1);
    EXPECT_NEAR(entry->getTrackTime(), 0.75f, 1e-6);
    state->setTimeScale(0);
    run(1, 1);
    EXPECT_NEAR(entry->getTrackTime(), 0.75f, 1e-6);
}

// The root was moved by swing and has no key in idle, so it must go back to its setup value of 0
// and not stay at 10. A bone that neither animation keys keeps whatever other code gave it.
TEST_F(AnimationStateTest, SwitchingPutsPropertiesOnlyTheOldOneKeyedBackToSetup) {
    state->setAnimation(0, "swing", true);
    run(0.5f, 1);
    ASSERT_FLOAT_EQ(rootX(), 10);
    skeleton->findBone("norot")->x = 7;  // keyed by neither: left alone
    state->setAnimation(0, "idle", true);
    run(0.5f, 1);
    EXPECT_FLOAT_EQ(rootX(), 0);
    EXPECT_FLOAT_EQ(skeleton->findBone("upper")->rotation, 90 + 10);
    EXPECT_FLOAT_EQ(skeleton->findBone("lower")->scaleX, 2);
    EXPECT_FLOAT_EQ(skeleton->findBone("norot")->x, 7);
    EXPECT_EQ(skeleton->getDrawOrder()[0]->getName(), "body");
}

TEST_F(AnimationStateTest, ListenersMayStartAnotherAnimation) {
    // As the hint hand does: when the press finishes, play the next gesture.
    state->setCompleteListener([this](TrackEntry* e) {
        notes.push_back("complete " + e->getAnimationName());
        if (e->getAnimationName() == "short") state->setAnimation(e->getTrackIndex(), "idle", false);
    });
    state->setAnimation(0, "short", false);
    run(0.6f, 1);
    EXPECT_EQ(notes, (std::vector<std::string>{"start short", kEffect, "complete short", "end short", "start idle"}));
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "idle");
    run(0.5f, 1);
    EXPECT_NEAR(state->getCurrent(0)->getTrackTime(), 0.5f, 1e-6);
}

// Clearing drops the queue too: the second run would reach the end of swing, where idle was due,
// yet no start is noted. The root stays where the last apply put it.
TEST_F(AnimationStateTest, ClearTrackEndsItAndKeepsThePose) {
    state->setAnimation(0, "swing", true);
    state->addAnimation(0, "idle", true, 0);
    run(0.5f, 1);
    state->clearTrack(0);
    EXPECT_EQ(state->getCurrent(0), nullptr);
    EXPECT_EQ(notes.back(), "end swing");
    run(0.5f, 1);
    EXPECT_FLOAT_EQ(rootX(), 10);
    EXPECT_EQ(notes.back(), "end swing");
}

// Tracks are applied from the lowest number up, so a higher one overrides just the properties it
// has a value for at that time.
TEST_F(AnimationStateTest, UpperTracksLayOverLowerOnes) {
    state->setAnimation(0, "swing", true);
    state->setAnimation(1, "idle", true);
    state->setAnimation(2, "short", true);
    run(0.25f, 1);
    // idle on track 1 owns upper's rotation; short on track 2 has no key
    // before 0.5, so the root keeps what swing on track 0 gave it.
    EXPECT_FLOAT_EQ(skeleton->findBone("upper")->rotation, 90 + 5);
    EXPECT_FLOAT_EQ(rootX(), 5);
    EXPECT_FLOAT_EQ(skeleton->findBone("lower")->scaleX, 2 * (1 + 0.0175f));
}

// Both calls return null and log one line with the name. The check comes before anything is
// replaced, so swing goes on as the current animation.
TEST_F(AnimationStateTest, UnknownAnimationIsLoggedAndChangesNothing) {
    state->setAnimation(0, "swing", true);
    LogCatcher log;
    EXPECT_EQ(state->setAnimation(0, "dance", true), nullptr);
    EXPECT_EQ(state->addAnimation(0, "dance", true, 0), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("dance"), std::string::npos);
    EXPECT_EQ(state->getCurrent(0)->getAnimationName(), "swing");
}

}  // namespace
