// Ingredient actors against small hand-made skeletons (tests/game/cooking/fixtures):
// a 100 x 100 box touch shape standing on its bottom centre, an "effect" bone
// that slides 40 points to the right during "pour", and a pour animation that
// sends "sound" events (20 at 0.2 s, 24 at 2.5 s) and "effect" events (0.5,
// 1.0 and 2.0 s) naming a particle file. The water's skeleton has no
// "effect" bone; the mushroom's has no touch shape; the candy has no row.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SkMaterial/SkMaterialTbl.h"
#include "SkMaterial/SktCandy.h"
#include "SkMaterial/SktEgg.h"
#include "SkMaterial/SktFanqie.h"
#include "SkMaterial/SktMaterialManager.h"
#include "SkMaterial/SktMianfen.h"
#include "SkMaterial/SktMilk.h"
#include "SkMaterial/SktMogu.h"
#include "SkMaterial/SktSugar.h"
#include "SkMaterial/SktWater.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/particles/particle_system.h"
#include "kiln/spine/skeleton_animation.h"
#include "kiln/spine/skeleton_bounds.h"
#include "fixture_table.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

using cooking_test::useTable;

// Fixture for the actor tests. Each test begins with the "good" table and an empty running scene,
// so a test sees only the actors it places itself. The helpers read the harness's list of played
// sounds and the skeleton's children, which is how events are observed without a screen or a
// speaker.
class MaterialTest : public game_test::GameTest {
protected:
    // The base class goes first because the table and the scene are set up inside the harness it
    // starts. The table is chosen before any actor is requested, since the manager hands out an
    // actor only for a kind that has a row.
    void SetUp() override {
        GameTest::SetUp();
        useTable("good");
        startEmptyScene();
    }

    // Actors dropped by clearAllMaterial leave their parent at the next frame, so one frame is run
    // while the scene and the harness still exist. Only then is the table changed and the base
    // class torn down.
    void TearDown() override {
        SktMaterialManager::getInstance()->clearAllMaterial();
        step();
        useTable("");
        GameTest::TearDown();
    }

    // Requests the actor from the registry, adds it to the running scene and makes the same point
    // its position and its home, so a later glide home has zero length unless a test moves one of
    // them. Returns null for a kind that cannot be made. The registry returns the same actor while
    // a kind is registered, so a test that places a kind again must clear it first, or one node
    // would be added to the scene twice.
    SktMaterialBase* place(int kind, Vec2 at) {
        SktMaterialBase* material = SktMaterialManager::getInstance()->getMaterial(kind);
        if (!material) return nullptr;
        kiln::Director::instance().getRunningScene()->addChild(material);
        material->setPosition(at);
        material->setInitPos(at);
        return material;
    }

    // Counts the effects played since the last clearSounds() whose path ends with the given name,
    // so the folder in front does not matter. The length test has to come first: sizes are
    // unsigned, and a path shorter than the name would make the subtraction wrap to a huge start
    // position.
    int countEffects(const std::string& file) const {
        int n = 0;
        for (const std::string& path : playedEffects())
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0) ++n;
        return n;
    }

    // Looks only at direct children of the skeleton node that carry the particle tag. A result of
    // 1 after several "effect" events therefore means that the one particle was reused.
    static int particlesOn(SktMaterialBase* material) {
        int n = 0;
        for (kiln::Node* child : material->getAni()->getChildren())
            if (child->getTag() == SktMaterialBase::kEffectParticleTag) ++n;
        return n;
    }
};

// ---------------------------------------------------------------- table

TEST_F(MaterialTest, TableKeepsGoodRowsLaterRowsWinAndBrokenRowsAreSkippedWithTheirKey) {
    SkMaterialTbl* table = SkMaterialTbl::getInstance();
    EXPECT_EQ(table->size(), 7u);  // 1..5, 7, 8
    EXPECT_EQ(table->getMaterialInfoByID(6), nullptr);
    ASSERT_NE(table->getMaterialInfoByID(8), nullptr);
    // The name here is the text "null", a value that a row may hold, and not a missing entry. The
    // row is kept, and the actor treats that name as having no animation to start.
    EXPECT_EQ(table->getMaterialInfoByID(8)->getAniEffectTakeUp(), "null");
    EXPECT_EQ(table->getMaterialInfoByID(9), nullptr);
    EXPECT_EQ(table->getMaterialInfoByID(10), nullptr);
    // The log names the key that was wrong, not just the row. A row with such a fault is dropped
    // as a whole, and the rows around it still load.
    EXPECT_TRUE(logged("Config/SkMaterial.json: a row has no whole number \"SoundID\"", kiln::LogLevel::Error));
    EXPECT_TRUE(logged("Config/SkMaterial.json: a row has no whole number \"OnBowlPosX\"", kiln::LogLevel::Error));
    const SkMaterialInfo* egg = table->getMaterialInfoByID(1);
    ASSERT_NE(egg, nullptr);
    EXPECT_EQ(egg->getOnBowlPosX(), 300);
    EXPECT_EQ(egg->getOnBowlPosY(), 500);
    // The position in this list is the animation index, from 0 for idle up to
    // ESKMATERIAL_ANI_EFFECT_ON_BOWL, which is 8 and the last valid one. Several indexes share a
    // name, so a test that tells them apart has to look at the sound or the state as well.
    const char* expected[] = {"idle", "lift", "pour", "lift", "bob", "bob", "lift", "bob", "bob"};
    for (int i = 0; i <= ESKMATERIAL_ANI_EFFECT_ON_BOWL; ++i) EXPECT_EQ(egg->getAniNameByIndex(i), expected[i]) << i;
    // One past the last index gives the text "null" and does not read beyond the names.
    EXPECT_EQ(egg->getAniNameByIndex(9), "null");
}

// A table that cannot be read is empty, not half filled. Asking for an ingredient then gives null
// and logs the failed assertion, but the program runs on, so callers have to check the pointer.
TEST_F(MaterialTest, ADocumentThatIsNotAnArrayLeavesNoIngredients) {
    useTable("notarray");
    EXPECT_EQ(SkMaterialTbl::getInstance()->size(), 0u);
    EXPECT_TRUE(logged("not an array", kiln::LogLevel::Error));
    EXPECT_EQ(SktMaterialManager::getInstance()->getMaterial(ESKMATERIAL_TYPE_EGG), nullptr);
    EXPECT_TRUE(logged("Assert failed: m_pMaterialInfo must not be null!!!"));
}

// ---------------------------------------------------------------- registry

TEST_F(MaterialTest, EachKindGetsItsOwnClassOnceAndOnlyKindsWithARowAreMade) {
    SktMaterialManager* manager = SktMaterialManager::getInstance();
    // The class check is a plain function pointer, which works because the lambdas capture
    // nothing. It is null for kinds that are not made, and the loop skips those before it would
    // call it.
    struct Case {
        int kind;
        bool made;
        bool (*isClass)(SktMaterialBase*);
    };
    const Case cases[] = {
        {1, true, [](SktMaterialBase* m) { return dynamic_cast<SktEgg*>(m) != nullptr; }},
        {2, true, [](SktMaterialBase* m) { return dynamic_cast<SktSugar*>(m) != nullptr; }},
        {3, true, [](SktMaterialBase* m) { return dynamic_cast<SktMilk*>(m) != nullptr; }},
        {4, true, [](SktMaterialBase* m) { return dynamic_cast<SktMianfen*>(m) != nullptr; }},
        {5, true, [](SktMaterialBase* m) { return dynamic_cast<SktWater*>(m) != nullptr; }},
        {6, false, nullptr},  // no row
        {7, true, [](SktMaterialBase* m) { return dynamic_cast<SktMogu*>(m) != nullptr; }},
        {8, true, [](SktMaterialBase* m) { return dynamic_cast<SktFanqie*>(m) != nullptr; }},
        {0, false, nullptr},
        {9, false, nullptr},
    };
    for (const Case& c : cases) {
        SktMaterialBase* material = manager->getMaterial(c.kind);
        // This is an ASSERT because the rest of the loop body dereferences the actor. Comparing
        // with c.made covers both directions: an actor missing where one is due, and an actor made
        // where none should be.
        ASSERT_EQ(material != nullptr, c.made) << "kind " << c.kind;
        if (!material) continue;
        EXPECT_TRUE(c.isClass(material)) << "kind " << c.kind;
        EXPECT_EQ(material->getSkMaterialType(), c.kind);
        EXPECT_EQ(material->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
        EXPECT_EQ(material->getCurAniName(), "idle");
        EXPECT_EQ(manager->getMaterial(c.kind), material) << "a second request makes no second actor";
    }
    // The refused kinds 0, 6 and 9 leave no empty entries behind, so the size equals the number of
    // actors made.
    EXPECT_EQ(manager->getMaterials().size(), 7u);
    // Kinds 0 and 9 also return null, but without this assertion: they are turned away before a
    // row is looked up for them. Kind 6 gets as far as needing its row.
    EXPECT_EQ(countLogged("Assert failed: m_pMaterialInfo must not be null!!!"), 1) << "only kind 6 has no row";
}

// Sugar is registered before the egg on purpose. The egg (1) still wins over the sugar (2) at the
// same spot, so the search goes by kind number and not by order of creation.
TEST_F(MaterialTest, ATouchFindsTheLowestKindUnderTheFingerWhateverItsVisibilityOrState) {
    SktMaterialBase* sugar = place(ESKMATERIAL_TYPE_SUGAR, Vec2(300, 300));
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(300, 300));
    SktMaterialBase* flour = place(ESKMATERIAL_TYPE_FLOUR, Vec2(500, 300));
    place(7, Vec2(300, 300));  // no touch shape: never hit
    SktMaterialManager* manager = SktMaterialManager::getInstance();

    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(300, 350)), egg);
    egg->setVisible(false);
    egg->setSkMaterialState(ESKMATERIAL_STATE_POURING);
    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(300, 350)), egg);
    // The flour stands at (500, 300), so its box covers x 450 to 550 and y 300 to 400, and (520,
    // 390) lies just inside the top.
    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(520, 390)), flour);
    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(300, 420)), nullptr) << "above the boxes";
    // The boxes at x = 300 end at 350 and the flour's begins at 450, so x = 400 falls in the gap.
    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(400, 350)), nullptr) << "between the boxes";

    // The touch point is converted into each skeleton's own space: scale counts.
    sugar->setScale(2.0f);
    // With the egg gone only the sugar can answer here. At scale 2 its box reaches from y 300 to
    // 500, and the touch at y = 450 becomes (450 - 300) / 2 = 75 in its own space, inside 0 to
    // 100. Unscaled, the same touch would be 50 points too high.
    manager->clearMaterial(ESKMATERIAL_TYPE_EGG);
    EXPECT_EQ(manager->checkTouchSkMaterial(Vec2(300, 450)), sugar);
}

// A missing shape is a supported case: the pointer is null and each query answers false. The
// arguments would hit an ordinary 100 x 100 box, as (0, 50) is its middle and the 500 x 500
// rectangle has its diagonal through it, so the answers come from the missing shape and not from
// the distance.
TEST_F(MaterialTest, AnActorWithoutBoundingBox001CanNeitherBeTouchedNorCollide) {
    SktMaterialBase* mushroom = place(ESKMATERIAL_TYPE_MUSHROOM, Vec2(300, 300));
    ASSERT_NE(mushroom, nullptr);
    EXPECT_EQ(mushroom->getSkTouchPoly(), nullptr);
    EXPECT_FALSE(mushroom->checkTouchInSkAni(Vec2(0, 50)));
    EXPECT_FALSE(mushroom->checkIntersectsRectSkAni(Vec2(0, 50), kiln::Size(500, 500)));
    Vec2 at;
    EXPECT_FALSE(mushroom->getTouchPointInWorld(at));
    EXPECT_TRUE(logged("has no bounding box \"001\" in slot \"001\"", kiln::LogLevel::Warning));
}

TEST_F(MaterialTest, ClearMaterialRemovesAtOnceAndClearAllLetsEachActorLeaveAtTheNextFrame) {
    SktMaterialManager* manager = SktMaterialManager::getInstance();
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(100, 100));
    // The references keep sugar and milk alive after the registry and the scene let go of them, so
    // their parents can still be read below. The egg has no such reference, and its pointer is not
    // used again once it is cleared.
    kiln::RefPtr<SktMaterialBase> sugar = place(ESKMATERIAL_TYPE_SUGAR, Vec2(200, 100));
    kiln::RefPtr<SktMaterialBase> milk = place(ESKMATERIAL_TYPE_MILK, Vec2(300, 100));
    (void)egg;

    manager->clearMaterial(ESKMATERIAL_TYPE_EGG);
    EXPECT_EQ(manager->findMaterial(ESKMATERIAL_TYPE_EGG), nullptr);
    // Clearing a kind that is not registered is allowed, so callers need not look it up first.
    manager->clearMaterial(ESKMATERIAL_TYPE_EGG);  // not registered: nothing

    // The registry is emptied at once and the skeletons are paused, but the nodes stay in the
    // scene until the next frame. Code that runs later in the same frame can thus still meet an
    // actor that the manager no longer knows.
    manager->clearAllMaterial();
    EXPECT_TRUE(manager->getMaterials().empty());
    EXPECT_TRUE(sugar->getAni()->isPaused());
    EXPECT_NE(sugar->getParent(), nullptr) << "still on screen for the rest of this frame";
    step();
    EXPECT_EQ(sugar->getParent(), nullptr);
    EXPECT_EQ(milk->getParent(), nullptr);
    // The old sugar is still held here, so its address cannot be used again for the new actor, and
    // different pointers do mean different actors.
    EXPECT_NE(manager->getMaterial(ESKMATERIAL_TYPE_SUGAR), sugar.get()) << "a fresh actor next time";
}

// ---------------------------------------------------------------- touch shape

TEST_F(MaterialTest, OnlyTheRectanglesRisingDiagonalCountsAsAHit) {
    // The test is a line against the box's outline, where the line runs from the rectangle's
    // bottom-left to its top-right corner. Callers that want a generous drop zone have to pass a
    // rectangle large enough for that diagonal to cross an edge.
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(300, 300));
    // The box is x -50..50, y 0..100 in the skeleton's space.
    struct Case {
        const char* what;
        Vec2 centre;
        kiln::Size size;
        bool hit;
    };
    // Traced for the first row, the diagonal runs from (-20, 30) to (20, 70) and meets no edge, so
    // there is no hit although the rectangle is inside. In the fourth it runs from (-70, 90) to
    // (-30, 130) and is at y = 110 where x = -50, passing above the corner. In the last it runs
    // from (-75, 95) to (-45, 125) and passes the same corner at y = 120.
    const Case cases[] = {
        {"rectangle wholly inside the box", {0, 50}, {40, 40}, false},
        {"rectangle around the whole box", {0, 50}, {300, 300}, true},
        {"rising diagonal through the bottom-left corner", {-50, 0}, {20, 20}, true},
        {"only the falling diagonal enters, at the top-left corner", {-50, 110}, {40, 40}, false},
        {"only the falling diagonal enters, at the bottom-right corner", {50, -10}, {40, 40}, false},
        {"far away", {400, 400}, {40, 40}, false},
        {"rectangles that merely overlap the box are not enough", {-60, 110}, {30, 30}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(egg->checkIntersectsRectSkAni(c.centre, c.size), c.hit) << c.what;
}

// The shape is taken when an animation is chosen, from its frame 0, and then kept. Here it moves
// from 0..100 to 20..120 and stays there, while the drawn skeleton goes on rising to +60.
TEST_F(MaterialTest, TheTouchShapeFollowsTheFirstFrameOfTheChosenAnimationOnly) {
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(300, 300));
    EXPECT_FLOAT_EQ(egg->getSkTouchPoly()->boundingRect().minY(), 0);
    egg->playAniByAniIndex(ESKMATERIAL_ANI_TAKE_UP, false);  // "lift": +20 at frame 0, +60 at 1 s
    EXPECT_FLOAT_EQ(egg->getSkTouchPoly()->boundingRect().minY(), 20);
    advance(1.0);
    EXPECT_FLOAT_EQ(egg->getSkTouchPoly()->boundingRect().minY(), 20) << "not refreshed by later frames";
    // Against the kept range of 20 to 120, a height of 110 hits although it is above the idle box,
    // and 10 misses although the idle box would contain it.
    EXPECT_TRUE(egg->checkTouchInSkAni(Vec2(0, 110)));
    EXPECT_FALSE(egg->checkTouchInSkAni(Vec2(0, 10)));
}

TEST_F(MaterialTest, ANullAnimationKeepsWhatPlaysButItsSoundStillPlays) {
    SktMaterialBase* tomato = place(ESKMATERIAL_TYPE_TOMATO, Vec2(300, 300));
    tomato->playAniByAniIndex(ESKMATERIAL_ANI_TAKE_UP, false);  // "lift"
    // The polygon's address is remembered to show below that a "null" animation leaves the touch
    // shape alone, just as it leaves the running track alone.
    const kiln::Polygon* poly = tomato->getSkTouchPoly();
    clearSounds();

    tomato->playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_TAKE_UP, false);  // "null" for this kind
    // The stored name does change to "null" while the skeleton still plays "lift", so
    // getCurAniName tells what was last asked for and not necessarily what is on screen.
    EXPECT_EQ(tomato->getCurAniName(), "null");
    EXPECT_EQ(tomato->getAni()->getCurrent(0)->getAnimationName(), "lift");
    EXPECT_EQ(tomato->getSkTouchPoly(), poly);
    EXPECT_EQ(countEffects("sound_takeprops.ogg"), 1);

    tomato->playAniByAniIndex(ESKMATERIAL_ANI_EFFECT_PUT_DOWN, false);
    EXPECT_EQ(countEffects("sound_propsputright.ogg"), 1);
    // For index 9 the row would give the name "null". That the name remains "bob" shows that the
    // index is refused before anything is stored.
    tomato->playAniByAniIndex(9, false);
    EXPECT_EQ(tomato->getCurAniName(), "bob") << "an index above 8 changes nothing";
}

// ---------------------------------------------------------------- sequences

TEST_F(MaterialTest, GlidesHomeAt1200PointsPerSecondThenIdles) {
    // Position and home are set 1200 points apart, which at 1200 points per second makes the glide
    // last exactly 1 s, with 600 points covered at the half. The held state and the "lift"
    // animation are set first so that the return to idle is a visible change.
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(0, 100));
    egg->setInitPos(Vec2(1200, 100));
    egg->setSkMaterialState(ESKMATERIAL_STATE_HELD);
    egg->playAniByAniIndex(ESKMATERIAL_ANI_TAKE_UP, false);
    bool called = false;
    egg->moveToInitPos(kiln::CallFunc::create([&called] { called = true; }));
    advance(0.5);
    EXPECT_NEAR(egg->getPositionX(), 600, 0.5);
    EXPECT_FALSE(called);
    advance(0.5);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(egg->getPositionX(), 1200);
    EXPECT_EQ(egg->getSkMaterialState(), ESKMATERIAL_STATE_IDLE);
    EXPECT_EQ(egg->getCurAniName(), "idle");
}

// The distance is 0, so the glide takes 0 s, yet the sequence still runs through all its steps.
// The callback records the state and the animation it finds, so the test fails if it runs before
// either of them is reset.
TEST_F(MaterialTest, GlidingHomeFromHomeIsAZeroLengthGlideThatFinishesInOneFrame) {
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(250, 100));
    egg->setSkMaterialState(ESKMATERIAL_STATE_HELD);
    bool called = false;
    egg->moveToInitPos(kiln::CallFunc::create([&called, egg] {
        called = egg->getSkMaterialState() == ESKMATERIAL_STATE_IDLE && egg->getCurAniName() == "idle";
    }));
    step();
    EXPECT_TRUE(called) << "state 0 and the idle animation come before the callback, in the same frame";
}

// Both moves cover 600 points and so take 0.5 s, with a check at 0.45 s that nothing has happened
// early. The callback stores the animation name it finds, which proves that the animation is
// chosen before the caller is told.
TEST_F(MaterialTest, PutDownSequencesGlideThenPlayTheirAnimationThenCallBack) {
    SktMaterialBase* egg = place(ESKMATERIAL_TYPE_EGG, Vec2(0, 0));
    std::string seen;
    clearSounds();
    egg->moveToPosAndPutDownWithEffect(Vec2(0, 600), kiln::CallFunc::create([&seen, egg] { seen = egg->getCurAniName(); }));
    advance(0.45);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(countEffects("sound_propsputright.ogg"), 0);
    advance(0.05);
    EXPECT_EQ(seen, "bob");
    EXPECT_EQ(countEffects("sound_propsputright.ogg"), 1);

    seen.clear();
    // The sounds are not cleared between the two moves, so a count that stays at 1 means that this
    // second sequence added none. Both use "bob", and only the sound tells them apart.
    egg->moveToPosAndPutDown(Vec2(0, 0), kiln::CallFunc::create([&seen, egg] { seen = egg->getCurAniName(); }));
    advance(0.5);
    EXPECT_EQ(seen, "bob");
    EXPECT_EQ(countEffects("sound_propsputright.ogg"), 1) << "the bowl put-down has no sound";
}

// The times add up to one frame short of 1.2 s, where the actor must still be in its putting-down
// state, and a single further frame makes it ready. A tap can only pour a ready actor, so this
// delay decides how soon the player may go on.
TEST_F(MaterialTest, BobbingOnTheBowlMakesTheActorPourable1Point2SecondsLater) {
    SktMaterialBase* flour = place(ESKMATERIAL_TYPE_FLOUR, Vec2(300, 300));
    flour->setSkMaterialState(ESKMATERIAL_STATE_PUTTING_DOWN);
    flour->playAniByAniIndexWithRemindPour();
    advance(0.2);
    EXPECT_EQ(flour->getCurAniName(), "bob");
    advance(1.0 - 1.0 / 60);
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_PUTTING_DOWN);
    step();
    EXPECT_EQ(flour->getSkMaterialState(), ESKMATERIAL_STATE_READY);
}

// The pour starts 0.1 s after the call, and the callback follows when the kind's own time has
// passed. For the egg that is 0.1 + 1.0 = 1.1 s, for milk and flour 0.1 + 3.3 = 3.4 s.
TEST_F(MaterialTest, ThePourCallbackComesAfterTheKindsPourTimePlusATenth) {
    struct Case {
        int kind;
        double seconds;
    };
    const Case cases[] = {{ESKMATERIAL_TYPE_EGG, 1.1},  {ESKMATERIAL_TYPE_MILK, 3.4},  {ESKMATERIAL_TYPE_FLOUR, 3.4},
                          {ESKMATERIAL_TYPE_SUGAR, 3.1}, {ESKMATERIAL_TYPE_WATER, 3.1}, {ESKMATERIAL_TYPE_TOMATO, 3.1}};
    for (const Case& c : cases) {
        SktMaterialBase* material = place(c.kind, Vec2(300, 300));
        material->setSkMaterialState(ESKMATERIAL_STATE_READY);
        bool called = false;
        material->playAniByAniIndexWithPour(kiln::CallFunc::create([&called] { called = true; }));
        advance(0.1);
        EXPECT_EQ(material->getSkMaterialState(), ESKMATERIAL_STATE_POURING) << "kind " << c.kind;
        EXPECT_EQ(material->getCurAniName(), "pour");
        // This stops one frame before the due time, counting the 0.1 s already spent. The single
        // step after it must then bring the callback, which pins the time down to one frame.
        advance(c.seconds - 0.1 - 1.0 / 60);
        EXPECT_FALSE(called) << "kind " << c.kind;
        step();
        EXPECT_TRUE(called) << "kind " << c.kind;
        // Each kind is removed before the next round, so only one actor is pouring at a time.
        SktMaterialManager::getInstance()->clearMaterial(c.kind);
    }
}

// ---------------------------------------------------------------- events

TEST_F(MaterialTest, OneParticleFollowsTheEffectBoneAndTheMilkPouringSoundPlaysOnce) {
    for (int kind : {ESKMATERIAL_TYPE_MILK}) {
        SktMaterialBase* material = place(kind, Vec2(300, 300));
        clearSounds();
        material->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
        // At 0.3 s the "sound" event at 0.2 s has passed and the first "effect" at 0.5 s has not,
        // so the two kinds of event can be checked apart.
        advance(0.3);
        EXPECT_EQ(countEffects("sound_pitchon.ogg"), 1) << "the \"sound\" event's id (20)";
        EXPECT_EQ(particlesOn(material), 0);
        advance(0.3);
        ASSERT_EQ(particlesOn(material), 1) << "kind " << kind;
        kiln::Node* particle = material->getAni()->getChildByTag(SktMaterialBase::kEffectParticleTag);
        // Events are told before the frame's pose is applied, so the bone is where the last frame left it.
        const float oneFrameOfBone = 20.0f / 60;
        // The bone starts at x = 30 and moves 20 points a second, so it is 10 further at 0.5 s.
        // Less one frame (0.33) the particle belongs at about 39.67, and at 2.0 s, after 40
        // points, at about 69.67.
        EXPECT_NEAR(particle->getPositionX(), 30 + 10 - oneFrameOfBone, 0.01) << "the bone at 0.5 s";
        EXPECT_NEAR(particle->getPositionY(), 90, 0.01);
        advance(1.6);  // past the effects at 1.0 and 2.0 s
        EXPECT_EQ(particlesOn(material), 1) << "moved, not made again";
        EXPECT_NEAR(particle->getPositionX(), 30 + 40 - oneFrameOfBone, 0.01) << "the bone at 2.0 s";
        EXPECT_EQ(countEffects("sound_pouringwater.ogg"), 1) << "kind " << kind;
        EXPECT_TRUE(material->isEffectSoundPlayed());
        // The event with id 24 plays the same file as the one-time pouring sound, but by its own
        // id, so the flag that is already set does not hold it back and the count rises to 2.
        advance(0.5);  // the "sound" event with id 24 at 2.5 s
        EXPECT_EQ(countEffects("sound_pouringwater.ogg"), 2);
        SktMaterialManager::getInstance()->clearMaterial(kind);
    }
}

// The spill sound is due at 0.5 + 0.5 = 1.0 s. The flag is set when the sound is scheduled, not
// when it plays, so the later "effect" events at 1.0 and 2.0 s do not schedule another.
TEST_F(MaterialTest, TheSugarSpillSoundFollowsItsFirstEffectByHalfASecond) {
    SktMaterialBase* sugar = place(ESKMATERIAL_TYPE_SUGAR, Vec2(300, 300));
    clearSounds();
    sugar->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
    advance(0.5);  // first "effect"
    EXPECT_TRUE(sugar->isEffectSoundPlayed()) << "the flag is set at once";
    advance(0.5 - 1.0 / 60);
    EXPECT_EQ(countEffects("sound_spillsuger.ogg"), 0);
    step();
    EXPECT_EQ(countEffects("sound_spillsuger.ogg"), 1);
    advance(2.0);
    EXPECT_EQ(countEffects("sound_spillsuger.ogg"), 1);
    EXPECT_EQ(particlesOn(sugar), 1);
    EXPECT_EQ(countEffects("sound_pouringwater.ogg"), 1) << "the \"sound\" event's own id (24)";
}

// At 0.7 s the sound has been scheduled but is not due until 1.0 s. Removing the actor has to
// cancel it, and the wait runs on to 1.7 s to show that nothing plays late.
TEST_F(MaterialTest, ASugarThatLeavesWithinHalfASecondOfItsFirstEffectSpillsNoSound) {
    SktMaterialBase* sugar = place(ESKMATERIAL_TYPE_SUGAR, Vec2(300, 300));
    clearSounds();
    sugar->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
    advance(0.7);
    SktMaterialManager::getInstance()->clearMaterial(ESKMATERIAL_TYPE_SUGAR);
    advance(1.0);
    EXPECT_EQ(countEffects("sound_spillsuger.ogg"), 0);
}

// The events carry ids 20 and 24, which for milk play the two files expected to be absent here.
// These kinds ignore the id and play one fixed sound for each event, at 0.2 and 2.5 s. They differ
// in the particle: flour makes one, the egg none.
TEST_F(MaterialTest, EggAndFlourPlayTheirOwnSoundWhateverTheEventCarries) {
    struct Case {
        int kind;
        const char* sound;
        int particles;
    };
    const Case cases[] = {{ESKMATERIAL_TYPE_EGG, "sound_kickegg.ogg", 0}, {ESKMATERIAL_TYPE_FLOUR, "sound_daomianfen.ogg", 1}};
    for (const Case& c : cases) {
        SktMaterialBase* material = place(c.kind, Vec2(300, 300));
        clearSounds();
        material->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
        advance(3.0);
        EXPECT_EQ(countEffects(c.sound), 2) << "both \"sound\" events, kind " << c.kind;
        EXPECT_EQ(countEffects("sound_pitchon.ogg"), 0);
        EXPECT_EQ(countEffects("sound_pouringwater.ogg"), 0) << "no one-time pour sound, kind " << c.kind;
        EXPECT_EQ(particlesOn(material), c.particles) << "kind " << c.kind;
        SktMaterialManager::getInstance()->clearMaterial(c.kind);
    }
}

// The wait of 3.0 s goes past the last event at 2.5 s. The list of sounds must be quite empty, so
// starting the pour animation adds no sound by itself either.
TEST_F(MaterialTest, KindsThatDoNotListenMakeNoSoundsOrParticlesOfTheirOwn) {
    SktMaterialBase* tomato = place(ESKMATERIAL_TYPE_TOMATO, Vec2(300, 300));
    clearSounds();
    tomato->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
    advance(3.0);
    EXPECT_TRUE(playedEffects().empty());
    EXPECT_EQ(particlesOn(tomato), 0);
}

TEST_F(MaterialTest, AMissingParticleFileIsLoggedAndThePourGoesOn) {
    SktMaterialBase* milk = place(ESKMATERIAL_TYPE_MILK, Vec2(300, 300));
    bool called = false;
    milk->playAniByAniIndexWithPour(kiln::CallFunc::create([&called] { called = true; }));
    advance(0.1);
    // The swap waits 0.1 s, because the pour sets its own animation then and would replace one set
    // earlier. It goes straight to the skeleton, so the running pour sequence is not touched and
    // still calls back at 0.1 + 0.3 + 3.0 = 3.4 s.
    milk->getAni()->setAnimation(0, "pourmissing", false);
    advance(0.3);
    EXPECT_TRUE(logged("no_such_effect.plist", kiln::LogLevel::Warning));
    EXPECT_EQ(particlesOn(milk), 1) << "an empty system stands in";
    advance(3.0);
    EXPECT_TRUE(called);
}

// The missing bone costs only the particle. The sound is handled apart from it, and after 2.2 s,
// with all three "effect" events passed, it has still played just once.
TEST_F(MaterialTest, WithoutAnEffectBoneThereIsNoParticleButTheOneTimeSoundStillPlays) {
    SktMaterialBase* water = place(ESKMATERIAL_TYPE_WATER, Vec2(300, 300));
    clearSounds();
    water->playAniByAniIndex(ESKMATERIAL_ANI_POUR, false);
    advance(2.2);
    EXPECT_EQ(particlesOn(water), 0);
    EXPECT_TRUE(logged("has no \"effect\" bone", kiln::LogLevel::Warning));
    EXPECT_EQ(countEffects("sound_pouringwater.ogg"), 1);
}

// An unknown id is met by a warning, and the rest of the animation's events are still handled,
// which is why one sound remains in the list.
TEST_F(MaterialTest, ASoundIdThatIsNoGameSoundIsLoggedAndNotPlayed) {
    SktMaterialBase* water = place(ESKMATERIAL_TYPE_WATER, Vec2(300, 300));
    clearSounds();
    water->getAni()->setAnimation(0, "pourmissing", false);  // a "sound" event with id 99
    advance(0.5);
    EXPECT_TRUE(logged("sound id 99 is not one of the game's sounds", kiln::LogLevel::Warning));
    EXPECT_EQ(playedEffects().size(), 1u) << "only the one-time pouring sound of the first \"effect\"";
}

}  // namespace
