// The fridge desk (scene 2) played through the touch path with the game's
// own layout, skeletons and table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/SkHand.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/CookingScripts.h"
#include "Scene/SceneManager.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/DeskWin.h"
#include "Windows/WindowsManager.h"
#include "kiln/ui/loading_bar.h"
#include "support/game_harness.h"
#include "screen_check.h"

namespace {

using kiln::Vec2;


// Plays the fridge desk from the closed door to the next scene. SetUp starts the gate scene, and
// the tests open the door, drag ingredients by their touch points and read the result from three
// places: the ingredient's state, the window's counters and the layout's widgets. An ingredient
// goes from idle to held, then either through putting down to ready on its own spot, or back to
// idle at home. While one is flying, the window's moving flag keeps the others from being picked
// up, so the helpers wait for each flight to end before the next drag.
class DeskTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startScene(SCENE_GATE);
        ASSERT_NE(desk(), nullptr);
    }

    void TearDown() override {
        // The manager is a singleton, so ingredients left in it would carry over into the next
        // test. They are dropped before the harness takes its own state down.
        SktMaterialManager::getInstance()->clearAllMaterial();
        GameTest::TearDown();
    }

    static DeskWin* desk() { return dynamic_cast<DeskWin*>(WindowsManager::getInstance()->findWindow(EWINDOW_DESK)); }
    // Gives null for a kind that was not created, for instance one without a row in the table.
    static SktMaterialBase* material(int kind) { return SktMaterialManager::getInstance()->findMaterial(kind); }

    static Vec2 touchPoint(int kind) { return cooking_test::touchPointOf(kind); }

    // The layout names each spot image after the kind it takes, so this works only for the five
    // kinds listed in kSpotKinds.
    Vec2 spotCentre(int kind) { return centreOf(findWidget("Image_Shadow_" + std::to_string(kind))); }

    void openFridge() {
        tap(centreOf(findWidget("Image_Gate_Close")));
        // A failed ASSERT here leaves only this helper; the calling test carries on, though it is
        // marked as failed.
        ASSERT_TRUE(findWidget("Image_Gate_Open")->isVisible());
    }

    // Drags the ingredient onto a point and waits until it has landed or flown home.
    void dragAndSettle(int kind, Vec2 to) {
        drag(touchPoint(kind), to, 20);
        // 1.5 seconds is longer than either flight, so the state read afterwards is ready or idle
        // and not one in between.
        advance(1.5);
    }

    int countEffects(const std::string& file) const {
        int n = 0;
        // Each comparison adds 0 or 1. The file name is searched for inside the path, so the
        // folder in front of it does not matter.
        for (const std::string& path : playedEffects()) n += path.find(file) != std::string::npos;
        return n;
    }

    // The kinds of the layout's five spots.
    const std::vector<int> kSpotKinds = {ESKMATERIAL_TYPE_FLOUR, ESKMATERIAL_TYPE_SUGAR, ESKMATERIAL_TYPE_MILK,
                                         ESKMATERIAL_TYPE_WATER, ESKMATERIAL_TYPE_EGG};
};

TEST_F(DeskTest, OpensWithTheFridgeShutTheBarAndButtonsHiddenAndEveryIngredientAtHome) {
    EXPECT_TRUE(findWidget("Image_Gate_Close")->isVisible());
    EXPECT_FALSE(findWidget("Image_Gate_Open")->isVisible());
    EXPECT_FALSE(findWidget("ProgressBar_Back")->isVisible());
    EXPECT_FALSE(findWidget("Button_Return")->isVisible());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    // Eight ingredients share five spots, so three of them can never be placed.
    EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), 8u);
    // The layout's placeholders only mark where things stand: the tag gives the kind and the
    // position gives the home. They are hidden, and the ingredient is added to the window's layout
    // in their place.
    for (kiln::Node* placeholder : findWidget("Panel_Material")->getChildren()) {
        SktMaterialBase* m = material(placeholder->getTag());
        ASSERT_NE(m, nullptr) << placeholder->getName();
        EXPECT_FALSE(placeholder->isVisible());
        EXPECT_EQ(m->getParent(), desk()->getMLayout());
        EXPECT_EQ(m->getTag(), placeholder->getTag());
        EXPECT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
        EXPECT_FLOAT_EQ(m->getPositionX(), placeholder->getPositionX());
        EXPECT_FLOAT_EQ(m->getInitPos().y, placeholder->getPositionY());
    }
    EXPECT_EQ(desk()->getShadows().size(), 5u);
    std::vector<std::string> music = playedMusic();
    ASSERT_FALSE(music.empty());
    EXPECT_NE(music.back().find("music_play.ogg"), std::string::npos);
}

TEST_F(DeskTest, TheHandFadesInAfterASecondAndTapsTheDoor) {
    SkHand* hand = desk()->getSkHand();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getSkHandAniNode()->getOpacity(), 0);
    // The fade has a delay of one second and then takes about one more: nearly nothing shows at
    // 1.0 seconds and the hand is fully opaque by 2.1.
    advance(1.0);
    EXPECT_LT(hand->getSkHandAniNode()->getOpacity(), 10);
    advance(1.1);
    EXPECT_EQ(hand->getSkHandAniNode()->getOpacity(), 255);
    EXPECT_EQ(hand->getCurAniName(), "shou_dianji");
    Vec2 marker = findWidget("Image_Hand_Material")->getPosition();
    EXPECT_FLOAT_EQ(hand->getPositionX(), marker.x + 140);
    EXPECT_FLOAT_EQ(hand->getPositionY(), marker.y - 50);
}

TEST_F(DeskTest, TappingTheDoorOpensTheFridgeShowsTheBarAndStartsTheEndlessDragHint) {
    advance(2.5);
    // Press and lift are sent apart because they do different things: the press plays the sound,
    // and only the lift swaps the door pictures.
    touchDown(centreOf(findWidget("Image_Gate_Close")));
    step();
    EXPECT_EQ(countEffects("sound_openfridge.ogg"), 1) << "the door creaks as the finger goes down";
    EXPECT_TRUE(findWidget("Image_Gate_Close")->isVisible());
    touchUp(centreOf(findWidget("Image_Gate_Close")));
    step();
    EXPECT_FALSE(findWidget("Image_Gate_Close")->isVisible());
    EXPECT_TRUE(findWidget("Image_Gate_Open")->isVisible());
    EXPECT_TRUE(findWidget("ProgressBar_Back")->isVisible());
    EXPECT_FLOAT_EQ(desk()->getProgressBar()->getPercent(), 0);

    SkHand* hand = desk()->getSkHand();
    // Opening the door retires the tapping hint for good, and the drag hint takes over on the same
    // hand with the endless count of -2.
    EXPECT_TRUE(hand->getReminderClickComplete());
    EXPECT_EQ(hand->getRepeatTimes(), -2);
    EXPECT_EQ(hand->getCurAniName(), "shou_dianxiaqu");
    // The drag runs between two marker images in the layout, from the ingredient to its spot.
    EXPECT_FLOAT_EQ(hand->getBeginPos().x, findWidget("Image_Hand_Material")->getPositionX());
    EXPECT_FLOAT_EQ(hand->getEndPos().x, findWidget("Image_Hand_Shadow")->getPositionX());
    advance(6.0);
    EXPECT_TRUE(hand->isVisible()) << "still showing the drag";
}

TEST_F(DeskTest, EachPlacementGrowsTheBarByAFifthAndTheFifthRevealsNext) {
    openFridge();
    // The sounds of opening the fridge are dropped here, so the counts below start at the first
    // placement.
    clearSounds();
    // Five spots share 100 percent, so each placement adds 20; after the third the bar stands at 3
    // x 20 = 60.
    const float expected[] = {20, 40, 60, 80, 100};
    for (size_t i = 0; i < kSpotKinds.size(); ++i) {
        int kind = kSpotKinds[i];
        EXPECT_FALSE(findWidget("Button_Next")->isVisible()) << "before placement " << i + 1;
        dragAndSettle(kind, spotCentre(kind));
        EXPECT_EQ(material(kind)->getSkMaterialState(), ESKMATERIAL_STATE_READY) << "kind " << kind;
        // Back down from 5, the order an ingredient has while it is held, so that the next one
        // held is drawn above it.
        EXPECT_EQ(material(kind)->getLocalZOrder(), 1);
        EXPECT_FALSE(findWidget("Image_Shadow_" + std::to_string(kind))->isVisible());
        EXPECT_EQ(desk()->getPutCount(), static_cast<int>(i + 1));
        EXPECT_FLOAT_EQ(desk()->getProgressBar()->getPercent(), expected[i]);
        EXPECT_EQ(countEffects("sound_progressbargrow.ogg"), static_cast<int>(i + 1));
        EXPECT_TRUE(findWidget("Button_Return")->isVisible());
        // The first successful placement ends the drag hint for good; after a miss it would start
        // again.
        EXPECT_TRUE(desk()->getSkHand()->getReminderMoveComplete());
        EXPECT_FALSE(desk()->getSkHand()->isVisible());
    }
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
    EXPECT_NE(findWidget("Button_Next")->getChildByTag(WindowBase::kSparkleTag), nullptr);
    // A filled spot is taken out of this list, so an empty list means that nothing is left to
    // place.
    EXPECT_TRUE(desk()->getShadows().empty());
    EXPECT_EQ(countEffects("sound_takeprops.ogg"), 5);
    EXPECT_EQ(countEffects("sound_propsputright.ogg"), 5);

    // The next button's sweep loops until the button is pressed; the press clicks.
    int sweep = cooking_test::lastLoopingEffect(audio(), "sound_sweeplight.ogg");
    // The id -1 stands for no looping sweep found, and the check below needs a real one.
    ASSERT_NE(sweep, -1);
    EXPECT_TRUE(audio()->isEffectPlaying(sweep));
    // The press is measured against this count, so only the click it adds itself is checked.
    int clicks = countEffects("sound_button.ogg");
    touchDown(centreOf(findWidget("Button_Next")));
    step();
    EXPECT_FALSE(audio()->isEffectPlaying(sweep));
    EXPECT_EQ(countEffects("sound_button.ogg"), clicks + 1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_GATE) << "the scene changes as the finger lifts";
    touchUp(centreOf(findWidget("Button_Next")));
    step();
    advance(0.1);
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_MATERIAL);
}

TEST_F(DeskTest, AWrongSpotIsNoHitAndTheIngredientFliesHomeAndTheHintComesBack) {
    openFridge();
    SktMaterialBase* flour = material(ESKMATERIAL_TYPE_FLOUR);
    Vec2 home = flour->getInitPos();
    // The drag is written out instead of using the helper, because the state has to be read while
    // the finger is still down and again right after it lifts.
    touchDown(touchPoint(ESKMATERIAL_TYPE_FLOUR));
    step();
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_HELD);
    EXPECT_EQ(flour->getLocalZOrder(), 5);
    EXPECT_FALSE(desk()->getSkHand()->isVisible());
    Vec2 eggSpot = spotCentre(ESKMATERIAL_TYPE_EGG);
    Vec2 from = touchPoint(ESKMATERIAL_TYPE_FLOUR);
    for (int i = 1; i <= 20; ++i) {
        // The finger covers an equal part of the way in each frame: at i = 10 it is halfway, and
        // at i = 20 exactly on the egg's spot.
        touchMove(from + (eggSpot - from) * (i / 20.0f));
        step();
    }
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_HELD) << "the egg's spot does not take flour";
    touchUp(eggSpot);
    step();
    // The flag is already set one frame after the lift, while the flour is on its way home.
    EXPECT_TRUE(desk()->getIsMoving());

    // While it flies home nothing can be picked up.
    Vec2 sugar = touchPoint(ESKMATERIAL_TYPE_SUGAR);
    // This drag takes only a few frames, so it is over before the flour lands and falls wholly
    // within the blocked time.
    drag(sugar, sugar + Vec2(0, -100), 5);
    EXPECT_EQ(material(ESKMATERIAL_TYPE_SUGAR)->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);

    advance(1.0);
    EXPECT_FALSE(desk()->getIsMoving());
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_FLOAT_EQ(flour->getPositionX(), home.x);
    EXPECT_FLOAT_EQ(flour->getPositionY(), home.y);
    EXPECT_EQ(flour->getLocalZOrder(), 1);
    EXPECT_EQ(desk()->getPutCount(), 0);
    // A miss counts as a first attempt too: it reveals the return button although nothing was
    // placed.
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_TRUE(desk()->getSkHand()->isVisible()) << "the drag hint restarts";
}

TEST_F(DeskTest, WhileAnIngredientFliesOntoItsSpotNoOtherCanBeGrabbed) {
    openFridge();
    SktMaterialBase* flour = material(ESKMATERIAL_TYPE_FLOUR);
    Vec2 from = touchPoint(ESKMATERIAL_TYPE_FLOUR);
    Vec2 spot = spotCentre(ESKMATERIAL_TYPE_FLOUR);
    touchDown(from);
    step();
    // The loop ends as soon as the flour leaves the held state. That happens on the way, once it
    // is near enough to its spot, and does not wait for the finger to lift.
    for (int i = 1; i <= 40 && flour->getSkMaterialState() == ESKMATERIAL_STATE_HELD; ++i) {
        touchMove(from + (spot - from) * (i / 40.0f));
        step();
    }
    ASSERT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_PUTTING_DOWN) << "the hit came during the drag";
    touchUp(spot);
    ASSERT_TRUE(desk()->getIsMoving());

    SktMaterialBase* sugar = material(ESKMATERIAL_TYPE_SUGAR);
    Vec2 sugarAt = touchPoint(ESKMATERIAL_TYPE_SUGAR);
    touchDown(sugarAt);
    touchMove(sugarAt + Vec2(0, -150));
    step();
    EXPECT_EQ(sugar->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_FLOAT_EQ(sugar->getPositionY(), sugar->getInitPos().y);
    // The current ingredient must stay the flour. If the touch on the sugar replaced it, the
    // landing would be credited to the wrong one.
    EXPECT_EQ(desk()->getCurMaterial(), flour);
    touchUp(sugarAt + Vec2(0, -150));
    advance(1.0);
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_READY);
    EXPECT_EQ(sugar->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_EQ(desk()->getPutCount(), 1);
}

TEST_F(DeskTest, APlacedIngredientStaysAndAnIngredientWithoutASpotAlwaysFliesHome) {
    openFridge();
    dragAndSettle(ESKMATERIAL_TYPE_EGG, spotCentre(ESKMATERIAL_TYPE_EGG));
    SktMaterialBase* egg = material(ESKMATERIAL_TYPE_EGG);
    Vec2 onSpot = egg->getPosition();
    // The egg is touched where it now lies. An ingredient that is ready can no longer be picked
    // up, so dragging it to the middle of the screen leaves it in place.
    dragAndSettle(ESKMATERIAL_TYPE_EGG, Vec2(320, 700));
    EXPECT_EQ(egg->getSkMaterialState(), ESKMATERIAL_STATE_READY);
    EXPECT_FLOAT_EQ(egg->getPositionX(), onSpot.x);

    SktMaterialBase* candy = material(ESKMATERIAL_TYPE_CANDY);
    for (int kind : kSpotKinds) {
        // The egg's spot is already filled and hidden, so only the four open spots are tried.
        if (kind == ESKMATERIAL_TYPE_EGG) continue;
        dragAndSettle(ESKMATERIAL_TYPE_CANDY, spotCentre(kind));
        EXPECT_EQ(candy->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
        EXPECT_FLOAT_EQ(candy->getPositionX(), candy->getInitPos().x);
    }
    EXPECT_EQ(desk()->getPutCount(), 1);
}

TEST_F(DeskTest, TheBackKeyWaitsForTheReturnButtonAndThenActsOnce) {
    advance(0.5);
    // The key follows the return button: while that is hidden, pressing back does nothing.
    pressBack();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_GATE) << "the return button is still hidden";

    openFridge();
    dragAndSettle(ESKMATERIAL_TYPE_MILK, Vec2(320, 800));  // a miss shows the return button
    ASSERT_TRUE(findWidget("Button_Return")->isVisible());
    // The log is emptied so that the count at the end covers only the two presses below.
    clearLog();
    cooking_test::pressBackTwiceInOneFrame();
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAIN);
    // Two presses arrive within one frame, but just one scene change may be asked for; the second
    // must find the window already leaving.
    EXPECT_EQ(countLogged("SceneManager::showScene nType == 0"), 1);
}

TEST_F(DeskTest, TheReturnButtonGoesStraightBackToTheTitle) {
    openFridge();
    dragAndSettle(ESKMATERIAL_TYPE_MILK, Vec2(320, 800));
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_MAIN);
}

TEST_F(DeskTest, ThePhotoLeavesTheReturnButtonAsItWas) {
    kiln::ui::Widget* back = findWidget("Button_Return");
    ASSERT_FALSE(back->isVisible());
    EXPECT_NE(desk()->getPictureRender(), nullptr);
    EXPECT_FALSE(back->isVisible()) << "a photo must not reveal the hidden return button";
    // The second half starts with the button visible. Code that simply hid it after each photo
    // would pass the first half and fail here.
    openFridge();
    dragAndSettle(ESKMATERIAL_TYPE_MILK, Vec2(320, 800));
    ASSERT_TRUE(back->isVisible());
    EXPECT_NE(desk()->getPictureRender(), nullptr);
    EXPECT_TRUE(back->isVisible());
}

// The frames show the layout's own pictures where it puts them: the kitchen
// behind, the fridge shut and then open, and an ingredient set on its spot
// covering that spot's shadow while the empty spots still show theirs. The
// pictures stay in BRINDLEBAKE_BINARY/cooking-screens for a look by eye.
TEST_F(DeskTest, TheFramesShowTheKitchenTheFridgeAndThePlacedIngredients) {
    std::string dir = cooking_test::pictureDir();
    auto shown = [this](const std::string& shot, const char* widget) {
        auto* image = dynamic_cast<kiln::ui::ImageView*>(findWidget(widget));
        EXPECT_NE(image, nullptr) << widget << " is an image";
        return cooking_test::shownShare(shot, image);
    };
    auto shadow = [](int kind) { return "Image_Shadow_" + std::to_string(kind); };
    const std::string closed = dir + "/desk-closed.png", open = dir + "/desk-open.png",
                      placed = dir + "/desk-two-placed.png";
    advance(2.5);
    ASSERT_TRUE(screenshot(closed));
    openFridge();
    advance(1.0);
    ASSERT_TRUE(screenshot(open));
    dragAndSettle(ESKMATERIAL_TYPE_FLOUR, spotCentre(ESKMATERIAL_TYPE_FLOUR));
    dragAndSettle(ESKMATERIAL_TYPE_SUGAR, spotCentre(ESKMATERIAL_TYPE_SUGAR));
    ASSERT_TRUE(screenshot(placed));

    for (const std::string& shot : {closed, open, placed}) EXPECT_GE(shown(shot, "bg"), 0.4f) << shot;
    EXPECT_GE(shown(closed, "Image_Gate_Close"), 0.8f);
    EXPECT_LE(shown(closed, "Image_Gate_Open"), 0.3f);
    EXPECT_GE(shown(open, "Image_Gate_Open"), 0.8f);
    EXPECT_LE(shown(open, "Image_Gate_Close"), 0.3f);
    for (int kind : kSpotKinds) {
        SCOPED_TRACE(kind);
        bool set = kind == ESKMATERIAL_TYPE_FLOUR || kind == ESKMATERIAL_TYPE_SUGAR;
        EXPECT_GE(shown(open, shadow(kind).c_str()), 0.7f) << "an empty spot shows its shadow";
        if (set) EXPECT_LE(shown(placed, shadow(kind).c_str()), 0.5f) << "the ingredient covers its spot";
        else EXPECT_GE(shown(placed, shadow(kind).c_str()), 0.7f) << "an empty spot shows its shadow";
    }
}

// A desk a child has half played (the door opened, some ingredients set on
// their spots) is still finished by the built-in player: it places only the
// ingredients still off their spots and goes on to the pouring screen.
TEST_F(DeskTest, TheAutoplayFinishesADeskTheChildHasHalfPlayed) {
    Autoplayer& player = Autoplayer::instance();
    player.start();  // this test process's only run of the player
    step();           // it takes the desk as a new scene here
    for (size_t placedFirst : {0u, 1u, 4u, 5u}) {
        SCOPED_TRACE(placedFirst);
        // The player's steps wait while the child plays, as they wait for the mashing.
        bool childDone = false;
        player.queue({"the child plays", [&childDone](Autoplayer&) {
                          return childDone ? Autoplayer::StepState::Done : Autoplayer::StepState::Waiting;
                      },
                      60.0});
        CookingScripts::queueDeskSteps(player);
        if (placedFirst > 0) {
            openFridge();
            for (size_t i = 0; i < placedFirst; ++i) dragAndSettle(kSpotKinds[i], spotCentre(kSpotKinds[i]));
            ASSERT_EQ(desk()->getPutCount(), static_cast<int>(placedFirst));
        }
        childDone = true;
        advance(12.0);
        EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Running) << player.failure();
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_SELECT_MATERIAL);
        startScene(SCENE_GATE);
        ASSERT_NE(desk(), nullptr);
    }
}

}  // namespace
