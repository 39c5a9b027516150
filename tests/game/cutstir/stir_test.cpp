// The stirring screen (scene 5) and its two tools played through the touch
// path: the stir time that runs only while a tool touches the batter (and
// the whisk moves), the tools going home, the idle whisk, the back key.
#include <gtest/gtest.h>

#include <string>

#include "Actors/SkCookingTools.h"
#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/StirWindow.h"
#include "Windows/WindowsManager.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/spine/skeleton_animation.h"
#include "support/game_harness.h"
#include "../cooking/screen_check.h"

namespace {

using kiln::Vec2;

class StirTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Stored before the scene starts, since the batter's animation, caomei, is chosen by this
        // fruit.
        Player::getInstance()->refreshFruitInfoByIndex(EFRUIT_STRAWBERRY);
        startScene(SCENE_STIR);
        ASSERT_NE(stir(), nullptr);
        ASSERT_NE(whisk(), nullptr);
        ASSERT_NE(mixer(), nullptr);
        advance(4.0);  // the fruit has fallen in; the tools wake at 3.9 s
        ASSERT_TRUE(stir()->getIsTouchListening());
    }

    static StirWindow* stir() { return dynamic_cast<StirWindow*>(WindowsManager::getInstance()->findWindow(EWINDOW_STIR)); }
    // Unlike stir(), this cast checks nothing: a null stays null, but the actor must really be a
    // cooking tool.
    static SkCookingTools* whisk() { return static_cast<SkCookingTools*>(stir()->getStirrer()); }
    static SkCookingTools* mixer() { return static_cast<SkCookingTools*>(stir()->getAutoStirrer()); }

    // Fails the test but still returns the default point when the tool has no touch shape.
    static Vec2 grabPoint(SkCookingTools* tool) {
        Vec2 at;
        EXPECT_TRUE(tool->getTouchPointInWorld(at));
        return at;
    }
    // A tip position well inside the bowl.
    Vec2 inBowl() const {
        const kiln::Rect& zone = stir()->getCollisionRect();
        // Halfway across the zone and 10 units above its lower edge.
        return Vec2(zone.midX(), zone.minY() + 10);
    }

    // Finger down on the tool (and kept down).
    void grab(SkCookingTools* tool) {
        m_finger = grabPoint(tool);
        m_grab = tool->getPosition() - m_finger;
        touchDown(m_finger);
        step();
    }
    // The tool grabbed, then moves that bring its tip into the bowl.
    void pickUpAndDipIn(SkCookingTools* tool) {
        grab(tool);
        for (int i = 0; i < 20; ++i) steerTo(Vec2::lerp(tool->getPosition(), inBowl(), 0.3f), tool);
        ASSERT_TRUE(stir()->getIsCollision());
    }
    // One finger move that would put the tool's tip at `tip` (the bowl may hold it back).
    void steerTo(Vec2 tip, SkCookingTools*) {
        m_finger = tip - m_grab;
        touchMove(m_finger);
        step();
    }
    // Moves the whisk's tip to and fro by `dx` each frame for `seconds`.
    void swing(SkCookingTools* tool, double seconds, float dx = 4) {
        int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) steerTo(tool->getPosition() + Vec2(i % 20 < 10 ? dx : -dx, 0), tool);
    }
    void release() {
        touchUp(m_finger);
        step();
    }

    Vec2 m_finger;
    Vec2 m_grab;  // the tool's tip from the finger
};

TEST_F(StirTest, BeforeTheFruitHasFallenInTheToolsTakeNoTouchButTheButtonsDo) {
    // SetUp has already waited for the tools to wake, so the screen is opened again through the
    // base class SetUp, which skips that wait.
    TearDown();
    GameTest::SetUp();
    startScene(SCENE_STIR);
    advance(1.0);
    touchDown(grabPoint(whisk()));
    step();
    EXPECT_EQ(stir()->getCurTool(), nullptr);
    touchUp(grabPoint(whisk()));
    step();
    // One second, two frames and this make about 3.78 s, just short of 3.9 s; the 0.2 s below
    // carries it past.
    advance(2.75);
    EXPECT_FALSE(stir()->getIsTouchListening()) << "the tools wake at 3.9 s";
    advance(0.2);
    EXPECT_TRUE(stir()->getIsTouchListening());
    EXPECT_EQ(findWidget("Image_Friut")->getOpacity(), 255);
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT);
}

TEST_F(StirTest, TheWhiskCountsOnlyWhileItMovesInTheBatter) {
    pickUpAndDipIn(whisk());
    EXPECT_EQ(whisk()->getLocalZOrder(), StirWindow::kInBowlZ);
    EXPECT_EQ(std::string(whisk()->getCurAniName()), "naqi");
    float start = stir()->getStirTime();
    swing(whisk(), 1.0);
    EXPECT_NEAR(stir()->getStirTime(), start - 1.0f, 0.05f);
    // Held still in the bowl: after a few frames' grace, no time, no batter, no sound.
    advance(StirWindow::kStillFramesBeforePause / 60.0);
    float still = stir()->getStirTime();
    advance(1.0);
    EXPECT_NEAR(stir()->getStirTime(), still, 0.02f);
    EXPECT_TRUE(stir()->getBatterNode()->isPaused());
    swing(whisk(), 1.0);
    EXPECT_NEAR(stir()->getStirTime(), still - 1.0f, 0.05f);
    EXPECT_FALSE(stir()->getBatterNode()->isPaused());
    // Lifted out of the bowl: nothing counts however it moves.
    for (int i = 0; i < 20; ++i) steerTo(whisk()->getPosition() + Vec2(0, 20), whisk());
    EXPECT_FALSE(stir()->getIsCollision());
    float out = stir()->getStirTime();
    swing(whisk(), 1.0);
    EXPECT_FLOAT_EQ(stir()->getStirTime(), out);
    release();
}

TEST_F(StirTest, TheMixerHeldStillInTheBatterCountsAndStaysCountedWhenLetGo) {
    pickUpAndDipIn(mixer());
    EXPECT_NE(mixer()->getChildByTag(StirWindow::kMixerSprayTag), nullptr) << "spray at the beaters";
    float start = stir()->getStirTime();
    // No finger moves at all here, which would stop the countdown for the whisk.
    advance(2.0);
    EXPECT_NEAR(stir()->getStirTime(), start - 2.0f, 0.05f);
    release();
    EXPECT_EQ(mixer()->getChildByTag(StirWindow::kMixerSprayTag), nullptr);
    EXPECT_TRUE(stir()->getIsMoveToInit()) << "the mixer never stays in the bowl";
    // Read while the mixer is still on its way, so time counted during the glide would show up
    // below.
    float counted = stir()->getStirTime();
    advance(1.0);
    EXPECT_FLOAT_EQ(stir()->getStirTime(), counted) << "going home stops the countdown";
    EXPECT_EQ(mixer()->getPosition(), mixer()->getInitPos());
    EXPECT_FALSE(stir()->getIsMoveToInit());
}

TEST_F(StirTest, AMixerLetGoOutsideTheBowlGoesHomeAndCountsNothingMore) {
    pickUpAndDipIn(mixer());
    advance(0.5);
    // Up by 500 units, so that the release happens outside the bowl.
    for (int i = 0; i < 20; ++i) steerTo(mixer()->getPosition() + Vec2(0, 25), mixer());
    ASSERT_FALSE(stir()->getIsCollision());
    float left = stir()->getStirTime();
    release();
    advance(2.0);
    EXPECT_FLOAT_EQ(stir()->getStirTime(), left);
    EXPECT_EQ(mixer()->getPosition(), mixer()->getInitPos());
}

TEST_F(StirTest, ToolsGlidingHomeRefuseTouches) {
    pickUpAndDipIn(mixer());
    release();
    ASSERT_TRUE(stir()->getIsMoveToInit());
    // The place where the glide begins, kept to show that the touch and the move below do not stop
    // it.
    Vec2 gliding = mixer()->getPosition();
    touchDown(grabPoint(mixer()));
    step();
    touchMove(grabPoint(mixer()) + Vec2(-100, 0));
    step();
    EXPECT_NE(mixer()->getLocalZOrder(), StirWindow::kPickedZ) << "not picked up";
    EXPECT_LT(mixer()->getPosition().distance(mixer()->getInitPos()), gliding.distance(mixer()->getInitPos()))
        << "it keeps gliding home";
    touchUp(grabPoint(mixer()));
    step();
    // The whisk is refused too while the mixer is on its way.
    advance(0.0);
    // The check only makes sense during the glide; once the mixer is home the whisk may be picked
    // up.
    if (stir()->getIsMoveToInit()) {
        touchDown(grabPoint(whisk()));
        step();
        EXPECT_NE(stir()->getCurTool(), whisk());
        touchUp(grabPoint(whisk()));
        step();
    }
}

TEST_F(StirTest, AWhiskLeftInTheBowlGoesHomeAfterFiveSecondsUnlessPickedUp) {
    pickUpAndDipIn(whisk());
    swing(whisk(), 0.5);
    release();
    EXPECT_FALSE(stir()->getIsMoveToInit());
    EXPECT_EQ(stir()->getSkHand()->getCurAniName(), "shou_huaquan") << "the hand circles over it";
    advance(4.0);
    EXPECT_NE(whisk()->getPosition(), whisk()->getInitPos());
    // Picked up again: the wait starts over.
    grab(whisk());
    EXPECT_FLOAT_EQ(stir()->getStirIdleTime(), StirWindow::kIdleTime);
    release();
    advance(4.5);
    EXPECT_NE(whisk()->getPosition(), whisk()->getInitPos());
    advance(1.0);
    EXPECT_TRUE(stir()->getIsMoveToInit() || whisk()->getPosition() == whisk()->getInitPos());
    advance(1.0);
    EXPECT_EQ(whisk()->getPosition(), whisk()->getInitPos());
}

TEST_F(StirTest, PickingUpTheMixerStopsTheIdleWhisksTimerAndSendsTheWhiskHome) {
    pickUpAndDipIn(whisk());
    swing(whisk(), 0.5);
    release();
    ASSERT_TRUE(stir()->getIsCollision()) << "the whisk lies in the bowl";
    advance(1.0);
    // However the mixer comes to be taken while the whisk lies there (the
    // screen keeps it put away until the whisk is home, but a tool's own glide
    // home takes touches again), its idle timer must not run on.
    mixer()->setTouchEnable(true);
    grab(mixer());
    EXPECT_EQ(stir()->getCurTool(), mixer());
    EXPECT_FALSE(stir()->getIsCollision()) << "the whisk's stay is over";
    // The idle timer would have run out at double speed by now and sent the held mixer home.
    advance(3.0);
    EXPECT_FALSE(stir()->getIsMoveToInit());
    EXPECT_EQ(mixer()->getLocalZOrder(), StirWindow::kPickedZ) << "still in the hand";
    EXPECT_EQ(whisk()->getPosition(), whisk()->getInitPos()) << "the whisk made room";
    EXPECT_FALSE(whisk()->getTouchEnable()) << "and waits while the mixer is held";
    for (int i = 0; i < 20; ++i) steerTo(Vec2::lerp(mixer()->getPosition(), inBowl(), 0.3f), mixer());
    EXPECT_TRUE(stir()->getIsCollision());
    release();
}

TEST_F(StirTest, SixSecondsOfStirringSendTheToolHomeAndShowNext) {
    pickUpAndDipIn(mixer());
    // Stops at zero, or after 400 frames (about 6.7 s) so that a countdown which never runs fails
    // the test instead of hanging it.
    for (int i = 0; i < 400 && stir()->getStirTime() > 0; ++i) step();
    EXPECT_FLOAT_EQ(stir()->getStirTime(), 0);
    EXPECT_TRUE(stir()->getIsMoveToInit()) << "the tool flies home by itself";
    // Moves and the release of the finger still on the screen do nothing now.
    steerTo(inBowl(), mixer());
    release();
    advance(1.0);
    EXPECT_TRUE(stir()->getIsComplete());
    EXPECT_EQ(mixer()->getPosition(), mixer()->getInitPos());
    EXPECT_FALSE(mixer()->getTouchEnable());
    EXPECT_FALSE(whisk()->getTouchEnable());
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
    EXPECT_TRUE(logged("playCompleteAction"));
    EXPECT_EQ(Player::getInstance()->getCookingToolName(), "mixer");
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_TOOL));
    touchDown(grabPoint(whisk()));
    step();
    // The mixer is still the current tool because the touch on the whisk was refused, not because
    // it was picked again.
    EXPECT_EQ(stir()->getCurTool(), mixer()) << "the tools are put away";
    touchUp(grabPoint(whisk()));
    step();
    tap(centreOf(findWidget("Button_Next")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
}

TEST_F(StirTest, TheWhiskSplashesOnceEachTimeItReachesASide) {
    pickUpAndDipIn(whisk());
    kiln::Node* bowl = stir()->getBowl();
    const kiln::Rect& zone = stir()->getCollisionRect();
    // Counts the splashes still hanging on the bowl, not those ever made, so the checks follow
    // within a few frames of each other.
    auto splashes = [bowl](int tag) {
        int n = 0;
        for (kiln::Node* child : bowl->getChildren()) n += child->getTag() == tag;
        return n;
    };
    // Asks for 360 units to the right, more than the bowl allows, so the tip ends at its limit 40
    // units inside the edge.
    for (int i = 0; i < 12; ++i) steerTo(whisk()->getPosition() + Vec2(30, 0), whisk());
    EXPECT_FLOAT_EQ(whisk()->getPositionX(), zone.maxX() - 40) << "held inside the right side";
    steerTo(whisk()->getPosition() + Vec2(30, 0), whisk());
    EXPECT_EQ(splashes(StirWindow::kSplashRightTag), 1) << "pushing on at the side makes no second splash";
    // Sixty units back leave the side and the next move returns to it, which counts as a new
    // arrival.
    for (int i = 0; i < 3; ++i) steerTo(whisk()->getPosition() + Vec2(-20, 0), whisk());
    steerTo(whisk()->getPosition() + Vec2(60, 0), whisk());
    EXPECT_EQ(splashes(StirWindow::kSplashRightTag), 2);
    for (int i = 0; i < 20; ++i) steerTo(whisk()->getPosition() + Vec2(-30, 0), whisk());
    EXPECT_FLOAT_EQ(whisk()->getPositionX(), zone.minX() + 40);
    EXPECT_GE(splashes(StirWindow::kSplashLeftTag), 1);
    steerTo(whisk()->getPosition() + Vec2(0, -200), whisk());
    EXPECT_GE(whisk()->getPositionY(), zone.minY()) << "it cannot sink below the bottom";
    release();
}

TEST_F(StirTest, TheBackKeyActsOnceAndEndsAStirringSound) {
    pickUpAndDipIn(mixer());
    int loop = -1;
    for (const kiln::AudioCall& call : audio()->callsOf(kiln::AudioCallKind::PlayEffect))
        if (call.loop && call.path == "Sound/android/sound_zidongjiaoban.ogg") loop = call.handle;
    ASSERT_NE(loop, -1);
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    for (int i = 0; i < 2; ++i) {
        events.dispatchKey(kiln::KeyCode::Back, true);
        events.dispatchKey(kiln::KeyCode::Back, false);
    }
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT) << "one step back";
}

TEST_F(StirTest, TheBatterPlaysTheFruitsAnimationOnlyWhileStirring) {
    ASSERT_NE(stir()->getBatterNode(), nullptr);
    // Until a tool first stirs, the batter is hidden and a still picture stands in its place.
    EXPECT_FALSE(stir()->getBatterNode()->isVisible());
    EXPECT_TRUE(findWidget("Image_StirSomething")->isVisible());
    pickUpAndDipIn(mixer());
    EXPECT_TRUE(stir()->getBatterNode()->isVisible());
    EXPECT_FALSE(findWidget("Image_StirSomething")->isVisible());
    EXPECT_FALSE(findWidget("Image_Friut")->isVisible());
    auto* batter = dynamic_cast<kiln::SkeletonAnimation*>(stir()->getBatterNode());
    ASSERT_NE(batter, nullptr);
    ASSERT_NE(batter->getCurrent(0), nullptr);
    // The strawberry stored in SetUp decides this name.
    EXPECT_EQ(batter->getCurrent(0)->getAnimationName(), "caomei");
    release();
    EXPECT_TRUE(batter->isPaused());
}

TEST_F(StirTest, TheWhiskStaysAtTheFingerAfterTheBowlHeldItBack) {
    pickUpAndDipIn(whisk());
    Vec2 held = whisk()->getPosition() - m_finger;
    // The finger goes on down past the bottom of the stirring zone and comes back up.
    Vec2 top = m_finger;
    for (int i = 1; i <= 10; ++i) {
        touchMove(top + Vec2(0, -12.0f * i));
        step();
    }
    EXPECT_GE(whisk()->getPositionY(), stir()->getCollisionRect().minY()) << "held at the bottom";
    for (int i = 9; i >= 0; --i) {
        touchMove(top + Vec2(0, -12.0f * i));
        step();
    }
    m_finger = top;
    Vec2 now = whisk()->getPosition() - m_finger;
    EXPECT_NEAR(now.x, held.x, 0.01f);
    EXPECT_NEAR(now.y, held.y, 0.01f) << "in the batter under the finger, not floating above it";
    release();
}

TEST_F(StirTest, FramesWithoutAMoveFromTheScreenDoNotPauseAStirringWhisk) {
    pickUpAndDipIn(whisk());
    float start = stir()->getStirTime();
    // A move every third frame, as a touch screen may send them.
    for (int i = 0; i < 60; ++i) {
        if (i % 3 == 0) {
            m_finger = m_finger + Vec2(i % 6 == 0 ? 6.0f : -6.0f, 0);
            touchMove(m_finger);
        }
        step();
    }
    EXPECT_NEAR(stir()->getStirTime(), start - 1.0f, 0.05f);
    EXPECT_FALSE(stir()->getBatterNode()->isPaused());
    release();
}

TEST_F(StirTest, GoingHomeAlwaysStopsTheCountdown) {
    enum Way { kMixerLetGoInBowl, kWhiskLetGoOutside, kWhiskLeftTooLong, kStirringDone };
    struct Case {
        const char* name;
        bool mixerTool;
        Way way;
    };
    const Case cases[] = {
        {"the mixer let go in the bowl", true, kMixerLetGoInBowl},
        {"the whisk lifted out and let go", false, kWhiskLetGoOutside},
        {"the whisk left in the bowl too long", false, kWhiskLeftTooLong},
        {"the stirring done while the whisk moves", false, kStirringDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SkCookingTools* tool = c.mixerTool ? mixer() : whisk();
        pickUpAndDipIn(tool);
        swing(tool, 0.5);
        switch (c.way) {
        case kMixerLetGoInBowl:
            release();
            break;
        case kWhiskLetGoOutside:
            for (int i = 0; i < 20; ++i) steerTo(tool->getPosition() + Vec2(0, 20), tool);
            release();
            break;
        case kWhiskLeftTooLong:
            release();
            advance(StirWindow::kIdleTime + 0.1);
            break;
        case kStirringDone:
            for (int i = 0; i < 600 && !stir()->getIsMoveToInit(); ++i)
                steerTo(tool->getPosition() + Vec2(i % 20 < 10 ? 4.0f : -4.0f, 0), tool);
            break;
        }
        ASSERT_TRUE(stir()->getIsMoveToInit());
        float left = stir()->getStirTime();
        // The finger may go on moving where the tool was: nothing counts on the way home.
        for (int i = 0; i < 120 && stir()->getIsMoveToInit(); ++i) {
            for (const char* timer : {"cutdownTime", "checkTouchMove", "cutDownIdleTime"})
                EXPECT_FALSE(stir()->isScheduled(timer)) << timer;
            touchMove(m_finger + Vec2(i % 2 ? 5.0f : -5.0f, 0));
            step();
            EXPECT_FLOAT_EQ(stir()->getStirTime(), left);
        }
        EXPECT_FALSE(stir()->getIsMoveToInit());
        EXPECT_EQ(tool->getPosition(), tool->getInitPos());
        touchUp(m_finger);
        step();
    }
}

TEST_F(StirTest, AWhiskSentHomeAfterTheMixerIsBackStillTakesTouches) {
    pickUpAndDipIn(whisk());
    release();
    ASSERT_EQ(stir()->getStep(), ESTIR_STEP_LEFT_IN_BOWL);
    // The mixer taken (its own glide home had made it touchable) and put down
    // at once by its mat: it is home long before the whisk.
    mixer()->setTouchEnable(true);
    grab(mixer());
    ASSERT_EQ(stir()->getCurTool(), mixer());
    release();
    advance(1.0);
    ASSERT_EQ(whisk()->getPosition(), whisk()->getInitPos());
    EXPECT_EQ(stir()->getStep(), ESTIR_STEP_WAITING);
    EXPECT_TRUE(whisk()->getTouchEnable()) << "not locked until the mixer goes home again";
    EXPECT_TRUE(mixer()->getTouchEnable());
}

TEST_F(StirTest, ATouchBesideTheToolsRaisesTheLastToolAndHidesTheHand) {
    pickUpAndDipIn(whisk());
    release();
    ASSERT_TRUE(stir()->getSkHand()->isVisible()) << "circling over the whisk in the bowl";
    ASSERT_EQ(whisk()->getLocalZOrder(), StirWindow::kInBowlZ);
    tap(Vec2(320, 800));
    EXPECT_EQ(whisk()->getLocalZOrder(), StirWindow::kPickedZ);
    EXPECT_FALSE(stir()->getSkHand()->isVisible());
    EXPECT_EQ(stir()->getStep(), ESTIR_STEP_LEFT_IN_BOWL) << "the touch took nothing";
}

TEST_F(StirTest, TheHandShowsTheWhiskHeldByItsHandleClearOfTheBackButton) {
    SkHand* hand = stir()->getSkHand();
    ASSERT_TRUE(hand->isVisible());
    kiln::Node* back = findWidget("Button_Return");
    kiln::Rect button = back->getBoundingBox();
    Vec2 tip = whisk()->getInitPos();
    EXPECT_GT(hand->getBeginPos().y, tip.y + 100) << "at the handle, not the tip by the counter";
    EXPECT_GT(hand->getBeginPos().y, button.maxY() + 100);
    // Where the hand leaves the whisk, its tip is in the stirring zone.
    Vec2 tipThere = hand->getEndPos() - (hand->getBeginPos() - tip);
    EXPECT_TRUE(stir()->getCollisionRect().containsPoint(tipThere));
}

// Pictures of the bowl in play, to look at by eye (BRINDLEBAKE_BINARY/cooking-screens).
TEST_F(StirTest, PicturesOfTheToolsInTheBatter) {
    std::string dir = cooking_test::pictureDir();
    ASSERT_TRUE(screenshot(dir + "/stir_ready.png"));
    pickUpAndDipIn(whisk());
    swing(whisk(), 2.0, 8);
    for (int i = 0; i < 8; ++i) steerTo(whisk()->getPosition() + Vec2(30, 0), whisk());
    ASSERT_TRUE(screenshot(dir + "/stir_whisk.png"));
    // Lifted 360 units before letting go; a whisk released in the bowl would lie there for five
    // seconds and keep the mixer put away.
    for (int i = 0; i < 30; ++i) steerTo(whisk()->getPosition() + Vec2(0, 12), whisk());
    release();
    // Time for the whisk to get home, so that the mixer can be grabbed.
    advance(1.0);
    pickUpAndDipIn(mixer());
    advance(1.5);
    ASSERT_TRUE(screenshot(dir + "/stir_mixer.png"));
    // With the whisk's two seconds and the 1.5 s above, this passes the six seconds needed, so the
    // last picture shows the finished screen.
    advance(4.0);
    release();
    advance(1.5);
    ASSERT_TRUE(screenshot(dir + "/stir_done.png"));
    for (const char* name : {"stir_ready", "stir_whisk", "stir_mixer", "stir_done"})
        EXPECT_TRUE(cooking_test::showsAPicture(dir + "/" + name + ".png")) << name;
}

}  // namespace
