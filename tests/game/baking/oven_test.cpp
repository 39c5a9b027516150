// The oven (scene 7) played through the touch path with the game's own
// layout and pictures, for the heart tin.
#include <gtest/gtest.h>

#include <string>

#include "Actors/SkHand.h"
#include "Common/DesignSize.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/KaoxiangWin.h"
#include "Windows/WindowsManager.h"
#include "baking_check.h"
#include "kiln/core/director.h"
#include "kiln/particles/particle_system.h"
#include "support/game_harness.h"
#include "support/screen_shapes.h"

namespace {

using kiln::Vec2;

// From the window's making: 1 s wait, 0.5 s tilt, 4 s pour, 0.5 s tilt back, 0.5 s slide away.
constexpr double kPourDone = 6.5;

// Takes the oven screen through its fixed order: the bowl pours, the door can be tapped, the tin
// can be lifted, and a high enough lift sends it in to bake and come out again. Each step unlocks
// the next, so the helpers have to be called in that order, and putTheTinIn runs the whole chain
// up to the first frame of baking. Time advances only when a test asks for it, which lets the
// tests count single frames. The heart tin is set in Player before the scene starts, because the
// window takes its pictures from there.
class OvenTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        baking_test::restorePlayerDefaults();
        Player* player = Player::getInstance();
        player->setSelectCakeMoldTag(302);
        player->setSelectCakeMoldName("UI/dt_muju/moju_2.png");
        player->setSelectCakePourName("UI/dt_muju/moju_2_dao.png");
        startScene(SCENE_MAKE);
        ASSERT_NE(win(), nullptr);
    }
    // Player outlives the scene, so the heart tin is taken out again for the tests that follow.
    void TearDown() override {
        baking_test::restorePlayerDefaults();
        GameTest::TearDown();
    }

    // Looked up on each call; it gives null once the oven has been left, which the leaving test
    // checks for.
    static KaoxiangWin* win() {
        return dynamic_cast<KaoxiangWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_KAOXIANG));
    }
    // The list comes from the record of play calls, so a hum that has stopped is still in it. Its
    // size counts how many were started, and isEffectPlaying tells whether one still sounds.
    std::vector<int> ovenHum() const { return baking_test::loopingEffects(audio(), "sound_kaoxiangworking.ogg"); }

    // The extra 0.05 s is three frames, so that the bowl is gone and the door answers a tap.
    void waitForThePour() { advance(kPourDone + 0.05); }
    void openTheDoor() {
        tap(centreOf(win()->getImgGlassClose()));
        ASSERT_TRUE(win()->getImgGlassOpen()->isVisible());
    }
    // Lifts the tin by `by` in one move, no frame after it.
    void liftTin(Vec2 by) {
        Vec2 at = centreOf(win()->getImgCakeMold());
        touchDown(at);
        step();
        touchMove(at + by);
    }
    // Door, tin into the oven; returns when baking has begun.
    void putTheTinIn() {
        waitForThePour();
        openTheDoor();
        // 120 is above the 100 points needed, so the tin sets off on this move and not on the
        // release below.
        liftTin(Vec2(0, 120));
        Vec2 up = centreOf(win()->getImgCakeMold());
        touchUp(up);
        // Stops on the very frame in which baking begins, so that callers can count frames from
        // there. The limit of 120 frames, 2 s, keeps a tin that never arrives from hanging the
        // test.
        for (int i = 0; i < 120 && !win()->getIsBaking(); ++i) step();
        ASSERT_TRUE(win()->getIsBaking());
    }
};

TEST_F(OvenTest, OpensWithTheChosenTinEmptyTheDoorShutAndNothingToTouch) {
    EXPECT_EQ(win()->getImgCakeMold()->getPicture().getName(), "UI/dt_muju/moju_2.png");
    EXPECT_EQ(win()->getImgCake()->getPicture().getName(), "UI/dt_muju/moju_2_dao.png");
    EXPECT_EQ(win()->getImgCake()->getOpacity(), 0);
    EXPECT_EQ(win()->getImgCake()->getPosition(), Vec2(120, 90)) << "the middle of the tin";
    EXPECT_TRUE(win()->getImgGlassClose()->isVisible());
    EXPECT_FALSE(win()->getImgGlassClose()->isTouchEnabled());
    EXPECT_FALSE(win()->getImgGlassOpen()->isVisible());
    EXPECT_FALSE(win()->getImgCakeMold()->isTouchEnabled());
    EXPECT_FALSE(win()->getImgShaohong()->isVisible());
    EXPECT_FALSE(win()->getLoadingBarBack()->isVisible());
    EXPECT_FLOAT_EQ(win()->getLoadingBar()->getPercent(), 0);
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    // The hand is made only after the pour, so code that runs earlier must expect null here.
    EXPECT_EQ(win()->getSkHand(), nullptr) << "no hint until the bowl is gone";
}

TEST_F(OvenTest, TheBowlPoursForFourSecondsThenSlidesAwayAndTheHandTapsTheDoor) {
    kiln::Node* bowl = win()->getImgBowl();
    // The clock reads 0.99 s here, then 1.54, 3.54, 6.05, 6.55 and 6.85 s after the later
    // advances. Each check sits just past, or just short of, a change in the bowl's timetable.
    advance(0.99);
    EXPECT_FLOAT_EQ(bowl->getRotation(), 0) << "a second of stillness first";
    advance(0.55);
    EXPECT_FLOAT_EQ(bowl->getRotation(), 45);
    auto* stream = dynamic_cast<kiln::ParticleSystem*>(bowl->getChildByTag(KaoxiangWin::kPourEffectTag));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->getFileName(), KaoxiangWin::kPourEffectFile);
    // The stream is a child of the bowl and turns with it, so -45 cancels the bowl's 45 and the
    // batter falls straight down.
    EXPECT_FLOAT_EQ(stream->getRotation(), -45);
    EXPECT_EQ(stream->getPosition(), Vec2(bowl->getContentSize().width - 10, bowl->getContentSize().height / 2 + 80));
    std::vector<int> pour = baking_test::loopingEffects(audio(), "sound_pourbatter.ogg");
    ASSERT_EQ(pour.size(), 1u);
    EXPECT_TRUE(audio()->isEffectPlaying(pour[0]));
    advance(2.0);
    // At 3.54 s the pour has run 2.04 of its 4 s. A cake that fades in evenly is then at about 255
    // * 0.51 = 130, well inside these limits.
    EXPECT_GT(win()->getImgCake()->getOpacity(), 100);
    EXPECT_LT(win()->getImgCake()->getOpacity(), 200);
    EXPECT_FALSE(win()->getImgGlassClose()->isTouchEnabled()) << "the door waits for the pour";

    // Moves the clock to 6.05 s: the tilt back ended at 6.0 and the slide away lasts until 6.5, so
    // the sound is over while the bowl still exists.
    advance(6.05 - 3.54);
    EXPECT_FALSE(audio()->isEffectPlaying(pour[0])) << "the pour stops as the bowl has tilted back";
    EXPECT_EQ(win()->getImgCake()->getOpacity(), 255);
    EXPECT_NE(win()->getImgBowl(), nullptr) << "still sliding away";
    advance(0.5);
    EXPECT_EQ(win()->getImgBowl(), nullptr);
    EXPECT_TRUE(win()->getImgGlassClose()->isTouchEnabled());
    ASSERT_NE(win()->getSkHand(), nullptr);
    advance(0.3);
    EXPECT_TRUE(win()->getSkHand()->isVisible());
    EXPECT_EQ(win()->getSkHand()->getCurAniName(), "shou_dianji");
    EXPECT_EQ(win()->getSkHand()->getPosition(), win()->getImgGlassClose()->getPosition());
}

TEST_F(OvenTest, TheTinMovesOnlyOnceTheDoorIsOpen) {
    waitForThePour();
    Vec2 tin = centreOf(win()->getImgCakeMold());
    // 200 points is twice the rise that would send the tin in, so only the shut door can be
    // holding it back.
    drag(tin, tin + Vec2(0, 200), 8);
    advance(0.5);
    EXPECT_FALSE(win()->getIsInOven()) << "the door is still shut";
    EXPECT_EQ(win()->getImgCakeMold()->getPosition(), win()->getCakeMoldInitPos());

    // The pour's sounds are dropped first, so that the front of the list is the door's.
    clearSounds();
    openTheDoor();
    std::vector<std::string> effects = playedEffects();
    ASSERT_FALSE(effects.empty());
    EXPECT_NE(effects.front().find("sound_kaoxiangmen.ogg"), std::string::npos);
    EXPECT_FALSE(win()->getImgGlassClose()->isVisible()) << "tapped once, gone";
    EXPECT_TRUE(win()->getImgCakeMold()->isTouchEnabled());
    SkHand* hand = win()->getSkHand();
    EXPECT_EQ(hand->getRepeatTimes(), -2);
    EXPECT_EQ(hand->getBeginPos(), win()->getHandBegin());
    EXPECT_EQ(hand->getEndPos(), win()->getHandEnd());
}

TEST_F(OvenTest, OnlyARiseOfAHundredPointsSendsTheTinIn) {
    waitForThePour();
    openTheDoor();
    struct Case {
        Vec2 by;
        bool in;
    };
    // Only the upward part counts: 300 points sideways or 250 down do nothing, and 99.5 shows that
    // the rise is not rounded up. At exactly 100 the tin goes in, even with 150 to the left. The
    // tin cannot be touched after that, so the case that goes in has to be the last.
    const Case cases[] = {
        {{300, 0}, false}, {{0, -250}, false}, {{-200, 99}, false}, {{0, 99.5f}, false}, {{-150, 100}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.by.x << ", " << c.by.y);
        liftTin(c.by);
        EXPECT_EQ(win()->getIsInOven(), c.in);
        step();
        touchUp(centreOf(win()->getImgCakeMold()));
        step();
        if (c.in) break;
        // Back home at 1200 points a second, and the drag hint again.
        Vec2 from = win()->getImgCakeMold()->getPosition();
        // The distance is measured after the glide's first frame. A shift of 300 points sideways
        // takes at most 300 / 1200 = 0.25 s, and the added 0.05 s covers the last frame.
        advance(from.distance(win()->getCakeMoldInitPos()) / 1200.0f + 0.05);
        EXPECT_EQ(win()->getImgCakeMold()->getPosition(), win()->getCakeMoldInitPos());
        EXPECT_EQ(win()->getSkHand()->getCurAniName(), "shou_dianxiaqu");
    }
    EXPECT_FALSE(win()->getImgCakeMold()->isTouchEnabled());
    // Long enough for the flight and well short of the 8 s after which the tin comes out again.
    advance(1.0);
    EXPECT_EQ(win()->getImgCakeMold()->getPosition(), win()->getHandEnd());
    EXPECT_FLOAT_EQ(win()->getImgCakeMold()->getScaleX(), 0.4f);
    EXPECT_TRUE(win()->getImgGlassClose()->isVisible()) << "the door shuts behind it";
    EXPECT_FALSE(win()->getImgGlassOpen()->isVisible());
    EXPECT_FALSE(win()->getSkHand()->isVisible());
    EXPECT_TRUE(win()->getIsBaking());
}

TEST_F(OvenTest, TheBarIsFullAtSixSecondsNotBeforeAndTheCakeComesOutAtEight) {
    putTheTinIn();
    EXPECT_TRUE(win()->getLoadingBarBack()->isVisible());
    EXPECT_TRUE(win()->getImgShaohong()->isVisible());
    ASSERT_EQ(ovenHum().size(), 1u);
    int hum = ovenHum()[0];
    EXPECT_TRUE(audio()->isEffectPlaying(hum));
    kiln::ui::ImageView* cake = win()->getImgCake();

    step(119);  // 1.983 s
    EXPECT_EQ(cake->getPicture().getName(), "UI/dt_muju/moju_2_dao.png");
    step();  // 2 s
    EXPECT_EQ(cake->getPicture().getName(), "UI/dt_muju/moju_02_kao_02.png");
    step(120);  // 4 s
    EXPECT_EQ(cake->getPicture().getName(), "UI/dt_muju/moju_02_kao_03.png");
    EXPECT_EQ(win()->getImgShaohong()->getOpacity(), 255) << "the glow is fully up after 4 s";
    step(119);  // 5.983 s
    EXPECT_LT(win()->getLoadingBar()->getPercent(), 100.0f);
    EXPECT_GT(win()->getLoadingBar()->getPercent(), 99.0f);
    step();  // 6 s
    EXPECT_FLOAT_EQ(win()->getLoadingBar()->getPercent(), 100.0f);
    EXPECT_EQ(cake->getPicture().getName(), "UI/dt_muju/moju_02_kao_04.png");
    EXPECT_TRUE(win()->getIsBaking());
    step(119);  // 7.983 s
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    EXPECT_TRUE(audio()->isEffectPlaying(hum));
    step();  // 8 s: out of the oven
    EXPECT_FALSE(audio()->isEffectPlaying(hum));
    EXPECT_FALSE(win()->getLoadingBarBack()->isVisible());
    EXPECT_FALSE(win()->getImgShaohong()->isVisible());
    EXPECT_TRUE(win()->getImgGlassOpen()->isVisible()) << "the door opens to let it out";
    advance(0.25);
    // Onto the counter where the tin stood, in front of the shut door rather than over it.
    EXPECT_EQ(win()->getImgCakeMold()->getPosition(), win()->getCakeMoldInitPos());
    EXPECT_LT(win()->getImgCakeMold()->getPositionY(), win()->getContentSize().height / 2);
    EXPECT_FLOAT_EQ(win()->getImgCakeMold()->getScaleX(), 1.0f);
    EXPECT_EQ(win()->getImgCakeMold()->getLocalZOrder(), 10);
    EXPECT_TRUE(win()->getImgGlassClose()->isVisible());
    EXPECT_FALSE(win()->getImgGlassOpen()->isVisible());
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
    EXPECT_NEAR(win()->getBakeTime(), win()->getBakeTotalTime(), 1e-4) << "the bar's clock stopped at 6 s";

    tap(centreOf(findWidget("Button_Next")));
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_SAUCER);
}

TEST_F(OvenTest, TouchReportsAfterTheTinSetOffStartNoSecondFlightOrBake) {
    waitForThePour();
    openTheDoor();
    liftTin(Vec2(0, 150));
    ASSERT_TRUE(win()->getIsInOven());
    // The finger is still down over the threshold: whatever it reports now changes nothing.
    for (auto type : {kiln::ui::Widget::TouchEventType::MOVED, kiln::ui::Widget::TouchEventType::BEGAN,
                      kiln::ui::Widget::TouchEventType::MOVED, kiln::ui::Widget::TouchEventType::ENDED})
        win()->imgCakeMoldCallBack(win()->getImgCakeMold(), type);
    advance(1.0);
    EXPECT_EQ(win()->getImgCakeMold()->getPosition(), win()->getHandEnd());
    // Together with the second above this makes 9 s, enough for the flight and the whole bake. A
    // second bake would have left another hum in the list.
    advance(8.0);
    ASSERT_EQ(ovenHum().size(), 1u) << "one bake, one hum";
    EXPECT_FALSE(audio()->isEffectPlaying(ovenHum()[0]));
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
}

TEST_F(OvenTest, LeavingMidBakeStopsTheOvenAndGoesBackToTheMoulds) {
    for (bool withKey : {false, true}) {
        SCOPED_TRACE(withKey ? "back key" : "return button");
        if (withKey) {
            // The first round ended on the mould screen, so the oven is started afresh. With the
            // old sounds dropped, the first hum found belongs to this round.
            clearSounds();
            startScene(SCENE_MAKE);
        }
        putTheTinIn();
        advance(3.0);
        int hum = ovenHum().at(0);
        ASSERT_TRUE(audio()->isEffectPlaying(hum));
        if (withKey) {
            pressBack();
        } else {
            // The press is split in two because the two halves do different work: the touch down
            // silences the oven, and only the release changes the scene.
            touchDown(centreOf(findWidget("Button_Return")));
            step();
            EXPECT_FALSE(audio()->isEffectPlaying(hum)) << "stopped as the finger goes down";
            EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAKE);
            touchUp(centreOf(findWidget("Button_Return")));
            step();
        }
        // With the 3 s already baked this passes the 8 s mark, so anything left running from the
        // bake would show up here.
        advance(6.0);
        EXPECT_FALSE(audio()->isEffectPlaying(hum));
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
        EXPECT_EQ(win(), nullptr);
    }
}

TEST_F(OvenTest, TheBackKeyActsOnce) {
    advance(0.5);
    baking_test::expectBackTakenOnceInOneFrame(win());
    advance(0.1);
    // A second step back would have ended in SCENE_STIR, where the mould screen's own return
    // leads, so this scene proves that one press acted.
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
}

TEST_F(OvenTest, ThePourTheOpenDoorTheGlowAndTheCakeLookRight) {
    std::string dir = baking_test::pictureDir();
    // At 3.5 s the pour is halfway: it began at 1.5 s and lasts 4 s.
    advance(3.5);
    ASSERT_TRUE(screenshot(dir + "/oven-pouring.png"));
    advance(kPourDone - 3.5 + 0.5);
    openTheDoor();
    advance(0.5);
    ASSERT_TRUE(screenshot(dir + "/oven-door-open.png"));
    liftTin(Vec2(0, 120));
    touchUp(centreOf(win()->getImgCakeMold()));
    // The same wait as in putTheTinIn, which cannot be used here because a picture is taken
    // between opening the door and lifting the tin.
    for (int i = 0; i < 120 && !win()->getIsBaking(); ++i) step();
    advance(3.0);
    ASSERT_TRUE(screenshot(dir + "/oven-baking-half.png"));
    // This is 8.5 s into the bake, after the tin has come out and the door has shut again.
    advance(5.5);
    ASSERT_TRUE(screenshot(dir + "/oven-cake-out.png"));
}

TEST_F(OvenTest, TheTinAndTheBowlStayOnTheCounterUnderTheOvenOnEveryScreenShape) {
    // The counter and the oven are one band of the backdrop, drawn at SCALE_W: what
    // stands on the counter keeps its designed height under the oven's glass, times SCALE_W.
    float tinBelowGlass = 0, bowlBelowGlass = 0;
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        startScene(SCENE_MAKE);
        ASSERT_NE(win(), nullptr);
        float glass = win()->getImgGlassClose()->getPositionY();
        float tin = glass - win()->getImgCakeMold()->getPositionY();
        float bowl = glass - win()->getImgBowl()->getPositionY();
        if (tinBelowGlass == 0) tinBelowGlass = tin, bowlBelowGlass = bowl;
        EXPECT_NEAR(tin, tinBelowGlass * SCALE_W, 1.0f) << "the tin on the counter";
        EXPECT_NEAR(bowl, bowlBelowGlass * SCALE_W, 1.0f) << "the bowl on the counter";
        EXPECT_EQ(win()->getHandBegin(), win()->getImgCakeMold()->getPosition()) << "the hint starts on the tin";
        EXPECT_NEAR(win()->getImgCakeMold()->getPositionX(), DEFAULT_W / 2, 1.0f);
    }
    applyDesignSize(640, 960);
}

}  // namespace
