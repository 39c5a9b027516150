// The mould, oven and plate screens with broken layouts or missing pictures:
// a log line, no crash, the return button still leads back, and Player keeps
// what it had.
#include <gtest/gtest.h>

#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/KaoxiangWin.h"
#include "Windows/SelectPanziWin.h"
#include "Windows/SelectmojuWin.h"
#include "Windows/WindowsManager.h"
#include "baking_check.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Each test sets up its broken fixture or Player values before startScene, then checks three
// things: the warning, what the player can still do, and what Player holds afterwards.
class BakingBadInputTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Player is a singleton shared by the tests, so a tag such as 399 set by one would
        // otherwise show up in the next.
        baking_test::restorePlayerDefaults();
    }
    void TearDown() override {
        baking_test::useFixture("");
        GameTest::TearDown();
    }

    // Checks the return button, taps it and expects the given scene. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void leaveWithReturn(int expectedScene) {
        kiln::ui::Widget* back = findWidget("Button_Return");
        ASSERT_NE(back, nullptr);
        ASSERT_TRUE(back->isVisible());
        tap(centreOf(back));
        advance(0.1);
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), expectedScene);
    }
};

TEST_F(BakingBadInputTest, AShelfWithoutMouldsOrSpotIsLoggedAndCanBeLeft) {
    baking_test::useFixture("nomoulds");
    startScene(SCENE_SELECT_CAKE_MOLD);
    auto* win = dynamic_cast<SelectmojuWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MOJU));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(logged("offers no mould", kiln::LogLevel::Warning));
    EXPECT_TRUE(logged("\"Image_Cake_Mold\" not found", kiln::LogLevel::Warning));
    // Time passes before the check, so that a Next button that turns up late is caught as well.
    advance(2.0);
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    leaveWithReturn(SCENE_STIR);
}

TEST_F(BakingBadInputTest, AMouldWithoutPicturesCannotBeChosenButTheOthersCan) {
    baking_test::useFixture("badmould");
    startScene(SCENE_SELECT_CAKE_MOLD);
    auto* win = dynamic_cast<SelectmojuWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MOJU));
    ASSERT_NE(win, nullptr);
    Vec2 spot = baking_test::anchorInWorld(win->getCakeMoldSpot());
    // The first mould on this shelf is the broken one, tag 399; the second, used further down, is
    // the sound 302.
    drag(centreOf(win->getCakeMolds()[0]), spot, 12);
    advance(1.0);
    EXPECT_TRUE(logged("mould 399 has no picture \"UI/dt_muju/moju_99.png\"", kiln::LogLevel::Warning));
    EXPECT_FALSE(win->getMoveMold()->isVisible());
    EXPECT_FALSE(win->getCakeMoldSpot()->isVisible());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    // Still the values from before the drag: a refused mould must not reach Player, neither by tag
    // nor by picture name.
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldTag(), 301);
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldName(), "UI/dt_muju/moju_1.png");
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());

    // The same window takes a second drag, which shows that the refusal left the shelf and the
    // spot usable.
    drag(centreOf(win->getCakeMolds()[1]), spot, 12);
    advance(1.0);
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldTag(), 302);
    leaveWithReturn(SCENE_STIR);
}

TEST_F(BakingBadInputTest, AnOvenWithoutItsBowlHasTheBatterInTheTinAtOnce) {
    baking_test::useFixture("nobowl");
    startScene(SCENE_MAKE);
    auto* win = dynamic_cast<KaoxiangWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_KAOXIANG));
    ASSERT_NE(win, nullptr);
    // Far shorter than the 6.6 seconds the next test waits with a bowl present: with no bowl, the
    // batter must be fully opaque by now.
    advance(1.1);
    EXPECT_TRUE(logged("no \"Image_Bowl\"", kiln::LogLevel::Warning));
    EXPECT_EQ(win->getImgCake()->getOpacity(), 255);
    ASSERT_TRUE(win->getImgGlassClose()->isTouchEnabled());
    tap(centreOf(win->getImgGlassClose()));
    Vec2 tin = centreOf(win->getImgCakeMold());
    drag(tin, tin + Vec2(0, 150), 6);
    // Long enough for the whole bake, since the Next button is expected at the end of it.
    advance(9.0);
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
}

TEST_F(BakingBadInputTest, ATinWhosePicturesAreMissingStillBakesAndTheOvenCanBeLeft) {
    Player* player = Player::getInstance();
    // Set before the scene starts, so the oven opens with a tin whose pictures do not exist.
    player->setSelectCakeMoldTag(399);
    player->setSelectCakeMoldName("UI/dt_muju/moju_99.png");
    player->setSelectCakePourName("UI/dt_muju/moju_99_dao.png");
    startScene(SCENE_MAKE);
    auto* win = dynamic_cast<KaoxiangWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_KAOXIANG));
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(logged("\"UI/dt_muju/moju_99.png\"", kiln::LogLevel::Warning));
    advance(6.6);
    tap(centreOf(win->getImgGlassClose()));
    Vec2 tin = baking_test::anchorInWorld(win->getImgCakeMold());
    drag(tin, tin + Vec2(0, 150), 6);
    // Well short of the 9 seconds the test above gives a full bake, so the tin is still baking
    // when the return button is tapped.
    advance(3.0);
    EXPECT_TRUE(win->getIsBaking());
    // A different picture from the one warned about at the start: the baking stage asks for
    // moju_099_kao_02, while Player names moju_99.
    EXPECT_TRUE(logged("\"UI/dt_muju/moju_099_kao_02.png\"", kiln::LogLevel::Warning));
    leaveWithReturn(SCENE_SELECT_CAKE_MOLD);
    EXPECT_EQ(player->getSelectCakeMoldTag(), 399) << "the oven writes nothing";
}

TEST_F(BakingBadInputTest, APlateWithoutItsPictureIsNotChosenAndNextStaysHidden) {
    baking_test::useFixture("badplate");
    startScene(SCENE_SELECT_SAUCER);
    auto* win = dynamic_cast<SelectPanziWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_PANZI));
    ASSERT_NE(win, nullptr);
    Vec2 spot = baking_test::anchorInWorld(win->getSaucerSpot());
    drag(centreOf(win->getSaucers()[0]), spot, 12);
    // Has to cover the plate's way back as well, because its shelf position is compared below.
    advance(1.5);
    EXPECT_TRUE(logged("plate 599 has no picture \"UI/dt_tuopan/tuopan_099.png\"", kiln::LogLevel::Warning));
    // The spot and Player both keep the tuopan_init picture, so the refused plate has changed
    // neither the screen nor the stored choice.
    EXPECT_EQ(win->getSaucerSpot()->getPicture().getName(), "UI/dt_tuopan/tuopan_init.png");
    EXPECT_EQ(Player::getInstance()->getSelectSaucerName(), "UI/dt_tuopan/tuopan_init.png");
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    EXPECT_EQ(win->getSaucers()[0]->getPosition(), Vec2(162, 745)) << "back on the shelf";
    leaveWithReturn(SCENE_MAKE);
}

}  // namespace
