// The mould choice (scene 6) played through the touch path with the game's
// own layout and pictures.
#include <gtest/gtest.h>

#include <string>

#include "Actors/SkHand.h"
#include "Common/DesignSize.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/BakingNames.h"
#include "Windows/Scenery.h"
#include "Windows/SelectmojuWin.h"
#include "Windows/WindowsManager.h"
#include "baking_check.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"
#include "support/screen_shapes.h"

namespace {

using kiln::Vec2;

// Plays the mould screen by putting a finger on a picture, moving it and reading back where the
// copy of the mould went. A move that brings the copy's box onto the drop zone starts a glide to
// the sheet at once, while a miss stays under the finger and glides home after the release. Tests
// therefore let a glide run out before they read the choice from Player, the sheet or the next
// button. Player is shared by the tests, so its start values are put back before the screen is
// made.
class MouldTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        baking_test::restorePlayerDefaults();
        startScene(SCENE_SELECT_CAKE_MOLD);
        // An ASSERT that fails in SetUp keeps gtest from running the test body, so the tests can
        // use win() without a null check while this screen is up.
        ASSERT_NE(win(), nullptr);
    }

    // The window is looked up again on each call, so it follows scene changes. A test that leaves
    // the screen and still reads the window has to take the pointer first.
    static SelectmojuWin* win() {
        return dynamic_cast<SelectmojuWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MOJU));
    }
    // The index counts from 0 while the tags start at 301, so mould(0) is tag 301 and mould(3) is
    // tag 304.
    static kiln::ui::Widget* mould(size_t i) { return win()->getCakeMolds().at(i); }
    static Vec2 spot() { return baking_test::anchorInWorld(win()->getCakeMoldSpot()); }

    // Picks up mould i and puts the copy's position at `to` with one move (the
    // copy starts on the picture's anchor, which is where the finger goes down).
    // No frame runs after the move, so a glide it starts has not moved yet.
    void holdCopyAt(size_t i, Vec2 to) {
        Vec2 from = centreOf(mould(i));
        touchDown(from);
        step();
        touchMove(to);
    }

    // Drags mould i onto the sheet and waits for its glide to end.
    void chooseMould(size_t i) {
        // The drag may go on reporting moves after the copy has met the zone, so this also relies
        // on a running glide ignoring them.
        drag(centreOf(mould(i)), spot(), 12);
        advance(1.0);
    }
};

TEST_F(MouldTest, OpensWithEveryMouldTouchableTheSpotEmptyAndNextHidden) {
    EXPECT_EQ(win()->getCakeMolds().size(), 5u);
    for (kiln::ui::Widget* picture : win()->getCakeMolds()) EXPECT_TRUE(picture->isTouchEnabled());
    EXPECT_FALSE(win()->getCakeMoldSpot()->isVisible());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_FALSE(findWidget("Panel_Collision")->isVisible());
    EXPECT_EQ(win()->getCollisionRect(), kiln::Rect(240, 260, 160, 160));

    SkHand* hand = win()->getSkHand();
    // The hint's hand needs this time to fade in; its opacity is read only afterwards.
    advance(1.05);
    EXPECT_EQ(hand->getSkHandAniNode()->getOpacity(), 255);
    EXPECT_EQ(hand->getRepeatTimes(), -2) << "the endless drag hint";
    EXPECT_EQ(hand->getBeginPos(), findWidget("Image_Hand_Begin")->getPosition());
    EXPECT_EQ(hand->getEndPos(), findWidget("Image_Hand_End")->getPosition());
}

TEST_F(MouldTest, EveryMouldTheLayoutOffersHasAllItsPictures) {
    kiln::FileUtils& files = kiln::FileUtils::instance();
    for (kiln::ui::Widget* picture : win()->getCakeMolds()) {
        int tag = picture->getTag();
        SCOPED_TRACE(tag);
        EXPECT_TRUE(files.isFileExist(BakingNames::mouldName(tag)));
        EXPECT_TRUE(files.isFileExist(BakingNames::pourName(tag)));
        EXPECT_TRUE(files.isFileExist(BakingNames::cakeName(tag)));
        EXPECT_TRUE(files.isFileExist(BakingNames::cakeShadowName(tag)));
        // Stages start at 2 because the oven shows the pour picture until the first change.
        for (int stage = 2; stage <= 4; ++stage) EXPECT_TRUE(files.isFileExist(BakingNames::bakeStageName(tag, stage)));
    }
}

TEST_F(MouldTest, TheDropBoxStartsAtTheCopysPositionAndTouchingEdgesCount) {
    // The zone is x 240..400, y 260..420; the copy's box reaches 240 right and 180 up from its position.
    struct Case {
        Vec2 copyAt;
        bool hit;
        const char* why;
    };
    // With the copy at (0, 340) its box ends at x 0 + 240 = 240, exactly the zone's left edge, and
    // counts as a hit; at -1 it ends at 239 and misses. Upwards, 80 + 180 = 260 touches the zone's
    // bottom edge and 79 gives 259. At (420, 300) the box starts at 420, past the zone's right
    // edge at 400, whatever the picture seems to cover.
    const Case cases[] = {
        {{250, 270}, true, "inside"},
        {{400, 420}, true, "its bottom-left corner on the zone's top-right corner"},
        {{0, 340}, true, "its right edge on the zone's left edge"},
        {{320, 80}, true, "its top edge on the zone's bottom edge"},
        {{401, 340}, false, "a point right of the zone"},
        {{-1, 340}, false, "a point short of the zone's left edge"},
        {{320, 79}, false, "a point below"},
        {{420, 300}, false, "drawn over the zone, but its box lies right of it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        holdCopyAt(0, c.copyAt);
        EXPECT_EQ(win()->getMoveMold()->getPosition(), c.copyAt);
        EXPECT_EQ(win()->getIsCollided(), c.hit);
        // Read before a frame runs or the finger lifts: a hit must already be gliding, and a miss
        // must still be held.
        EXPECT_EQ(win()->getIsMoving(), c.hit) << "a hit starts the glide at once";
        step();
        // For a miss this release starts the glide home. For a hit it arrives in the middle of the
        // glide and must not change where that ends.
        touchUp(c.copyAt);
        step();
        EXPECT_TRUE(win()->getIsMoving()) << "hit or miss, the copy glides";
        advance(1.0);
        EXPECT_FALSE(win()->getIsMoving());
        EXPECT_FALSE(win()->getMoveMold()->isVisible());
        EXPECT_EQ(win()->getCakeMoldSpot()->isVisible(), c.hit);
        // The same screen serves all the cases, so the spot is hidden again; otherwise a miss
        // after a hit would find it still visible.
        win()->getCakeMoldSpot()->setVisible(false);
    }
}

TEST_F(MouldTest, ANearMissSlidesHomeAt1200PointsASecondAndTheHintComesBack) {
    Vec2 home = centreOf(mould(2));
    Vec2 miss(320, 79);
    holdCopyAt(2, miss);
    EXPECT_FALSE(findWidget("Button_Return")->isVisible());
    EXPECT_FALSE(win()->getSkHand()->isVisible());
    touchUp(miss);
    step();
    // The glide's length follows from its distance: 600 points would take 0.5 s. The two checks
    // lie about 0.05 s either side of that moment, so both a slower and a faster glide fail.
    float seconds = home.distance(miss) / 1200.0f;
    advance(seconds - 0.05);
    EXPECT_TRUE(win()->getIsMoving());
    advance(0.1);
    EXPECT_FALSE(win()->getIsMoving());
    EXPECT_FALSE(win()->getMoveMold()->isVisible());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_TRUE(win()->getSkHand()->isVisible()) << "the drag hint restarts";
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    // The start value must survive, since a miss records nothing.
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldTag(), 301);
}

TEST_F(MouldTest, ADropWritesTheMouldsFiveValuesShowsItWithABurstAndRevealsNext) {
    chooseMould(3);  // the flower tin, tag 304
    Player* player = Player::getInstance();
    EXPECT_EQ(player->getSelectCakeMoldTag(), 304);
    EXPECT_EQ(player->getSelectCakeMoldName(), "UI/dt_muju/moju_4.png");
    EXPECT_EQ(player->getSelectCakePourName(), "UI/dt_muju/moju_4_dao.png");
    EXPECT_EQ(player->getSelectCakeName(), "UI/dt_muju/moju_wancheng_4.png");
    EXPECT_EQ(player->getSelectCakeShadowName(), "UI/dt_muju/moju_wancheng_4_sd.png");
    // The chosen flag is separate from the five values and is what tells a real choice from start
    // values that happen to be the same.
    EXPECT_TRUE(player->isChosen(ECAKE_CHOICE_MOULD));
    auto* shown = dynamic_cast<kiln::ui::ImageView*>(win()->getCakeMoldSpot());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->getPicture().getName(), "UI/dt_muju/moju_4.png");
    EXPECT_EQ(shown->getChildren().size(), 1u) << "the burst of stars";
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_TRUE(win()->getSkHand()->getReminderMoveComplete());
    EXPECT_FALSE(win()->getSkHand()->isVisible());

    // Another mould replaces the first; the next button keeps one sparkle.
    chooseMould(1);
    EXPECT_EQ(player->getSelectCakeMoldTag(), 302);
    EXPECT_EQ(player->getSelectCakeShadowName(), "UI/dt_muju/moju_wancheng_2_sd.png");
    int sparkles = 0;
    // Each comparison adds 0 or 1, so only children with the sparkle's tag count. A second choice
    // that added its sparkle without removing the first would give 2.
    for (kiln::Node* child : findWidget("Button_Next")->getChildren())
        sparkles += child->getTag() == WindowBase::kSparkleTag;
    EXPECT_EQ(sparkles, 1);
    EXPECT_FALSE(win()->getSkHand()->isVisible()) << "the hint never returns";

    tap(centreOf(findWidget("Button_Next")));
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAKE);
}

TEST_F(MouldTest, LettingGoAfterAHitDoesNotSendTheCopyHome) {
    // A y of 420 is the zone's top edge, so the copy only just touches it and still has a way to
    // glide when the finger lifts.
    holdCopyAt(0, Vec2(320, 420));
    ASSERT_TRUE(win()->getIsCollided());
    touchUp(Vec2(320, 420));
    advance(1.0);
    EXPECT_TRUE(win()->getCakeMoldSpot()->isVisible());
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldTag(), 301);
    // The tag alone proves little here, because 301 is also the start value; the flag shows that
    // the drop was recorded.
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_MOULD));
}

TEST_F(MouldTest, TouchReportsDuringTheGlideNeitherSteerNorUndoIt) {
    // Mould 5 leaves a last move far away; its reports during mould 1's glide would jump the copy off the zone.
    holdCopyAt(4, Vec2(600, 150));
    touchUp(Vec2(600, 150));
    advance(1.0);
    holdCopyAt(0, Vec2(320, 420));
    ASSERT_TRUE(win()->getIsMoving());
    Vec2 gliding = win()->getMoveMold()->getPosition();
    // The handler is called directly with another mould's picture, so the screen's own guard is
    // tested. A MOVED taken now would shift the copy, a BEGAN would give it another mould's tag,
    // and an ENDED could send it home. The checks below look for each of these before a frame
    // runs.
    for (auto type : {kiln::ui::Widget::TouchEventType::MOVED, kiln::ui::Widget::TouchEventType::BEGAN,
                      kiln::ui::Widget::TouchEventType::MOVED, kiln::ui::Widget::TouchEventType::ENDED})
        win()->imgCakeMoldCallBack(mould(4), type);
    EXPECT_EQ(win()->getMoveMold()->getPosition(), gliding);
    EXPECT_TRUE(win()->getIsCollided());
    EXPECT_EQ(win()->getMoveMold()->getTag(), 301);
    advance(1.0);
    EXPECT_TRUE(win()->getCakeMoldSpot()->isVisible());
    EXPECT_EQ(Player::getInstance()->getSelectCakeMoldTag(), 301) << "the mould that hit is recorded";
}

TEST_F(MouldTest, NextCannotBeUsedBeforeAChoiceAndPlayerKeepsItsStartValues) {
    // Waiting without a touch shows that the next button does not appear through time alone.
    advance(2.0);
    ASSERT_FALSE(findWidget("Button_Next")->isVisible());
    tap(findWidget("Button_Next")->getPosition());
    advance(0.2);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD);
    Player* player = Player::getInstance();
    EXPECT_EQ(player->getSelectCakeMoldTag(), 301);
    EXPECT_EQ(player->getSelectCakeMoldName(), "UI/dt_muju/moju_1.png");
    EXPECT_EQ(player->getSelectCakePourName(), "UI/dt_muju/moju_1_dao.png");
    EXPECT_EQ(player->getSelectCakeName(), "UI/dt_muju/moju_wancheng_1.png");
    EXPECT_EQ(player->getSelectCakeShadowName(), "UI/dt_muju/moju_wancheng_1_sd.png");
}

TEST_F(MouldTest, TheBackKeyActsOnceAndNotWhileAMouldIsHeld) {
    advance(0.5);
    holdCopyAt(0, Vec2(500, 200));
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_CAKE_MOLD) << "return is hidden while held";
    EXPECT_TRUE(win()->getCanReturn());
    touchUp(Vec2(500, 200));
    advance(1.0);
    ASSERT_TRUE(findWidget("Button_Return")->isVisible());
    // Two presses before the next frame: the first acts, the second finds the flag cleared.
    SelectmojuWin* screen = win();
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    events.dispatchKey(kiln::KeyCode::Back, true);
    events.dispatchKey(kiln::KeyCode::Back, false);
    EXPECT_FALSE(screen->getCanReturn());
    EXPECT_FALSE(screen->getBtnReturn()->isTouchEnabled());
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR);
    events.dispatchKey(kiln::KeyCode::Back, true);
    events.dispatchKey(kiln::KeyCode::Back, false);
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_STIR) << "the second press does not go back again";
}

TEST_F(MouldTest, ACopyDraggedOverTheSheetLooksPickedUp) {
    std::string dir = baking_test::pictureDir();
    advance(1.5);
    Vec2 from = centreOf(mould(1));
    touchDown(from);
    step();
    // The sixth move lands on (470, 560), right of and above the zone, so the copy is still in the
    // hand for the picture.
    for (int i = 1; i <= 6; ++i) {
        touchMove(from + (Vec2(470, 560) - from) * (i / 6.0f));
        step();
    }
    ASSERT_TRUE(screenshot(dir + "/mould-copy-dragged.png"));
    touchMove(spot());
    // The finger stays down while the copy glides, and the release comes only after it has
    // settled.
    advance(1.0);
    touchUp(spot());
    advance(0.5);
    ASSERT_TRUE(screenshot(dir + "/mould-chosen.png"));
}

TEST_F(MouldTest, TheSpotStaysOnTheSheetAndTheHintStartsOnAMouldOnEveryScreenShape) {
    const SceneryPlan* backdrop = sceneryPlanFor("UI/dt_muju/muju_bg.png");
    ASSERT_NE(backdrop, nullptr);
    float designedRow = 0;  // the spot's row from the top on the 640 x 960 screen
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        startScene(SCENE_SELECT_CAKE_MOLD);
        ASSERT_NE(win(), nullptr);
        if (designedRow == 0) designedRow = 960 - spot().y;
        // The sheet's band is drawn at SCALE_W around its anchor row, which lands at the design rule's place.
        const SceneryBand* band = &backdrop->bands.front();
        for (const SceneryBand& b : backdrop->bands)
            if (b.from <= designedRow) band = &b;
        float sheetY = DEFAULT_H - band->anchor * SCALE_H - (designedRow - band->anchor) * SCALE_W;
        EXPECT_NEAR(spot().y, sheetY, 10.0f) << "the chosen mould lands on the sheet";
        EXPECT_NEAR(spot().x, DEFAULT_W / 2, 1.0f);
        EXPECT_TRUE(mould(0)->getBoundingBox().containsPoint(win()->getSkHand()->getPosition()))
            << "the hint hand starts on the first mould";
        chooseMould(0);
        EXPECT_TRUE(win()->getCakeMoldSpot()->isVisible()) << "a drag onto the spot chooses the mould";
    }
    applyDesignSize(640, 960);
}

}  // namespace
