// The pouring screen (scene 3) played through the touch path, and the
// ingredient actors leaving with scenes 2 and 3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/SkHand.h"
#include "Autoplay/Autoplayer.h"
#include "Autoplay/CookingScripts.h"
#include "Scene/SceneManager.h"
#include "SkMaterial/SkMaterialInfo.h"
#include "SkMaterial/SktMaterialManager.h"
#include "Windows/DeskWin.h"
#include "Windows/SelectMaterial.h"
#include "Windows/WindowsManager.h"
#include "support/game_harness.h"
#include "screen_check.h"

namespace {

using kiln::Vec2;


// Fixture that opens the pouring screen for each test and then drives it by touches and time, so
// window, registry, hand and sounds are tested together. The ASSERT in SetUp stops a test whose
// window did not open, which lets the bodies use pouring() without a null check.
class PouringTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startScene(SCENE_SELECT_MATERIAL);
        ASSERT_NE(pouring(), nullptr);
    }

    void TearDown() override {
        SktMaterialManager::getInstance()->clearAllMaterial();
        GameTest::TearDown();
    }

    // Looks the window up afresh at each call, because a scene change can replace it. The result
    // is null if no such window is open or if it has another class.
    static SelectMaterial* pouring() {
        return dynamic_cast<SelectMaterial*>(WindowsManager::getInstance()->findWindow(EWINDOW_SELECT_MATERIAL));
    }
    // Uses findMaterial, which only looks, where getMaterial would create a missing actor. A null
    // result therefore means that the ingredient has left the registry.
    static SktMaterialBase* material(int kind) { return SktMaterialManager::getInstance()->findMaterial(kind); }

    // The point depends on where the actor stands, so it has to be asked for again after each move
    // and not kept from before a drag.
    static Vec2 touchPoint(int kind) { return cooking_test::touchPointOf(kind); }

    // The collision position is the zone's lower-left corner, so half the size is added to reach
    // the middle.
    static Vec2 bowlCentre() {
        kiln::Size zone = pouring()->getCollisionSize();
        return pouring()->getCollisionPos() + Vec2(zone.width / 2, zone.height / 2);
    }

    // Drags the current ingredient onto the bowl and waits until it has settled there.
    void putOnBowl(int kind) {
        // After 1.0 s the glide is over but the 1.2 s of bobbing are not, and 1.3 s more are
        // enough to finish them. The actor must be the current ingredient, since others cannot be
        // picked up. A failed ASSERT leaves only this helper, and the calling test continues.
        drag(touchPoint(kind), bowlCentre(), 20);
        advance(1.0);
        ASSERT_EQ(material(kind)->getSkMaterialState(), ESKMATERIAL_STATE_PUTTING_DOWN) << "settled, still bobbing";
        advance(1.3);
        ASSERT_EQ(material(kind)->getSkMaterialState(), ESKMATERIAL_STATE_READY);
    }

    // Pours the current ingredient to the end of its slide; returns its kind.
    int pourCurrent() {
        // The kind is read first because the screen moves on to the next ingredient once this one
        // has left. The 4.0 s cover the longest pour of 3.4 s plus the slide of 0.4 s.
        int kind = pouring()->getCurMaterialType();
        putOnBowl(kind);
        tap(touchPoint(kind));
        advance(4.0);
        return kind;
    }
};

TEST_F(PouringTest, OpensWithFiveIngredientsTheFlourRemindingAndTheHandShowingTheDrag) {
    EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), 5u);
    EXPECT_FALSE(findWidget("Panel_Material_Panel")->isVisible());
    EXPECT_FALSE(findWidget("Image_CurFruit")->isVisible());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_FALSE(findWidget("Button_Next")->isVisible());
    for (const char* image : {"Image_Drop_Egg", "Image_Drop_Suger", "Image_Drop_Milk", "Image_Drop_Flour", "Image_Drop_Water"})
        EXPECT_FALSE(findWidget(image)->isVisible()) << image;
    // The flour is current from the start and is the one that plays the take-up reminder. The
    // sugar, which follows it, stays idle until its turn.
    EXPECT_EQ(pouring()->getCurMaterialType(), ESKMATERIAL_TYPE_FLOUR);
    EXPECT_EQ(material(ESKMATERIAL_TYPE_FLOUR)->getCurAniName(),
              material(ESKMATERIAL_TYPE_FLOUR)->getMaterialInfo()->getAniRemindTakeUp());
    EXPECT_EQ(material(ESKMATERIAL_TYPE_SUGAR)->getCurAniName(),
              material(ESKMATERIAL_TYPE_SUGAR)->getMaterialInfo()->getAniIdle());
    for (const std::string& track : playedMusic())
        EXPECT_EQ(track.find("music_play.ogg"), std::string::npos) << "the desk's music plays on, not restarted";

    // The hand is given 2.1 s to appear. Its path is read from two placeholder images in the
    // layout, so moving those images moves the hint as well.
    advance(2.1);
    SkHand* hand = pouring()->getSkHand();
    EXPECT_TRUE(hand->isVisible());
    EXPECT_EQ(hand->getRepeatTimes(), -2);
    EXPECT_FLOAT_EQ(hand->getBeginPos().x, findWidget("Image_Hand_1")->getPositionX());
    EXPECT_FLOAT_EQ(hand->getEndPos().y, findWidget("Image_Hand_2")->getPositionY());
}

// The order is collected from the window itself, one pour after another, and compared only at the
// end, so a wrong order shows up as a whole list. Next must stay hidden before each of the five
// pours.
TEST_F(PouringTest, IngredientsGoInAsFlourSugarMilkWaterEggAndTheLastRevealsNext) {
    std::vector<int> poured;
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(findWidget("Button_Next")->isVisible());
        poured.push_back(pourCurrent());
        EXPECT_EQ(material(poured.back()), nullptr) << "gone from the registry";
    }
    // The list holds kind numbers, so 4, 2, 3, 5, 1 reads as flour, sugar, milk, water, egg.
    EXPECT_EQ(poured, (std::vector<int>{4, 2, 3, 5, 1}));
    // A current type of 0 means that no ingredient is left to pour.
    EXPECT_EQ(pouring()->getCurMaterialType(), 0);
    EXPECT_TRUE(findWidget("Button_Next")->isVisible());
    EXPECT_NE(findWidget("Button_Next")->getChildByTag(WindowBase::kSparkleTag), nullptr);
    EXPECT_FALSE(findWidget("Button_Return")->isVisible()) << "hidden since the last pick-up";
    for (const char* image : {"Image_Drop_Egg", "Image_Drop_Suger", "Image_Drop_Milk", "Image_Drop_Flour", "Image_Drop_Water"})
        EXPECT_EQ(findWidget(image)->getOpacity(), 255) << image;
    EXPECT_EQ(countLogged("pour end"), 5);

    // The sound's number is fetched before the button is pressed, so that the same playing sound
    // can be checked afterwards. It is -1 if no such looping effect was started, hence the ASSERT.
    int sweep = cooking_test::lastLoopingEffect(audio(), "sound_sweeplight.ogg");
    ASSERT_NE(sweep, -1);
    EXPECT_TRUE(audio()->isEffectPlaying(sweep));
    tap(centreOf(findWidget("Button_Next")));
    EXPECT_FALSE(audio()->isEffectPlaying(sweep)) << "pressing next stops the sweep";
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT);
}

// Three ingredients that are not the flour are dragged to the bowl, each of which would land there
// if it were current. Each one must stay idle at the place it had before the drag.
TEST_F(PouringTest, OnlyTheCurrentIngredientCanBePickedUp) {
    for (int kind : {ESKMATERIAL_TYPE_SUGAR, ESKMATERIAL_TYPE_EGG, ESKMATERIAL_TYPE_WATER}) {
        Vec2 home = material(kind)->getPosition();
        drag(touchPoint(kind), bowlCentre(), 10);
        advance(0.5);
        EXPECT_EQ(material(kind)->getSkMaterialState(), ESKMATERIAL_STATE_IDLE) << "kind " << kind;
        EXPECT_FLOAT_EQ(material(kind)->getPositionX(), home.x);
    }
    // getCurMaterial is the actor in play after a pick-up, and null until then, while
    // getCurMaterialType already names the flour that is waiting.
    EXPECT_EQ(pouring()->getCurMaterial(), nullptr);
}

TEST_F(PouringTest, ATapWhileTheIngredientBobsDoesNothingAfterwardsItPours) {
    int flour = ESKMATERIAL_TYPE_FLOUR;
    drag(touchPoint(flour), bowlCentre(), 20);
    advance(0.6);  // landed: the bobbing runs for 1.2 s
    SktMaterialBase* m = material(flour);
    ASSERT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_PUTTING_DOWN);
    // The landing point comes from the ingredient's own table row, not from the bowl zone's centre
    // where the finger let go.
    Vec2 onBowl(m->getMaterialInfo()->getOnBowlPosX(), m->getMaterialInfo()->getOnBowlPosY());
    EXPECT_FLOAT_EQ(m->getPositionX(), onBowl.x);
    EXPECT_FLOAT_EQ(m->getPositionY(), onBowl.y);
    EXPECT_EQ(m->getLocalZOrder(), 3);
    SkHand* hand = pouring()->getSkHand();
    // The drag hint is done once the ingredient lands. The same hand then shows the tap hint, 50
    // points above the landing point.
    EXPECT_TRUE(hand->getReminderMoveComplete());
    EXPECT_EQ(hand->getCurAniName(), "shou_dianji");
    EXPECT_FLOAT_EQ(hand->getPositionY(), onBowl.y + 50);

    tap(touchPoint(flour));
    EXPECT_NE(m->getSkMaterialState(), ESKMATERIAL_STATE_POURING);
    // A pour starts 0.1 s after the tap that asks for it, so checking right after the tap would
    // not be enough. After 0.2 s it is certain that the early tap was dropped and not just
    // delayed.
    advance(0.2);
    EXPECT_NE(m->getSkMaterialState(), ESKMATERIAL_STATE_POURING);
    // Together with the waits before, this is more than the 1.2 s of bobbing, so the same tap is
    // now accepted.
    advance(1.0);
    ASSERT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_READY);
    tap(touchPoint(flour));
    advance(0.1);
    EXPECT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_POURING);
    EXPECT_TRUE(hand->getReminderClickComplete());
    EXPECT_FALSE(hand->isVisible());
}

TEST_F(PouringTest, TheFlourImageIsFullyShownBeforeTheFlourStopsPouringAndSlidesLeft) {
    int flour = ESKMATERIAL_TYPE_FLOUR;
    putOnBowl(flour);
    // The reference keeps the flour alive after it has left both the registry and the scene, so
    // its last position can be read at the end.
    kiln::RefPtr<SktMaterialBase> m = material(flour);
    kiln::ui::Widget* image = findWidget("Image_Drop_Flour");
    // The picture in the bowl is made visible at opacity 0 straight away and then fades in, so the
    // two checks after this belong before any time passes.
    touchDown(touchPoint(flour));  // the tap pours as the finger goes down
    EXPECT_TRUE(image->isVisible());
    EXPECT_EQ(image->getOpacity(), 0);
    advance(3.0);
    EXPECT_EQ(image->getOpacity(), 255) << "3.0 s fade";
    touchUp(touchPoint(flour));
    Vec2 onBowl = m->getPosition();
    // 3.0 + 0.4 s is the flour's full time of 3.4 s, less one frame here. The fade has been
    // complete for 0.4 s by then, so the bowl is never seen without flour after the pouring stops.
    advance(0.4 - 1.0 / 60);  // 3.4 s: the pour sequence ends this frame
    EXPECT_FLOAT_EQ(m->getPositionX(), onBowl.x) << "still pouring";
    EXPECT_EQ(countLogged("pour end"), 0);
    step();
    EXPECT_EQ(countLogged("pour end"), 1);
    // Half of the 0.4 s slide has passed, so the actor has moved but is still on its way. The
    // second half brings it to 400 points left of the bowl, where it is removed.
    advance(0.2);
    EXPECT_LT(m->getPositionX(), onBowl.x) << "flour's home is left of 320";
    advance(0.2);
    EXPECT_EQ(m->getParent(), nullptr);
    EXPECT_NEAR(m->getPositionX(), onBowl.x - 400, 0.5);
    // The turn passes to the sugar once the flour has gone, and the return button, hidden since
    // the pick-up, comes back with it.
    EXPECT_EQ(pouring()->getCurMaterialType(), ESKMATERIAL_TYPE_SUGAR);
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_EQ(material(ESKMATERIAL_TYPE_SUGAR)->getCurAniName(),
              material(ESKMATERIAL_TYPE_SUGAR)->getMaterialInfo()->getAniRemindTakeUp());
}

TEST_F(PouringTest, TouchesOnAPouringIngredientAreRefused) {
    int flour = ESKMATERIAL_TYPE_FLOUR;
    putOnBowl(flour);
    tap(touchPoint(flour));
    advance(0.5);
    SktMaterialBase* m = material(flour);
    Vec2 at = m->getPosition();
    drag(touchPoint(flour), touchPoint(flour) + Vec2(-200, -200), 10);
    tap(touchPoint(flour));
    EXPECT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_POURING);
    EXPECT_FLOAT_EQ(m->getPositionX(), at.x);
    // A second pour begun by the tap above would end 3.4 s after it, which is within this wait, so
    // its "pour end" would be counted.
    advance(3.5);
    EXPECT_EQ(countLogged("pour end"), 1) << "one pour, not two";
}

// During the 0.1 s before a pour starts the actor has not reached its pouring state yet, so that
// state alone cannot turn away a second tap. This test puts the second tap one frame after the
// first, inside that gap.
TEST_F(PouringTest, TwoQuickTapsOnAReadyIngredientPourOnce) {
    int flour = ESKMATERIAL_TYPE_FLOUR;
    putOnBowl(flour);
    kiln::ui::Widget* image = findWidget("Image_Drop_Flour");
    // Both taps land before the pour begins, 0.1 s after the first.
    touchDown(touchPoint(flour));
    touchUp(touchPoint(flour));
    step();
    touchDown(touchPoint(flour));
    touchUp(touchPoint(flour));
    step();
    // The fade is the one action expected on the picture, so a second accepted tap would show here
    // as two.
    EXPECT_EQ(image->getNumberOfRunningActions(), 1u) << "one bowl fade";
    advance(4.0);
    EXPECT_EQ(countLogged("pour end"), 1) << "one pour, not two";
}

// The finger moves only 40 points up, far from the bowl, so letting go counts as a miss. At 1200
// points a second the way home takes about 0.03 s, and the wait of 0.5 s is ample.
TEST_F(PouringTest, AMissGlidesHomeToItsHomeZOrderWithoutTheTakeUpReminder) {
    int flour = ESKMATERIAL_TYPE_FLOUR;
    SktMaterialBase* m = material(flour);
    Vec2 home = m->getInitPos();
    int homeZ = m->getInitZOrder();
    touchDown(touchPoint(flour));
    step();
    // A held ingredient is drawn at order 5, above the order 3 it has on the bowl. It has to get
    // its own order back at home, or it would cover its neighbours.
    EXPECT_EQ(m->getLocalZOrder(), 5);
    EXPECT_FALSE(findWidget("Button_Return")->isVisible());
    touchMove(touchPoint(flour) + Vec2(0, 40));
    step();
    touchUp(touchPoint(flour));
    step();
    advance(0.5);
    EXPECT_EQ(m->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_FLOAT_EQ(m->getPositionY(), home.y);
    EXPECT_EQ(m->getLocalZOrder(), homeZ);
    // The flour is still the current ingredient here, yet it goes back to plain idle. The hand,
    // shown again, takes over the hint.
    EXPECT_EQ(m->getCurAniName(), m->getMaterialInfo()->getAniIdle());
    EXPECT_TRUE(findWidget("Button_Return")->isVisible());
    EXPECT_EQ(pouring()->getCurMaterial(), nullptr);
    EXPECT_TRUE(pouring()->getSkHand()->isVisible());
}

TEST_F(PouringTest, TheEggStandingAt320SlidesLeft) {
    // Four pours use up flour, sugar, milk and water and leave the egg as the current one, which
    // putOnBowl needs.
    for (int i = 0; i < 4; ++i) pourCurrent();
    SktMaterialBase* egg = material(ESKMATERIAL_TYPE_EGG);
    // The side of the slide depends on the home position, and 320 is exactly the dividing line.
    // The ASSERT makes sure that the layout still puts the egg there, because otherwise the test
    // would not cover the tie, which goes left.
    ASSERT_FLOAT_EQ(egg->getInitPos().x, 320);
    kiln::RefPtr<SktMaterialBase> keep = egg;
    putOnBowl(ESKMATERIAL_TYPE_EGG);
    Vec2 onBowl = egg->getPosition();
    tap(touchPoint(ESKMATERIAL_TYPE_EGG));
    // The egg's pour takes 1.1 s, and 0.2 s more is the middle of its slide.
    advance(1.1 + 0.2);
    EXPECT_LT(egg->getPositionX(), onBowl.x);
}

TEST_F(PouringTest, TheBackKeyActsOnceWhateverTheReturnButtonShows) {
    touchDown(touchPoint(ESKMATERIAL_TYPE_FLOUR));  // holding hides the return button
    step();
    ASSERT_FALSE(findWidget("Button_Return")->isVisible());
    // Opening the first scene writes to the log too, so it is emptied to let the count below cover
    // only the key presses.
    clearLog();
    // Both presses arrive before a frame has run, while the old screen is still there to receive
    // them. They must lead to one scene change and not two.
    cooking_test::pressBackTwiceInOneFrame();
    step();
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_GATE);
    EXPECT_EQ(countLogged("SceneManager::showScene nType == 2"), 1);
}

TEST_F(PouringTest, TheReturnButtonGoesBackToTheDesk) {
    tap(centreOf(findWidget("Button_Return")));
    EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_GATE);
}

// The frames show the layout's own pictures where it puts them: the kitchen
// and the bowl, and each poured ingredient in the bowl once poured, not
// before. The pictures stay in BRINDLEBAKE_BINARY/cooking-screens for a look by eye.
TEST_F(PouringTest, TheFramesShowTheKitchenTheBowlAndWhatWasPouredIn) {
    std::string dir = cooking_test::pictureDir();
    auto shown = [this](const std::string& shot, const char* widget) {
        auto* image = dynamic_cast<kiln::ui::ImageView*>(findWidget(widget));
        EXPECT_NE(image, nullptr) << widget << " is an image";
        return cooking_test::shownShare(shot, image);
    };
    const std::string start = dir + "/pouring-start.png", flour = dir + "/pouring-flour.png",
                      sugar = dir + "/pouring-sugar.png";
    advance(2.5);
    ASSERT_TRUE(screenshot(start));
    ASSERT_EQ(pourCurrent(), ESKMATERIAL_TYPE_FLOUR);
    ASSERT_TRUE(screenshot(flour));
    ASSERT_EQ(pourCurrent(), ESKMATERIAL_TYPE_SUGAR);
    ASSERT_TRUE(screenshot(sugar));

    for (const std::string& shot : {start, flour, sugar}) {
        SCOPED_TRACE(shot);
        EXPECT_GE(shown(shot, "bg"), 0.6f);
        EXPECT_GE(shown(shot, "Image_Bowl_Front"), 0.8f);
    }
    EXPECT_LE(shown(start, "Image_Drop_Flour"), 0.1f) << "nothing is in the bowl yet";
    EXPECT_LE(shown(start, "Image_Drop_Suger"), 0.1f);
    EXPECT_GE(shown(flour, "Image_Drop_Flour"), 0.8f) << "the flour is in the bowl";
    EXPECT_LE(shown(flour, "Image_Drop_Suger"), 0.6f) << "the sugar is not yet";
    EXPECT_GE(shown(sugar, "Image_Drop_Suger"), 0.8f) << "the sugar is in the bowl";
    EXPECT_GE(shown(sugar, "Image_Drop_Flour"), 0.6f) << "on the flour";
}

// ---------------------------------------------------------------- leaving

class LeavingTest : public game_test::GameTest {
protected:
    void TearDown() override {
        SktMaterialManager::getInstance()->clearAllMaterial();
        GameTest::TearDown();
    }

    // Returns counted references, not bare pointers, so the old actors outlive their scene. That
    // allows their parent to be read afterwards, and it keeps their addresses from being reused by
    // new actors, which the comparison of old and new depends on.
    static std::vector<kiln::RefPtr<SktMaterialBase>> registered() {
        std::vector<kiln::RefPtr<SktMaterialBase>> all;
        for (const auto& entry : SktMaterialManager::getInstance()->getMaterials()) all.push_back(entry.second);
        return all;
    }
};

TEST_F(LeavingTest, LeavingTheDeskOrThePouringScreenInAnyDirectionTakesTheirActorsAlong) {
    struct Case {
        int from;
        int to;
        size_t actorsAfter;
    };
    // The counts are what the target scene registers for itself: 5 on the pouring screen, 8 on the
    // desk, and none on the main and fruit screens. Actors carried over from the old scene would
    // show as a wrong number or as an old pointer.
    const Case cases[] = {{SCENE_GATE, SCENE_SELECT_MATERIAL, 5},
                          {SCENE_SELECT_MATERIAL, SCENE_GATE, 8},
                          {SCENE_GATE, SCENE_MAIN, 0},
                          {SCENE_SELECT_MATERIAL, SCENE_CUT_FRUIT, 0}};
    for (const Case& c : cases) {
        startScene(c.from);
        std::vector<kiln::RefPtr<SktMaterialBase>> before = registered();
        ASSERT_FALSE(before.empty());
        SceneManager::getInstance()->showScene(c.to);
        step();
        for (const auto& old : before) {
            EXPECT_EQ(old->getParent(), nullptr) << c.from << " -> " << c.to;
            // A kind that the new scene does not use has no actor, and then there is nothing to
            // compare. Where one exists it must not be the one from the scene just left.
            if (SktMaterialBase* now = SktMaterialManager::getInstance()->findMaterial(old->getSkMaterialType())) {
                EXPECT_NE(now, old.get()) << "a fresh actor, " << c.from << " -> " << c.to;
            }
        }
        EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), c.actorsAfter) << c.from << " -> " << c.to;
        // Being registered is not enough: each actor of the new scene must also have been added to
        // a parent, or it would exist without being drawn.
        for (const auto& now : registered()) EXPECT_NE(now->getParent(), nullptr);
    }
}

TEST_F(LeavingTest, LeavingWhileAnIngredientFliesOrPoursIsSafe) {
    using cooking_test::touchPointOf;
    // The desk: the milk is let go far from its spot and is flying home.
    startScene(SCENE_GATE);
    tap(centreOf(findWidget("Image_Gate_Close")));
    drag(touchPointOf(ESKMATERIAL_TYPE_MILK), Vec2(320, 820), 10);
    // The scene changes directly after the finger lets go, while the glide still has its callback
    // ahead. The 2.0 s that follow are longer than the glide, so a callback that outlived its
    // screen would have run by then.
    SceneManager::getInstance()->showScene(SCENE_MAIN);
    advance(2.0);
    EXPECT_TRUE(SktMaterialManager::getInstance()->getMaterials().empty());

    // The pouring screen: the flour glides onto the bowl, then another pours.
    startScene(SCENE_SELECT_MATERIAL);
    drag(touchPointOf(ESKMATERIAL_TYPE_FLOUR), Vec2(320, 530), 20);
    SceneManager::getInstance()->showScene(SCENE_GATE);
    advance(2.0);
    // These are the desk's own eight actors. The flour that was gliding towards the bowl is not
    // added to them.
    EXPECT_EQ(SktMaterialManager::getInstance()->getMaterials().size(), 8u);

    startScene(SCENE_SELECT_MATERIAL);
    drag(touchPointOf(ESKMATERIAL_TYPE_FLOUR), Vec2(320, 530), 20);
    // 2.0 s are enough for the glide and the 1.2 s of bobbing, so the tap that follows finds the
    // flour ready and starts a pour.
    advance(2.0);
    tap(touchPointOf(ESKMATERIAL_TYPE_FLOUR));
    advance(1.0);
    SceneManager::getInstance()->showScene(SCENE_CUT_FRUIT);
    // The scene is left 1.0 s into a pour of 3.4 s. Waiting 4.0 s goes well past its end, so a
    // sequence that was still running would have logged "pour end".
    advance(4.0);
    EXPECT_TRUE(SktMaterialManager::getInstance()->getMaterials().empty());
    EXPECT_EQ(countLogged("pour end"), 0) << "the pour stopped with its screen";
}

// For a frame after the scene changes the screen left behind still hears
// touches, while the ingredients are already the new screen's: a finger going
// down then (a child tapping on just after "next" or "back") must leave them
// free, or the new screen could never move the one it grabbed.
TEST_F(LeavingTest, AFingerDownAsTheScreenChangesLeavesTheNewScreensIngredientsFree) {
    using cooking_test::touchPointOf;
    struct Case {
        int from;
        int to;
        int kind;  // the new screen's ingredient under the finger
    };
    const Case cases[] = {{SCENE_GATE, SCENE_SELECT_MATERIAL, ESKMATERIAL_TYPE_WATER},
                          {SCENE_GATE, SCENE_SELECT_MATERIAL, ESKMATERIAL_TYPE_FLOUR},
                          {SCENE_SELECT_MATERIAL, SCENE_GATE, ESKMATERIAL_TYPE_FLOUR}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to) + ", kind " + std::to_string(c.kind));
        startScene(c.from);
        if (c.from == SCENE_GATE) tap(centreOf(findWidget("Image_Gate_Close")));
        advance(0.5);
        SceneManager::getInstance()->showScene(c.to);
        SktMaterialBase* taken = SktMaterialManager::getInstance()->findMaterial(c.kind);
        ASSERT_NE(taken, nullptr);
        Vec2 at = touchPointOf(c.kind);
        touchDown(at);
        step();
        step();
        touchUp(at);
        advance(1.0);
        EXPECT_EQ(taken->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
        EXPECT_FLOAT_EQ(taken->getPositionX(), taken->getInitPos().x);
    }
    // The pouring screen's flour, touched as the desk left, still goes onto the bowl.
    SceneManager::getInstance()->showScene(SCENE_SELECT_MATERIAL);
    touchDown(touchPointOf(ESKMATERIAL_TYPE_FLOUR));
    step();
    step();
    touchUp(touchPointOf(ESKMATERIAL_TYPE_FLOUR));
    advance(1.0);
    drag(touchPointOf(ESKMATERIAL_TYPE_FLOUR), Vec2(320, 530), 20);
    advance(2.5);
    EXPECT_EQ(SktMaterialManager::getInstance()->findMaterial(ESKMATERIAL_TYPE_FLOUR)->getSkMaterialState(),
              ESKMATERIAL_STATE_READY);
}

// ---------------------------------------------------------------- the built-in player

// A pouring screen a child has half played (the flour set on the bowl, still
// bobbing or waiting for its tap) is still finished by the built-in player: it
// taps what stands on the bowl and goes on to the cutting screen.
TEST_F(PouringTest, TheAutoplayFinishesAPouringTheChildHasHalfPlayed) {
    Autoplayer& player = Autoplayer::instance();
    player.start();  // this test process's only run of the player
    step();           // it takes the pouring screen as a new scene here
    for (bool bobbing : {true, false}) {
        SCOPED_TRACE(bobbing ? "still bobbing" : "waiting for the tap");
        // The player's steps wait while the child plays, as they wait for the mashing.
        bool childDone = false;
        player.queue({"the child plays", [&childDone](Autoplayer&) {
                          return childDone ? Autoplayer::StepState::Done : Autoplayer::StepState::Waiting;
                      },
                      60.0});
        CookingScripts::queuePouringSteps(player);
        if (bobbing) {
            drag(touchPoint(ESKMATERIAL_TYPE_FLOUR), bowlCentre(), 20);
            advance(1.0);
            ASSERT_EQ(material(ESKMATERIAL_TYPE_FLOUR)->getSkMaterialState(), ESKMATERIAL_STATE_PUTTING_DOWN);
        } else {
            putOnBowl(ESKMATERIAL_TYPE_FLOUR);
        }
        childDone = true;
        for (int i = 0; i < 120 && SceneManager::getInstance()->getCurScene() == SCENE_SELECT_MATERIAL; ++i) advance(0.5);
        EXPECT_EQ(player.outcome(), Autoplayer::Outcome::Running) << player.failure();
        EXPECT_EQ(SceneManager::getInstance()->getCurScene(), SCENE_CUT_FRUIT);
        startScene(SCENE_SELECT_MATERIAL);
        ASSERT_NE(pouring(), nullptr);
    }
}

}  // namespace
