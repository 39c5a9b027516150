// The fruit-cutting screen (scene 4) played through the touch path: the
// fruit stored as it lands, the cut order, the blade measured in the board's
// space, the page arrows, the back key, and the six fruits' pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/SkHand.h"
#include "Common/DesignSize.h"
#include "Config/Player.h"
#include "Scene/SceneManager.h"
#include "Windows/CutFruit.h"
#include "Windows/Scenery.h"
#include "Windows/WindowsManager.h"
#include "kiln/audio/silent_audio_backend.h"
#include "kiln/core/director.h"
#include "kiln/events/event_dispatcher.h"
#include "kiln/files/file_utils.h"
#include "support/game_harness.h"
#include "support/screen_shapes.h"
#include "../cooking/screen_check.h"

namespace {

using kiln::Vec2;

// Plays the fruit-cutting screen by simulated touches and checks the stored fruit, the cut flags
// and the widgets. SetUp opens the screen with no fruit stored and waits until the shelf accepts
// drags. A test then usually calls dropFruit and next cutLine, which asks knifeTargetFor for the
// aim and lets dragKnifeOnto move the finger. The order matters, as the knife is dead until a
// fruit lies on the board and each move needs its own frame. Widgets are looked up afresh through
// the window manager, so the helpers still work after a test has rebuilt the screen.
class CutFruitTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Player::getInstance()->refreshFruitInfoByIndex(EFRUIT_NONE);
        startScene(SCENE_CUT_FRUIT);
        ASSERT_NE(cut(), nullptr);
        advance(1.6);  // the shelf slides in (0.53 s) and waits 1 s
    }

    static CutFruit* cut() { return dynamic_cast<CutFruit*>(WindowsManager::getInstance()->findWindow(EWINDOW_CUT_FRUIT)); }

    // Matches on the last two digits of the tag, so tags 3 and 103 would both count as kind 3.
    // Gives null when no picture has the kind.
    static kiln::ui::ImageView* fruit(int kind) {
        for (kiln::ui::ImageView* f : cut()->getFruitImages())
            if (f->getTag() % 100 == kind) return f;
        return nullptr;
    }

    // Goes forward only: with page 1 showing, a request for page 0 does nothing. Each tap must
    // really turn the page, or the loop would not end; the 0.4 s lets one turn finish before the
    // next tap.
    void turnToPage(int page) {
        while (cut()->getCurPage() < page) {
            tap(centreOf(findWidget("Button_Right")));
            advance(0.4);
        }
    }

    // Drags the fruit onto the board's middle and waits until the board shows its pieces.
    void dropFruit(int kind) {
        // Kinds above 3 are on the second page. As there is no turning back, a test has to drop
        // its first-page fruits before any from the second page.
        turnToPage(kind > 3 ? 1 : 0);
        // A failed assertion leaves this helper only; the calling test carries on.
        ASSERT_NE(fruit(kind), nullptr);
        drag(centreOf(fruit(kind)), cut()->getDropZone().center(), 12);
        // The screen is busy from the moment the fruit touches the board until its pieces show,
        // and the knife has to wait for that.
        advance(1.1);
    }

    // Where the knife's first blade point would have to go to lie on a cut line's middle.
    Vec2 knifeTargetFor(const kiln::Rect& lineInBoard) {
        // The knife's first child is taken as the blade point, so the order of its children
        // matters here.
        kiln::Node* blade = cut()->getImgKnife()->getChildren().front();
        Vec2 point = blade->convertToWorldSpaceAR(Vec2());
        Vec2 line = cut()->getBoard()->convertToWorldSpace(lineInBoard.center());
        // Shifts the knife's centre by the gap between blade point and line. With the centre at
        // (500, 300), the point at (460, 340) and the line at (320, 480), the gap is (-140, 140)
        // and the target (360, 440). The answer holds for the knife's and board's present places,
        // so it is asked for just before the drag.
        return centreOf(cut()->getImgKnife()) + (line - point);
    }

    // Drags the knife over the top of the fruit and down onto the line (so it
    // touches no other line on the way), then lets the stroke finish.
    void cutLine(bool left) {
        dragKnifeOnto(knifeTargetFor(left ? cut()->getLeftLineRect() : cut()->getRightLineRect()));
        // Outlasts the whole stroke, so the knife is back at rest and can be measured again for
        // the next line.
        advance(3.0);
    }

    // Returns as soon as the finger is up, while a stroke that was started is still running. Tests
    // that look at the middle of a stroke call this instead of cutLine.
    void dragKnifeOnto(Vec2 to) {
        Vec2 from = centreOf(cut()->getImgKnife());
        std::vector<Vec2> path = {from, Vec2(from.x, 620), Vec2(to.x, 620), to};
        touchDown(path[0]);
        step();
        // Three legs of eight moves make 24 frames. A frame after each move lets the screen see
        // the blade on the way; one jump to the end would skip the places between. k starts at 1
        // because the finger is already at the leg's first point.
        for (size_t i = 1; i < path.size(); ++i)
            for (int k = 1; k <= 8; ++k) {
                touchMove(Vec2::lerp(path[i - 1], path[i], k / 8.0f));
                step();
            }
        touchUp(to);
        step();
    }
};

TEST_F(CutFruitTest, TheBoardLiesOnTheCounterAndTheShelfIsCentredOnEveryScreenShape) {
    const SceneryPlan* backdrop = sceneryPlanFor("UI/dt_qieshuiguo/qieshuiguo_bg.png");
    ASSERT_NE(backdrop, nullptr);
    // The counter's face: rows 350 (its top) to 620 (where the cupboards begin, a band of their own) of the backdrop.
    auto drawnAt = [&](float row) { return DEFAULT_H - sceneryRowFitted(*backdrop, row, SCALE_W, SCALE_H); };
    Vec2 panelFromBoard, knifeFromBoard;
    for (const game_test::ScreenShape& screen : game_test::screenShapes()) {
        SCOPED_TRACE(screen.name);
        applyDesignSize(screen.w, screen.h);
        WindowsManager::getInstance()->clearAllWindow();
        step();
        startScene(SCENE_CUT_FRUIT);
        ASSERT_NE(cut(), nullptr);
        kiln::Node* board = findWidget("Image_Board");
        kiln::Rect box = board->getBoundingBox();
        EXPECT_NEAR(box.midX(), DEFAULT_W / 2, 1.0f) << "the board in the middle";
        EXPECT_LT(box.maxY(), drawnAt(350)) << "its top edge below the counter's top";
        EXPECT_GT(box.maxY(), drawnAt(619)) << "and above the cupboards";
        Vec2 panel = cut()->getBoard()->getPosition() - board->getPosition();
        Vec2 knife = cut()->getImgKnife()->getPosition() - board->getPosition();
        if (screen.w == 640) panelFromBoard = panel, knifeFromBoard = knife;
        EXPECT_EQ(panel, panelFromBoard) << "the fruit and its cut lines on the board";
        EXPECT_EQ(knife, knifeFromBoard) << "the knife beside it";
        advance(1.6);
        kiln::Node* pages = findWidget("PageView");
        EXPECT_NEAR(pages->getPositionX() + pages->getContentSize().width / 2, DEFAULT_W / 2, 1.0f)
            << "the fruit stand in the middle of the shelf";
        EXPECT_NEAR(findWidget("Button_Left")->getPositionX() + findWidget("Button_Right")->getPositionX(), DEFAULT_W,
                    1.0f)
            << "between their arrows";
    }
    applyDesignSize(640, 960);
}

TEST_F(CutFruitTest, TheShelfSlidesInFromTheLeftAndTheFruitsWaitForADrag) {
    kiln::ui::Widget* pages = findWidget("PageView");
    EXPECT_FLOAT_EQ(pages->getPositionX(), 0);
    EXPECT_EQ(cut()->getFruitImages().size(), 6u);
    for (kiln::ui::ImageView* f : cut()->getFruitImages()) EXPECT_TRUE(f->isTouchEnabled());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    EXPECT_FALSE(findWidget("Button_Left")->isBright());
    EXPECT_TRUE(findWidget("Button_Right")->isBright());
    EXPECT_TRUE(cut()->getSkHand()->isVisible());
    EXPECT_EQ(cut()->getSkHand()->getRepeatTimes(), -2);
}

TEST_F(CutFruitTest, TheKnifeDoesNothingAtAllBeforeTheFirstFruitIsOnTheBoard) {
    // Drops the sounds of the opening, so that any effect found below comes from the drag.
    clearSounds();
    Vec2 home = cut()->getImgKnife()->getPosition();
    drag(centreOf(cut()->getImgKnife()), knifeTargetFor(cut()->getLeftLineRect()), 10);
    EXPECT_TRUE(playedEffects().empty()) << "not even the click";
    // The knife is exactly where it was straight after the drag, with no time given for a glide
    // back.
    EXPECT_EQ(cut()->getImgKnife()->getPosition(), home);
    EXPECT_FALSE(cut()->getLeftFaceCut());
}

TEST_F(CutFruitTest, TheFruitIsStoredTheMomentItTouchesTheBoard) {
    kiln::ui::ImageView* apple = fruit(EFRUIT_APPLE);
    turnToPage(1);
    apple = fruit(EFRUIT_APPLE);
    // Measured after the page has turned, since the turn moves the fruit on the screen.
    Vec2 from = centreOf(apple);
    Vec2 to = cut()->getDropZone().center();
    touchDown(from);
    step();
    // Half way there it is still on its way: nothing stored yet.
    touchMove(Vec2((from.x + to.x) / 2, from.y - 20));
    step();
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_NONE);
    touchMove(to);
    step();
    // The finger is still down here, so it is the contact that stores the fruit and not the
    // release.
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_APPLE);
    EXPECT_TRUE(Player::getInstance()->isChosen(ECAKE_CHOICE_FRUIT));
    // Busy lasts from the contact until the pieces are shown, which is over 1.1 s after the
    // release.
    EXPECT_TRUE(cut()->getCutBusy());
    touchUp(to);
    advance(1.1);
    EXPECT_FALSE(cut()->getCutBusy());
    EXPECT_FALSE(cut()->getNoFruitYet());
    EXPECT_EQ(apple->getOpacity(), 255) << "back in its slot";
    EXPECT_TRUE(findWidget("Image_Fruit_Middle")->isVisible());
}

TEST_F(CutFruitTest, AFruitLetGoOutsideTheBoardSlidesBackAndStoresNothing) {
    kiln::ui::ImageView* berry = fruit(EFRUIT_STRAWBERRY);
    Vec2 home = berry->getPosition();
    // Forty units down is still off the board, so letting go there must count as a miss.
    drag(centreOf(berry), centreOf(berry) + Vec2(0, -40), 6);
    advance(0.2);
    EXPECT_EQ(berry->getPosition(), home);
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_NONE);
}

TEST_F(CutFruitTest, BothFacesInEitherOrderFinishTheStepTheSameLineTwiceDoesNot) {
    struct Case {
        const char* name;
        std::vector<bool> strokes;  // true = the left line
        bool done;
    };
    // Each fruit needs both faces cut, in any order; a repeated line leaves the other face whole
    // and the step unfinished.
    const Case cases[] = {{"left then right", {true, false}, true},
                          {"right then left", {false, true}, true},
                          {"the left line twice", {true, true}, false},
                          {"the right line twice", {false, false}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new screen. GoogleTest itself makes the first SetUp and the last
        // TearDown, so this pair in between keeps the calls balanced.
        TearDown();
        SetUp();
        dropFruit(EFRUIT_STRAWBERRY);
        // Looked up after SetUp, because the widgets of the previous case went away with their
        // screen.
        kiln::ui::Widget* left = findWidget("Image_Fruit_Left");
        kiln::ui::Widget* right = findWidget("Image_Fruit_Right");
        // Taken after the drop and before any stroke, as the cut is checked as a shift from here.
        Vec2 leftHome = left->getPosition();
        for (bool line : c.strokes) cutLine(line);
        EXPECT_EQ(cut()->getLeftFaceCut(), c.strokes[0] || c.strokes[1]);
        // A false stroke is the right line, so one false among the two is enough. For the left
        // line twice this gives false, and the line above gives true.
        EXPECT_EQ(cut()->getRightFaceCut(), !c.strokes[0] || !c.strokes[1]);
        EXPECT_EQ(findWidget("Button_Next")->isVisible(), c.done);
        if (cut()->getLeftFaceCut()) {
            EXPECT_FLOAT_EQ(left->getRotation(), -24);
            EXPECT_FLOAT_EQ(left->getPositionX(), leftHome.x - 70);
        } else {
            EXPECT_FLOAT_EQ(left->getRotation(), 0);
        }
        EXPECT_FLOAT_EQ(right->getRotation(), cut()->getRightFaceCut() ? 24 : 0);
        EXPECT_FLOAT_EQ(cut()->getImgKnife()->getRotation(), 0) << "turned back after each stroke";
        EXPECT_EQ(cut()->getImgKnife()->getLocalZOrder(), CutFruit::kKnifeRestZ);
        if (c.done) {
            // The sparkle is a child of the button, found by its tag.
            EXPECT_NE(findWidget("Button_Next")->getChildByTag(WindowBase::kSparkleTag), nullptr);
            EXPECT_FALSE(cut()->getImgKnife()->isTouchEnabled()) << "the knife rests for good";
            for (kiln::ui::ImageView* f : cut()->getFruitImages()) EXPECT_FALSE(f->isTouchEnabled());
        }
    }
}

TEST_F(CutFruitTest, TheCuttingSoundLoopsForTheStrokeOnly) {
    dropFruit(EFRUIT_PINEAPPLE);
    // Not cutLine, which would wait until the stroke and its sound are over.
    dragKnifeOnto(knifeTargetFor(cut()->getLeftLineRect()));
    int loop = -1;
    // Keeps the handle of the last looping play of this file; -1 means there was none.
    for (const kiln::AudioCall& call : audio()->callsOf(kiln::AudioCallKind::PlayEffect))
        if (call.loop && call.path == "Sound/android/sound_cutfruit.ogg") loop = call.handle;
    ASSERT_NE(loop, -1);
    EXPECT_TRUE(audio()->isEffectPlaying(loop));
    EXPECT_EQ(cut()->getImgKnife()->getLocalZOrder(), CutFruit::kKnifeLeftZ);
    advance(3.0);
    EXPECT_FALSE(audio()->isEffectPlaying(loop));
}

TEST_F(CutFruitTest, TheBladeIsMeasuredInTheBoardsSpace) {
    dropFruit(EFRUIT_APPLE);
    // The board moves after it was built: the lines go with it, so the knife
    // must reach the line where it is now, not where it was on the screen.
    Vec2 before = knifeTargetFor(cut()->getLeftLineRect());
    cut()->getBoard()->setPosition(cut()->getBoard()->getPosition() + Vec2(100, 0));
    dragKnifeOnto(before);
    advance(1.0);
    EXPECT_FALSE(cut()->getLeftFaceCut()) << "the old place of the line is empty board";
    EXPECT_FALSE(cut()->getCutBusy());
    advance(1.0);
    cutLine(true);
    EXPECT_TRUE(cut()->getLeftFaceCut());
}

TEST_F(CutFruitTest, ASecondFruitReplacesTheFirstAndBothFacesMustBeCutAgain) {
    dropFruit(EFRUIT_STRAWBERRY);
    cutLine(true);
    ASSERT_TRUE(cut()->getLeftFaceCut());
    // The first fruit has only one face cut, so the screen still takes another.
    dropFruit(EFRUIT_DRAGON_FRUIT);
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_DRAGON_FRUIT);
    EXPECT_FALSE(cut()->getLeftFaceCut());
    EXPECT_FALSE(cut()->getRightFaceCut());
    kiln::ui::Widget* left = findWidget("Image_Fruit_Left");
    EXPECT_FLOAT_EQ(left->getRotation(), 0);
    // The left piece starts on the middle one again, so the 70 units it slid for the first fruit
    // must be undone.
    EXPECT_EQ(left->getPosition(), findWidget("Image_Fruit_Middle")->getPosition());
    // Right first, then left: the earlier left cut must not count for the new fruit, so both
    // strokes are needed.
    cutLine(false);
    cutLine(true);
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
}

TEST_F(CutFruitTest, TheArrowsStopAtTheLastPageSoFruitsCanStillBeDragged) {
    tap(centreOf(findWidget("Button_Right")));
    // Looked at before the 0.4 s have passed, while the page is still moving.
    EXPECT_TRUE(cut()->getPageTurning());
    advance(0.4);
    EXPECT_FALSE(cut()->getPageTurning());
    EXPECT_EQ(cut()->getCurPage(), 1);
    ASSERT_EQ(cut()->getPageCount(), 2);
    kiln::ui::Widget* right = findWidget("Button_Right");
    EXPECT_FALSE(right->isBright()) << "no page beyond the last";
    EXPECT_FALSE(right->isTouchEnabled());
    // Even a press that reaches it does nothing: no turn is left pending.
    cut()->btnRightCallBack(right, kiln::ui::Widget::TouchEventType::BEGAN);
    cut()->btnRightCallBack(right, kiln::ui::Widget::TouchEventType::ENDED);
    EXPECT_FALSE(cut()->getPageTurning());
    EXPECT_EQ(cut()->getCurPage(), 1);
    EXPECT_TRUE(cut()->getSkHand()->getReminderMoveComplete()) << "an arrow press ends the drag hint";
    // The second page is already showing, so no arrow is pressed and the drag alone proves that
    // the fruits are not blocked by a pending turn.
    dropFruit(EFRUIT_GREEN_GRAPE);
    EXPECT_EQ(Player::getInstance()->getFruitInfo()->getFruitType(), EFRUIT_GREEN_GRAPE);

    tap(centreOf(findWidget("Button_Left")));
    advance(0.4);
    EXPECT_EQ(cut()->getCurPage(), 0);
    EXPECT_FALSE(findWidget("Button_Left")->isBright());
    EXPECT_TRUE(findWidget("Button_Right")->isBright());
}

TEST_F(CutFruitTest, ABackKeyActsOnceAndOnlyWhileTheReturnButtonShows) {
    cut()->photoSetting(false);
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT) << "no return button, no back";
    cut()->photoSetting(true);
    kiln::EventDispatcher& events = kiln::EventDispatcher::instance();
    for (int i = 0; i < 2; ++i) {
        events.dispatchKey(kiln::KeyCode::Back, true);
        events.dispatchKey(kiln::KeyCode::Back, false);
    }
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_MATERIAL) << "one step back, not two";
}

TEST_F(CutFruitTest, EveryFruitShowsItsOwnPicturesOnTheBoard) {
    struct Case {
        int kind;
        const char* key;
        const char* cutImg;
        const char* dropImg;
    };
    // The order counts, since dropFruit never turns back to the first page. The cut and drop names
    // are written out because they don't all follow the key: the pineapple's cut picture has a
    // space before .png, and the grape's drop picture says tizi where the others say qingti.
    const Case cases[] = {
        {EFRUIT_PINEAPPLE, "boluo", "UI/dt_hunhejiaoban/hunhe_shuiguo_boluo .png", "UI/dt_hunhejiaoban/shuiguo_kuai_boluo.png"},
        {EFRUIT_STRAWBERRY, "caomei", "UI/dt_hunhejiaoban/hunhe_shuiguo_caomei.png", "UI/dt_hunhejiaoban/shuiguo_kuai_caomei.png"},
        {EFRUIT_DRAGON_FRUIT, "huolongguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_huolongguo.png",
         "UI/dt_hunhejiaoban/shuiguo_kuai_huolongguo.png"},
        {EFRUIT_AVOCADO, "niuyouguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_niuyouguo.png",
         "UI/dt_hunhejiaoban/shuiguo_kuai_niuyouguo.png"},
        {EFRUIT_APPLE, "pingguo", "UI/dt_hunhejiaoban/hunhe_shuiguo_pingguo.png", "UI/dt_hunhejiaoban/shuiguo_kuai_pingguo.png"},
        {EFRUIT_GREEN_GRAPE, "qingti", "UI/dt_hunhejiaoban/hunhe_shuiguo_qingti.png", "UI/dt_hunhejiaoban/shuiguo_kuai_tizi.png"},
    };
    kiln::FileUtils& files = kiln::FileUtils::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The same screen serves all six, each fruit replacing the one before, so a picture left
        // over from the last fruit is caught by the names below.
        dropFruit(c.kind);
        FruitInfo* info = Player::getInstance()->getFruitInfo();
        ASSERT_EQ(info->getFruitType(), c.kind);
        // For the strawberry the four names run from UI/dt_shuiguo/ani_shuiguo_caomei_01.png to
        // _04.png: whole, left, middle and right.
        std::string stem = std::string("UI/dt_shuiguo/ani_shuiguo_") + c.key;
        EXPECT_EQ(info->getFruitImgName(), stem + "_01.png");
        EXPECT_EQ(info->getFruitLeftImgName(), stem + "_02.png");
        EXPECT_EQ(info->getFruitMiddleImgName(), stem + "_03.png");
        EXPECT_EQ(info->getFruitRightImgName(), stem + "_04.png");
        EXPECT_EQ(info->getFruitCutImgName(), c.cutImg);
        EXPECT_EQ(info->getFruitDropImgName(), c.dropImg);
        EXPECT_EQ(info->getFruitStirAniName(), c.key);
        for (const std::string& name : {info->getFruitImgName(), info->getFruitLeftImgName(), info->getFruitMiddleImgName(),
                                        info->getFruitRightImgName(), info->getFruitCutImgName(), info->getFruitDropImgName()})
            EXPECT_TRUE(files.isFileExist(name)) << name;
        for (const char* piece : {"Image_Fruit", "Image_Fruit_Left", "Image_Fruit_Middle", "Image_Fruit_Right"})
            EXPECT_TRUE(dynamic_cast<kiln::ui::ImageView*>(findWidget(piece))->hasTexture()) << piece;
    }
    // Asked once after the loop, as the log covers all six fruits.
    EXPECT_FALSE(logged("dt_shuiguo", kiln::LogLevel::Warning)) << "a board picture could not be read";
}

TEST_F(CutFruitTest, TheLinesShowFaintlyOnceAFruitLiesThereAndACutLineGoes) {
    kiln::Node* left = findWidget("Image_Line_Left");
    kiln::Node* right = findWidget("Image_Line_Right");
    EXPECT_EQ(left->getOpacity(), 0) << "no fruit, no lines";
    dropFruit(EFRUIT_APPLE);
    EXPECT_EQ(left->getOpacity(), CutFruit::kLineFaintOpacity);
    EXPECT_EQ(right->getOpacity(), CutFruit::kLineFaintOpacity);
    cutLine(true);
    EXPECT_EQ(left->getOpacity(), 0);
    EXPECT_EQ(right->getOpacity(), CutFruit::kLineFaintOpacity) << "still to cut";
    dropFruit(EFRUIT_AVOCADO);
    EXPECT_EQ(left->getOpacity(), CutFruit::kLineFaintOpacity) << "a new fruit has both faces to cut";
}

TEST_F(CutFruitTest, ABladePointAFingertipOffTheLinesMiddleStillCuts) {
    dropFruit(EFRUIT_APPLE);
    // Aimed 60 points left of the middle, coming down from above: only the
    // blade's far end reaches the line's strip; a thin line and small blade
    // points would miss here.
    dragKnifeOnto(knifeTargetFor(cut()->getLeftLineRect()) + Vec2(-60, 0));
    EXPECT_TRUE(cut()->getLeftFaceCut());
    EXPECT_FALSE(cut()->getRightFaceCut()) << "the blade's points touch only the line they come down on";
}

TEST_F(CutFruitTest, TheHandShowsTheKnifesStrokeUntilTheFirstCut) {
    SkHand* hand = cut()->getSkHand();
    dropFruit(EFRUIT_APPLE);
    ASSERT_TRUE(hand->isVisible()) << "the knife's hint follows the fruit's";
    EXPECT_LE(hand->getRepeatTimes(), -2) << "until the player cuts";
    Vec2 knife = cut()->getImgKnife()->getParent()->convertToWorldSpace(cut()->getImgKnife()->getPosition());
    EXPECT_LT(hand->getBeginPos().distance(knife), 1.0f) << "from the knife";
    EXPECT_LT(hand->getEndPos().distance(knifeTargetFor(cut()->getLeftLineRect())), 6.0f)
        << "onto the left line (the knife's pulse moves its blade a little)";
    // Holding the knife hides it; letting go without a cut brings it back.
    Vec2 from = centreOf(cut()->getImgKnife());
    touchDown(from);
    step();
    touchMove(from + Vec2(0, 120));
    step();
    EXPECT_FALSE(hand->isVisible()) << "hidden while the knife is held";
    touchUp(from + Vec2(0, 120));
    advance(0.5);
    EXPECT_TRUE(hand->isVisible());
    cutLine(true);
    EXPECT_FALSE(hand->isVisible());
    EXPECT_TRUE(hand->getReminderMoveComplete());
    dropFruit(EFRUIT_AVOCADO);
    EXPECT_FALSE(hand->isVisible()) << "once the player has cut, no more knife hints";
}

TEST_F(CutFruitTest, AnArrowWithNoPageThatWayShowsItsOwnSwitchedOffPicture) {
    auto* left = dynamic_cast<kiln::ui::Button*>(findWidget("Button_Left"));
    ASSERT_NE(left, nullptr);
    EXPECT_FALSE(left->isBright());
    EXPECT_TRUE(left->getDisabledPicture().isLoaded()) << "not the normal picture in grey";
    auto* right = dynamic_cast<kiln::ui::Button*>(findWidget("Button_Right"));
    EXPECT_TRUE(right->getDisabledPicture().isLoaded());
}

// Pictures of the screen in play, to look at by eye (BRINDLEBAKE_BINARY/cooking-screens).
TEST_F(CutFruitTest, PicturesOfTheBoardInPlay) {
    std::string dir = cooking_test::pictureDir();
    dropFruit(EFRUIT_STRAWBERRY);
    ASSERT_TRUE(screenshot(dir + "/cut_fruit_on_board.png"));
    // No wait for the end here, so that the next picture catches the knife in the middle of its
    // stroke.
    dragKnifeOnto(knifeTargetFor(cut()->getRightLineRect()));
    advance(1.2);  // the knife is half way down the right face
    ASSERT_TRUE(screenshot(dir + "/cut_stroke.png"));
    // With the 1.2 s above this makes 3.2 s, past the 3 s that cutLine allows for a stroke.
    advance(2.0);
    ASSERT_TRUE(screenshot(dir + "/cut_half.png"));
    cutLine(true);
    advance(1.0);
    ASSERT_TRUE(screenshot(dir + "/cut_done.png"));
    for (const char* name : {"cut_fruit_on_board", "cut_stroke", "cut_half", "cut_done"})
        EXPECT_TRUE(cooking_test::showsAPicture(dir + "/" + name + ".png")) << name;
}

}  // namespace
