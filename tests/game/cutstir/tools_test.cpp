// The two stirring tools on their own: the touch shape of their pose, touches
// turned off, the glide home, the diagonal test that only uses the size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Actors/SkCookingTools.h"
#include "kiln/actions/actions.h"
#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/spine/skeleton_animation.h"
#include "kiln/spine/skeleton_bounds.h"
#include "support/game_harness.h"

namespace {

using kiln::Vec2;

// Exercises the two cooking tools without the stirring screen around them. Each test begins in an
// empty running scene, puts its tools there through place() and picks a touch point from the
// polygon of the current pose through inside(). The pose changes, the glide and its callback are
// then observed by moving the clock with advance(), so the checks before and after each advance
// depend on their order.
class CookingToolsTest : public game_test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        startEmptyScene();
    }

    // Adds the tool to the running scene, so startEmptyScene() has to come first. A null from
    // create() is reported with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value.
    template <class Tool>
    Tool* place() {
        Tool* tool = Tool::create();
        EXPECT_NE(tool, nullptr);
        if (tool) kiln::Director::instance().getRunningScene()->addChild(tool);
        return tool;
    }

    // Reads the polygon as it is at the moment of the call, so the point follows the pose. The
    // polygon must exist.
    static Vec2 inside(const SkCookingTools* tool) { return tool->getSkTouchPoly()->boundingRect().center(); }
};

TEST_F(CookingToolsTest, BothToolsStandWithATouchShapeAndTheMixerHasItsRootBone) {
    // The casts give both elements one type, which the braced list needs for its type to be
    // deduced.
    for (SkCookingTools* tool : {static_cast<SkCookingTools*>(place<Stirrer>()), static_cast<SkCookingTools*>(place<AutoStirrer>())}) {
        ASSERT_NE(tool->getSkTouchPoly(), nullptr);
        EXPECT_EQ(std::string(tool->getCurAniName()), "stand");
        EXPECT_TRUE(tool->checkTouchInSkAni(inside(tool)));
        EXPECT_FALSE(tool->checkTouchInSkAni(Vec2(500, 500)));
    }
    Vec2 root;
    EXPECT_TRUE(place<AutoStirrer>()->getBonePosition("root", root));
    EXPECT_EQ(root, Vec2(0, 0)) << "the beaters' tips are the tool's origin";
}

TEST_F(CookingToolsTest, ATouchDisabledToolIsNeverHit) {
    Stirrer* whisk = place<Stirrer>();
    whisk->setTouchEnable(false);
    // The same point hits again once touches are back on, so the miss here comes from the switch
    // and not from the point.
    EXPECT_FALSE(whisk->checkTouchInSkAni(inside(whisk)));
    whisk->setTouchEnable(true);
    EXPECT_TRUE(whisk->checkTouchInSkAni(inside(whisk)));
}

TEST_F(CookingToolsTest, StandAfterTheHeldLoopStartsFromTheSetUpPoseWithItsOwnShape) {
    AutoStirrer* mixer = place<AutoStirrer>();
    // Copied by value, because the polygon is read again after two pose changes and has to be
    // compared with this first state.
    std::vector<Vec2> standing = mixer->getSkTouchPoly()->vertices;
    mixer->playAniByType(ESKCOOKINGTOOL_ANI_TAKE);
    EXPECT_EQ(std::string(mixer->getCurAniName()), "naqi");
    // Stopping partway through the loop matters: bones left where the loop had them would shift
    // the vertices compared below.
    advance(0.13);  // mid-whirr
    mixer->playAniByType(ESKCOOKINGTOOL_ANI_STAND);
    EXPECT_EQ(std::string(mixer->getCurAniName()), "stand");
    auto* ani = mixer->getSkCookingToolAni();
    ASSERT_NE(ani->getCurrent(0), nullptr);
    EXPECT_FALSE(ani->getCurrent(0)->getLoop());
    // Fatal on a mismatch, since the loop below indexes both lists with one counter.
    ASSERT_EQ(mixer->getSkTouchPoly()->vertices.size(), standing.size());
    for (size_t i = 0; i < standing.size(); ++i) {
        EXPECT_NEAR(mixer->getSkTouchPoly()->vertices[i].x, standing[i].x, 0.01f);
        EXPECT_NEAR(mixer->getSkTouchPoly()->vertices[i].y, standing[i].y, 0.01f);
    }
}

TEST_F(CookingToolsTest, GoingHomeTakesTouchesAgainOnArrivalAndRunsTheScreensCall) {
    Stirrer* whisk = place<Stirrer>();
    whisk->setInitPos(Vec2(100, 100));
    whisk->setPosition(Vec2(700, 100));  // 600 points away: half a second
    whisk->playAniByType(ESKCOOKINGTOOL_ANI_TAKE);
    whisk->setTouchEnable(false);
    bool called = false;
    whisk->moveToInitPos(kiln::CallFunc::create([&called] { called = true; }));
    // The 600 points take 0.5 s, so at 0.4 s the glide is unfinished; the next 0.15 s brings the
    // total to 0.55 s, just past arrival.
    advance(0.4);
    EXPECT_FALSE(whisk->getTouchEnable());
    EXPECT_FALSE(called);
    advance(0.15);
    EXPECT_EQ(whisk->getPosition(), Vec2(100, 100));
    EXPECT_TRUE(whisk->getTouchEnable());
    EXPECT_EQ(std::string(whisk->getCurAniName()), "stand");
    EXPECT_TRUE(called);
}

TEST_F(CookingToolsTest, TheBowlTestCrossesTheDiagonalAndIgnoresTheRectanglesOrigin) {
    Stirrer* whisk = place<Stirrer>();
    kiln::Rect box = whisk->getSkTouchPoly()->boundingRect();
    // A diagonal through the middle of the shape, given with two different origins.
    Vec2 from = box.center() - Vec2(50, 50);
    EXPECT_TRUE(whisk->checkIntersectsRectSkAni(from, kiln::Rect(0, 0, 100, 100)));
    // The diagonal runs from 50 left and below the centre to 50 right and above it. If the origin
    // of (900, -900) were added, it would land far from the shape and miss.
    EXPECT_TRUE(whisk->checkIntersectsRectSkAni(from, kiln::Rect(900, -900, 100, 100)));
    // The same size well to the side of the shape.
    EXPECT_FALSE(whisk->checkIntersectsRectSkAni(from + Vec2(400, 0), kiln::Rect(0, 0, 100, 100)));
}

}  // namespace
