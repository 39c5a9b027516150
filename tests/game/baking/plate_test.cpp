// The plate choice (scene 8) played through the touch path with the game's
// own layout and pictures, after the star tin.
#include <gtest/gtest.h>

#include <string>

#include "Actors/SkHand.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/BakingNames.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/WindowsManager.h"
#include "baking_check.h"
#include "kiln/core/director.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Drives the plate-choosing window with simulated touches and checks what follows: the picture on
// the spot, the saucer name in Player, the next button and the scene it leads to. Player is
// reached through getInstance and outlives a test, so its defaults are restored before and after
// each one. SetUp stores the tin's tag and shadow before the scene starts, because the window
// reads them when it opens. The tests then hold a plate over the zone or drag it there, and let
// enough time pass for it to return to the shelf.
class PlateTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        baking_test::restorePlayerDefaults();
        Player* player = Player::getInstance();
        player->setSelectCakeMoldTag(303);
        player->setSelectCakeShadowName("UI/dt_muju/moju_wancheng_3_sd.png");
        startScene(SCENE_SELECT_SAUCER);
        // A fatal failure in SetUp makes gtest skip the test body, so the helpers that dereference
        // win() never run without a window.
        ASSERT_NE(win(), nullptr);
    }
    void TearDown() override {
        baking_test::restorePlayerDefaults();
        GameTest::TearDown();
    }

    // Looked up on each call rather than stored, so no test keeps a pointer across a scene change.
    // The cast gives null when the window is not a SelectPanziWin.
    static SelectPanziWin* win() {
        return dynamic_cast<SelectPanziWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_PANZI));
    }
    // The index counts from 0 while the picture names count from 01: plate(0) puts tuopan_01.png
    // into Player, plate(2) puts tuopan_03.png.
    static kiln::ui::Widget* plate(size_t i) { return win()->getSaucers().at(i); }
    static Vec2 spot() { return baking_test::anchorInWorld(win()->getSaucerSpot()); }

    // Picks up plate i and puts its anchor at `to` with one move (no frame after it).
    void holdPlateAt(size_t i, Vec2 to) {
        touchDown(centreOf(plate(i)));
        step();
        touchMove(to);
    }
    void choosePlate(size_t i) {
        drag(centreOf(plate(i)), spot(), 12);
        // A dropped plate needs a little over a second to fade out, go home and fade in again; 1.2
        // seconds outlasts that, so the next plate can be picked up.
        advance(1.2);
    }
    int clicks() const {
        int n = 0;
        for (const std::string& path : playedEffects()) n += path.find("sound_button.ogg") != std::string::npos;
        return n;
    }
};

TEST_F(PlateTest, OpensWithTheTinsCakeOnTheDoilyAndTheHandDraggingFromTheShelf) {
    Player* player = Player::getInstance();
    EXPECT_EQ(player->getSelectCakeName(), "UI/dt_muju/moju_wancheng_3.png") << "rewritten from the tin";
    auto* cake = dynamic_cast<kiln::ui::ImageView*>(findWidget("Image_Cake"));
    auto* shadow = dynamic_cast<kiln::ui::ImageView*>(findWidget("Image_Cake_Shadow"));
    EXPECT_EQ(cake->getPicture().getName(), "UI/dt_muju/moju_wancheng_3.png");
    EXPECT_EQ(shadow->getPicture().getName(), "UI/dt_muju/moju_wancheng_3_sd.png");
    EXPECT_EQ(win()->getSaucerSpot()->getPicture().getName(), "UI/dt_tuopan/tuopan_init.png");
    EXPECT_EQ(win()->getSaucers().size(), 4u);
    for (kiln::ui::Widget* picture : win()->getSaucers()) EXPECT_TRUE(picture->isTouchEnabled());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    SkHand* hand = win()->getSkHand();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getLocalZOrder(), 5);
    // The hand starts at the first plate's place on the shelf: x 162, five points below its home
    // at y 745.
    EXPECT_EQ(hand->getBeginPos(), Vec2(162, 740));
    EXPECT_EQ(hand->getEndPos(), win()->getSaucerSpot()->getPosition());
    // A count of -2 repeats the drag without end.
    EXPECT_EQ(hand->getRepeatTimes(), -2);
}

TEST_F(PlateTest, EveryPlateTheLayoutOffersHasItsPicture) {
    kiln::FileUtils& files = kiln::FileUtils::instance();
    EXPECT_TRUE(files.isFileExist("UI/dt_tuopan/tuopan_init.png"));
    for (kiln::ui::Widget* picture : win()->getSaucers())
        EXPECT_TRUE(files.isFileExist(BakingNames::saucerName(picture->getTag()))) << picture->getTag();
}

TEST_F(PlateTest, OnlyTheMiddle28PercentOfThePlateCountsAndTouchingEdgesDo) {
    // The zone is x 200..440, y 250..410; a 400 x 170 plate counts 56 points either side of its anchor.
    ASSERT_EQ(win()->getSaucerRect(), kiln::Rect(200, 250, 240, 160));
    // The positions in the table below hold only for this zone and plate size, so both are
    // asserted first; a changed layout then fails here and not in a puzzling case.
    ASSERT_EQ(plate(0)->getContentSize(), kiln::Size(400, 170));
    struct Case {
        Vec2 at;
        bool hit;
        const char* why;
    };
    // 28 percent of 400 is 112, so at x 496 the box starts at 440, exactly the zone's right edge,
    // and still counts. 28 percent of 170 is about 48, so at y 200 the box ends near 224, short of
    // 250, while half the full height would reach 285.
    const Case cases[] = {
        {{320, 330}, true, "in the middle"},
        {{496, 330}, true, "the box's left edge on the zone's right edge"},
        {{144, 330}, true, "the box's right edge on the zone's left edge"},
        {{497, 330}, false, "one point further right"},
        {{143, 330}, false, "one point further left"},
        {{320, 200}, false, "below, though the whole plate would reach the zone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        holdPlateAt(1, c.at);
        // Read before another frame runs: the hit is decided while the move is handled, not when
        // the finger lifts.
        EXPECT_EQ(win()->getIsPlaced(), c.hit);
        step();
        touchUp(c.at);
        advance(1.2);
        EXPECT_FALSE(win()->getIsPlaced());
        EXPECT_EQ(plate(1)->getPosition(), Vec2(282, 745)) << "back on the shelf either way";
        EXPECT_EQ(Player::getInstance()->getSelectSaucerName(),
                  c.hit ? "UI/dt_tuopan/tuopan_02.png" : "UI/dt_tuopan/tuopan_init.png");
        // A miss leaves the stored name alone, so without this reset the first miss after a hit
        // would still read tuopan_02.png from the case before.
        baking_test::restorePlayerDefaults();
    }
}

TEST_F(PlateTest, AMissSlidesBackAndTheHintReturnsWhileNextIsHidden) {
    // Around x 560 the counted box spans 504 to 616, well right of the zone's edge at 440.
    Vec2 away(560, 150);
    holdPlateAt(0, away);
    EXPECT_FALSE(win()->getSkHand()->isVisible());
    step();
    touchUp(away);
    step();
    // The slide home runs at 1200 points a second. From (560, 150) to (162, 745) is about 716
    // points, so roughly 0.6 seconds; the checks sit just before and just after that moment.
    float seconds = away.distance(Vec2(162, 745)) / 1200.0f;
    advance(seconds - 0.05);
    EXPECT_GT(plate(0)->getNumberOfRunningActions(), 0u);
    advance(0.1);
    EXPECT_EQ(plate(0)->getPosition(), Vec2(162, 745));
    EXPECT_TRUE(win()->getSkHand()->isVisible());
    EXPECT_EQ(win()->getSkHand()->getCurAniName(), "shou_dianxiaqu");
}

TEST_F(PlateTest, ADropShowsThePlateAtOnceFadesThePictureHomeAndRevealsNext) {
    // The finger stays down through the whole fade and lifts only near the end, so everything up
    // to then follows from the move alone.
    holdPlateAt(2, spot());
    ASSERT_TRUE(win()->getIsPlaced());
    for (kiln::ui::Widget* picture : win()->getSaucers()) EXPECT_FALSE(picture->isTouchEnabled());
    step(2);
    EXPECT_EQ(win()->getSaucerSpot()->getPicture().getName(), "UI/dt_tuopan/tuopan_03.png");
    EXPECT_EQ(win()->getSaucerSpot()->getChildren().size(), 1u) << "the burst of stars";
    EXPECT_EQ(Player::getInstance()->getSelectSaucerName(), "UI/dt_tuopan/tuopan_03.png");
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_PLATE));
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());

    // While it fades, touches on it are ignored, the click too.
    int before = clicks();
    // The handler is called directly because the pictures are disabled for touch at this point;
    // this tests its own refusal during the fade.
    win()->ImgSaucerCallBack(plate(2), kiln::ui::Widget::TouchEventType::BEGAN);
    EXPECT_EQ(clicks(), before);
    advance(0.45);
    EXPECT_LT(plate(2)->getOpacity(), 30);
    advance(0.1);
    // The plate is already home while it is still almost invisible, so the jump back to the shelf
    // is not seen; it then fades in there.
    EXPECT_EQ(plate(2)->getPosition(), Vec2(402, 745));
    advance(0.5);
    EXPECT_EQ(plate(2)->getOpacity(), 255);
    EXPECT_FALSE(win()->getIsPlaced());
    for (kiln::ui::Widget* picture : win()->getSaucers()) EXPECT_TRUE(picture->isTouchEnabled());

    // The finger lifts at last: a slide of no distance, and no hint now that next is shown.
    touchUp(spot());
    advance(0.2);
    EXPECT_EQ(plate(2)->getPosition(), Vec2(402, 745));
    EXPECT_FALSE(win()->getSkHand()->isVisible());

    choosePlate(0);
    EXPECT_EQ(Player::getInstance()->getSelectSaucerName(), "UI/dt_tuopan/tuopan_01.png") << "replaced";
    tap(centreOf(findWidget("Button_Next")));
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_DECORATIVE);
}

TEST_F(PlateTest, NextCannotBeUsedBeforeAChoiceAndTheDoilyStaysInPlayer) {
    // Waiting first shows that time alone does not reveal the button.
    advance(2.0);
    ASSERT_FALSE(findWidget("Button_Next")->isVisible());
    tap(findWidget("Button_Next")->getPosition());
    advance(0.2);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_SAUCER);
    EXPECT_EQ(Player::getInstance()->getSelectSaucerName(), "UI/dt_tuopan/tuopan_init.png");
}

TEST_F(PlateTest, TheBackKeyActsOnce) {
    advance(0.5);
    baking_test::expectBackTakenOnceInOneFrame(win());
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAKE);
}

TEST_F(PlateTest, TheCakeOnItsPlateLooksRight) {
    std::string dir = baking_test::pictureDir();
    advance(0.5);
    ASSERT_TRUE(screenshot(dir + "/plate-start.png"));
    choosePlate(3);
    advance(0.6);
    ASSERT_TRUE(screenshot(dir + "/plate-cake-on-plate.png"));
}

}  // namespace

// The plate stays under the finger on a shelf drawn larger or smaller than the
// design (it used to run ahead of the finger on an enlarged shelf and lag on a shrunk one).
TEST_F(PlateTest, APlateStaysUnderTheFingerOnAScaledShelf) {
    for (float scale : {1.5f, 0.75f}) {
        SCOPED_TRACE(scale);
        startScene(SCENE_SELECT_SAUCER);
        kiln::ui::Widget* picture = plate(0);
        picture->getParent()->setScale(scale);
        step();
        Vec2 from = centreOf(picture);
        touchDown(from);
        step();
        for (Vec2 by : {Vec2(12, -8), Vec2(30, -25), Vec2(45, -10)}) {
            touchMove(from + by);
            step();
            Vec2 now = centreOf(picture);
            EXPECT_NEAR(now.x, from.x + by.x, 0.5f);
            EXPECT_NEAR(now.y, from.y + by.y, 0.5f);
        }
        touchUp(from + Vec2(45, -10));
        advance(1.0);
    }
}
