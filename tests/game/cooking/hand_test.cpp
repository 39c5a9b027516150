// The hint hand's drag cycle, fade-ins and completion flags, on the game's
// own hand skeleton. The tests watch what the hand shows frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/SkHand.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/spine/skeleton_animation.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// One thing the hand started showing: an animation (re)started at a place.
struct Shown {
    std::string animation;
    // Where the hand stood in the frame in which the start was noticed.
    Vec2 at;
    // In seconds, counted from the frames that watch() has run in this test. Clearing the list
    // does not reset it, so only differences between two entries mean anything.
    double time;
};

// Puts a hint hand alone into an empty scene and checks its drags, fades and completion flags by
// what it shows. watch() steps the game frame by frame and records each start of an animation with
// its place and time, and the tests compare that list with the expected passes. The expected times
// are built from the skeleton's own animation lengths. Where only the end state matters, advance()
// is used, and those frames are not recorded.
class HandTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
        hand_ = SkHand::create();
        ASSERT_NE(hand_, nullptr);
        // The helpers read the skeleton without checking it, so a failed load has to stop the test
        // here.
        ASSERT_NE(hand_->getSkHandAni(), nullptr) << "Ani/shouzhi must load";
        kiln::Director::instance().getRunningScene()->addChild(hand_, 10);
        // Starting hidden means that a visible hand later on was shown by the call under test.
        hand_->setVisible(false);
    }

    // Runs frame by frame for `seconds`, noting every (re)start of an animation.
    void watch(double seconds) {
        // Rounds to whole frames at 60 a second: 2.34 seconds is 140.4 frames and becomes 140.
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            step();
            ++frame_;
            kiln::TrackEntry* entry = hand_->getSkHandAni()->getCurrent(0);
            float trackTime = entry ? entry->getTrackTime() : 0;
            // A start shows as a new track entry or as a track time that jumped back. The second
            // check catches a restart that has the same entry address as before.
            if (entry && (entry != lastEntry_ || trackTime < lastTrackTime_))
                shown_.push_back({entry->getAnimationName(), hand_->getPosition(), frame_ / 60.0});
            lastEntry_ = entry;
            lastTrackTime_ = trackTime;
        }
    }

    // Forget what was seen so far; only later (re)starts count.
    void rebase() {
        // Clearing the list is not enough when an animation was started since the last watched
        // frame: its new entry would be reported as a start on the next one. Taking over the
        // current entry and time prevents that.
        shown_.clear();
        lastEntry_ = hand_->getSkHandAni()->getCurrent(0);
        lastTrackTime_ = lastEntry_ ? lastEntry_->getTrackTime() : 0;
    }

    int count(const std::string& animation) const {
        int n = 0;
        for (const Shown& s : shown_) n += s.animation == animation;
        return n;
    }

    float duration(const char* animation) const {
        const kiln::Animation* a = hand_->getSkHandAni()->getSkeletonData().findAnimation(animation);
        // An unknown name counts as 0 seconds.
        return a ? a->duration : 0;
    }

    // The fades act on the skeleton node, so its opacity is read and not the hand's own.
    uint8_t skeletonOpacity() const { return hand_->getSkHandAni()->getOpacity(); }

    SkHand* hand_ = nullptr;
    std::vector<Shown> shown_;
    kiln::TrackEntry* lastEntry_ = nullptr;
    float lastTrackTime_ = 0;
    int frame_ = 0;
};

// Both points share the same y, so comparing x is enough to tell where the hand is.
const Vec2 kBegin(100, 200);
const Vec2 kEnd(500, 200);  // 400 points: a 1 s glide

TEST_F(HandTest, ACountedDragShowsItsPassesWithTheirPausesThenHides) {
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, 2, 1.0f);
    EXPECT_FLOAT_EQ(hand_->getMoveTime(), 1.0f);
    EXPECT_TRUE(hand_->isVisible());
    // Two passes of press, one second of glide and lift, then the pause between them and one more
    // second, in which a third pass would show up.
    watch(2 * (duration("shou_dianxiaqu") + 1.0 + duration("shou_taiqilai")) + 1.0 + 1.0);

    ASSERT_EQ(shown_.size(), 4u);
    const char* expected[] = {"shou_dianxiaqu", "shou_taiqilai", "shou_dianxiaqu", "shou_taiqilai"};
    const Vec2 where[] = {kBegin, kEnd, kBegin, kEnd};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(shown_[i].animation, expected[i]) << i;
        EXPECT_NEAR(shown_[i].at.x, where[i].x, 0.01) << i;
    }
    // From the start of the press to the start of the lift, less the press itself, leaves the
    // glide. Starts are only seen on whole frames, hence the tolerance of one and a half frames.
    double glide = shown_[1].time - shown_[0].time - duration("shou_dianxiaqu");
    EXPECT_NEAR(glide, 1.0, 1.5 / 60);
    double pause = shown_[2].time - shown_[1].time - duration("shou_taiqilai");
    EXPECT_NEAR(pause, 1.0, 1.5 / 60);
    EXPECT_FALSE(hand_->isVisible()) << "hidden after the last pass";
    EXPECT_EQ(hand_->getRepeatTimes(), 0);
}

TEST_F(HandTest, AnEndlessDragRepeatsAtOnceUntilTheScreenStopsIt) {
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, -2, 0);
    double pass = duration("shou_dianxiaqu") + 1.0 + duration("shou_taiqilai");
    // After four full passes without a pause the fifth press has just begun, so five presses are
    // counted.
    watch(pass * 4 + 0.1);
    EXPECT_EQ(count("shou_dianxiaqu"), 5);
    EXPECT_TRUE(hand_->isVisible());

    hand_->stopHandAni();
    Vec2 frozenAt = hand_->getPosition();
    shown_.clear();
    watch(pass * 2);
    EXPECT_TRUE(shown_.empty());
    EXPECT_TRUE(hand_->isVisible()) << "stopHandAni freezes, it does not hide";
    EXPECT_EQ(hand_->getPosition().x, frozenAt.x);

    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, -2, 0);
    hand_->setReminderMoveCompleteAndStopAni(true);
    // The call above has already started a new animation, and watch() would report it even though
    // the hand was stopped at once.
    rebase();
    watch(pass * 2);
    EXPECT_TRUE(shown_.empty());
    EXPECT_FALSE(hand_->isVisible());
}

TEST_F(HandTest, CountsOfMinusOneAndZeroShowOnePassAndStayAtTheEnd) {
    for (int times : {-1, 0}) {
        shown_.clear();
        hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, times, 0.5f);
        // The extra two seconds go well past the half-second pause, so a second pass would be seen
        // if there were one.
        watch(duration("shou_dianxiaqu") + 1.0 + duration("shou_taiqilai") + 2.0);
        EXPECT_EQ(count("shou_dianxiaqu"), 1) << "count " << times;
        EXPECT_EQ(count("shou_taiqilai"), 1) << "count " << times;
        EXPECT_TRUE(hand_->isVisible()) << "count " << times;
        EXPECT_FLOAT_EQ(hand_->getPositionX(), kEnd.x);
        EXPECT_EQ(hand_->getCurAniName(), "shou_taiqilai");
        EXPECT_EQ(hand_->getRepeatTimes(), -1) << "a count of 0 becomes -1 at the press";
    }
}

// The glide time is distance over speed, so equal points give 0 and the lift has to follow the
// press within a frame or so.
TEST_F(HandTest, AZeroLengthGlideLiftsRightAfterThePress) {
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kBegin, 1, 0);
    EXPECT_FLOAT_EQ(hand_->getMoveTime(), 0);
    watch(duration("shou_dianxiaqu") + duration("shou_taiqilai") + 0.2);
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[1].animation, "shou_taiqilai");
    EXPECT_NEAR(shown_[1].time - shown_[0].time, duration("shou_dianxiaqu"), 1.5 / 60);
    EXPECT_FALSE(hand_->isVisible());
}

TEST_F(HandTest, AfterACountedRunEndsATwoPointCallShowsOnePass) {
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, 1, 0);
    watch(duration("shou_dianxiaqu") + 1.0 + duration("shou_taiqilai") + 0.2);
    ASSERT_FALSE(hand_->isVisible());
    shown_.clear();
    // The run before has counted down to 0, and this form passes no count of its own. The result
    // is that of a count of 0: one pass, after which the hand stays visible at the end point.
    hand_->playReminderMoveAniFromBeginToEnd(Vec2(50, 50), Vec2(50, 450));
    watch(duration("shou_dianxiaqu") + 1.0 + duration("shou_taiqilai") + 2.0);
    EXPECT_EQ(count("shou_dianxiaqu"), 1);
    EXPECT_TRUE(hand_->isVisible());
    EXPECT_FLOAT_EQ(hand_->getPositionY(), 450);
}

TEST_F(HandTest, AFadeInFrozenByHidingResumesWithTheNextAnimationRequest) {
    int called = 0;
    hand_->playFadeIn(1.0f, 1.0f, Vec2(300, 300), kiln::CallFunc::create([&called] { ++called; }));
    EXPECT_TRUE(hand_->isVisible());
    EXPECT_EQ(hand_->getCurAniName(), "shou_stand");
    EXPECT_EQ(skeletonOpacity(), 0);
    // One second of delay and half of the one-second fade: about 127 of 255.
    advance(1.5);
    uint8_t halfway = skeletonOpacity();
    EXPECT_NEAR(halfway, 127, 3);

    hand_->stopReminderAniAndHide();
    // Far longer than the half second of fade that is left, so a fade still running would have
    // finished and called back.
    advance(3.0);
    EXPECT_FALSE(hand_->isVisible());
    EXPECT_EQ(skeletonOpacity(), halfway) << "frozen, not removed";
    EXPECT_EQ(called, 0);

    hand_->playReminderClickAni();
    EXPECT_EQ(hand_->getCurAniName(), "shou_dianji");
    // The rest of the fade takes half a second. The checks stand one frame before and one frame
    // after its end, and the callback may run only once.
    advance(0.5 - 1.0 / 60);
    EXPECT_EQ(called, 0);
    advance(2.0 / 60);
    EXPECT_EQ(skeletonOpacity(), 255);
    EXPECT_EQ(called, 1) << "the rest of the fade-in and its callback ran";
}

TEST_F(HandTest, TheClickFadeInEndsInTheTappingHand) {
    hand_->playReminderClickAniWithFadeIn(Vec2(200, 300), 0.5f, 0.5f);
    EXPECT_EQ(hand_->getCurAniName(), "shou_stand");
    advance(1.0 + 1.0 / 60);
    EXPECT_EQ(hand_->getCurAniName(), "shou_dianji");
    EXPECT_EQ(skeletonOpacity(), 255);
    EXPECT_FLOAT_EQ(hand_->getPositionX(), 200);
}

TEST_F(HandTest, CompletionFlagsSilenceTheirKindOfHint) {
    bool called = false;
    hand_->setReminderClickComplete(true);
    hand_->playReminderClickAni(Vec2(10, 10));
    hand_->playReminderClickAni();
    // The fade-ins belong to the click hint too: once it is complete they neither show the hand
    // nor run their callback, in both forms.
    hand_->playReminderClickAniWithFadeIn(Vec2(10, 10), 0, 0.1f);
    hand_->playFadeIn(0, 0.1f, kiln::CallFunc::create([&called] { called = true; }));
    hand_->playFadeIn(0, 0.1f, Vec2(10, 10), kiln::CallFunc::create([&called] { called = true; }));
    advance(0.5);
    EXPECT_FALSE(hand_->isVisible());
    EXPECT_FALSE(called);
    // A silenced call does not even move the hand.
    EXPECT_NE(hand_->getPositionX(), 10);

    hand_->setReminderMoveComplete(true);
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd, -2, 0);
    hand_->playReminderMoveAniFromBeginToEnd(kBegin, kEnd);
    hand_->playReminderMoveAniFromBeginToEnd();
    EXPECT_FALSE(hand_->isVisible());

    // The flags are independent: with click and move both complete, the circling hint still plays
    // until its own flag is set.
    hand_->playReminderRotatePoint(Vec2(300, 300));
    EXPECT_TRUE(hand_->isVisible());
    EXPECT_EQ(hand_->getCurAniName(), "shou_huaquan");
    hand_->setReminderRotateComplete(true);
    hand_->stopReminderAniAndHide();
    hand_->playReminderRotatePoint(Vec2(300, 300));
    EXPECT_FALSE(hand_->isVisible());
}

TEST_F(HandTest, AnUnknownAnimationTypeIsLoggedAndChangesNothing) {
    hand_->playReminderClickAni(Vec2(100, 100));
    hand_->playHandAniByType(6);
    EXPECT_TRUE(logged("Hand::playHandAniByType::eType over"));
    EXPECT_EQ(hand_->getCurAniName(), "shou_dianji");
    // Each type from 0 up to and including the circle must start the animation that getAniName
    // gives for it.
    for (int type = 0; type <= ESKHAND_ANI_CIRCLE; ++type) {
        hand_->playHandAniByType(type);
        EXPECT_EQ(hand_->getCurAniName(), SkHand::getAniName(type));
    }
}

}  // namespace
