// The SkeletonAnimation node in a running scene, stepped by the Director
// (no GL: with no renderer the node draws nothing).
#include <gtest/gtest.h>

#include "kiln/core/director.h"
#include "kiln/core/scene.h"
#include "kiln/spine/skeleton_animation.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::fixture;
using spine_test::LogCatcher;

namespace {

// Puts an empty scene under a stepped Director, so a test drives time itself: it makes arms with
// makeArm, advances with frames, then reads back the pose, track time or cache state.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director& d = Director::instance();
        d.reset();
        // Another test may have attached a renderer; these frames draw nothing.
        d.setRenderer(nullptr);
        d.setDrawHook(nullptr);
        // Each step counts as 1/60 s whatever the machine's real speed, so frames(30) is 0.5 s of
        // animation. The exact track times expected below rest on this.
        d.useSteppedClock(1.0 / 60);
        scene = Scene::create();
        d.runWithScene(scene);
    }
    void TearDown() override {
        Director::instance().reset();
        // The data cache outlives the nodes. Without the purge, a skeleton loaded by one test
        // would already satisfy hasData in the next and spoil the preload checks.
        SkeletonAnimation::purgeDataCache();
    }
    SkeletonAnimation* makeArm() {
        // The same two files and scale on each call, so repeated arms are expected to share one
        // set of data. The result is null when loading fails; otherwise the arm joins the running
        // scene, which is how step reaches it.
        SkeletonAnimation* arm = SkeletonAnimation::createWithJsonFile(fixture("arm.json"), fixture("arm.atlas"), 1.0f);
        if (arm) scene->addChild(arm, 1);
        return arm;
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().step();
    }
    Scene* scene = nullptr;
};

// With or without a preload that could not read them first: the screen that
// wants them still says why.
TEST_F(SkeletonAnimationTest, MissingOrBrokenFilesGiveNullAndOneLine) {
    struct Case {
        // named is the part of a path that the log line must mention, which shows that the error
        // blames the file at fault and not its partner.
        std::string json, atlas, named;
    };
    const Case cases[] = {
        {fixture("arm.json"), fixture("missing.atlas"), "missing.atlas"},
        {fixture("missing.json"), fixture("arm.atlas"), "missing.json"},
        {fixture("arm.atlas"), fixture("arm.atlas"), "arm.atlas"},  // not JSON at all
    };
    for (bool preloaded : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(c.json + " " + c.atlas + (preloaded ? " preloaded" : ""));
            if (preloaded) {
                SkeletonAnimation::preloadData({{c.json, c.atlas, 1.0f}});
                frames(SkeletonAnimation::kPreloadFrames);
                EXPECT_FALSE(SkeletonAnimation::hasData(c.json, c.atlas));
            }
            // Made after the preload has run its frames, so that only lines logged by the create
            // call are counted.
            LogCatcher log;
            EXPECT_EQ(SkeletonAnimation::createWithJsonFile(c.json, c.atlas, 1.0f), nullptr);
            ASSERT_EQ(log.lines.size(), 1u) << log.joined();
            EXPECT_NE(log.lines[0].find(c.named), std::string::npos) << log.lines[0];
        }
}

TEST_F(SkeletonAnimationTest, NodesFromTheSameFilesShareTheirData) {
    SkeletonAnimation* a = makeArm();
    SkeletonAnimation* b = makeArm();
    ASSERT_TRUE(a && b);
    // Equal data pointers but different Skeleton objects: the loaded data is shared, while each
    // node keeps a pose of its own.
    EXPECT_EQ(a->getSkeletonDataPtr().get(), b->getSkeletonDataPtr().get());
    EXPECT_NE(&a->getSkeleton(), &b->getSkeleton());
    // Scale is part of what identifies cached data, because lengths are multiplied while loading.
    // The same files at 0.5 must therefore not return the full-size data.
    SkeletonAnimation* half = SkeletonAnimation::createWithJsonFile(fixture("arm.json"), fixture("arm.atlas"), 0.5f);
    ASSERT_TRUE(half);
    EXPECT_NE(half->getSkeletonDataPtr().get(), a->getSkeletonDataPtr().get());
    // Bones are ready before the first frame.
    Vec2 p;
    // upper sits 10 along x and is turned 90 degrees, so lower's offset of 20 along it points up
    // and lands at (10, 20). No step has run yet.
    ASSERT_TRUE(a->getBonePosition("lower", p));
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 20, 1e-4);
    EXPECT_FALSE(a->getBonePosition("tail", p));
}

TEST_F(SkeletonAnimationTest, PreloadedSkeletonsArriveAfterTheirFramesAndAreTheOnesUsed) {
    const SkeletonAnimation::Files arm{fixture("arm.json"), fixture("arm.atlas"), 1.0f};
    LogCatcher log;
    // The same files are listed twice on purpose: the duplicate must neither log anything nor
    // upset the arrival.
    SkeletonAnimation::preloadData({arm, arm});
    EXPECT_FALSE(SkeletonAnimation::hasData(arm.json, arm.atlas));
    // One frame short of the arrival, so the next single frame separates "too early" from "on
    // time".
    frames(SkeletonAnimation::kPreloadFrames - 1);
    EXPECT_FALSE(SkeletonAnimation::hasData(arm.json, arm.atlas)) << "a stepped clock brings it at its frame, not before";
    frames(1);
    ASSERT_TRUE(SkeletonAnimation::hasData(arm.json, arm.atlas));
    EXPECT_FALSE(SkeletonAnimation::hasData(arm.json, arm.atlas, 2.0f)) << "another scale is other data";
    SkeletonAnimation* a = makeArm();
    ASSERT_NE(a, nullptr);
    SkeletonAnimation::preloadData({arm});  // kept already: nothing more to read
    frames(SkeletonAnimation::kPreloadFrames);
    SkeletonAnimation* b = makeArm();
    ASSERT_NE(b, nullptr);
    // The same pointer after a second preload means that the kept data was not replaced under the
    // node already using it.
    EXPECT_EQ(a->getSkeletonDataPtr(), b->getSkeletonDataPtr());
    EXPECT_TRUE(log.lines.empty()) << log.joined();
}

// The node cannot wait for the pending preload, so its data is read during the create call. When
// the preload's frames have passed, the data already in use must stay in the cache, or later nodes
// would stop sharing with the early one.
TEST_F(SkeletonAnimationTest, ASkeletonWantedBeforeItsPreloadArrivesIsReadAtOnceAndKept) {
    SkeletonAnimation::preloadData({{fixture("arm.json"), fixture("arm.atlas"), 1.0f}});
    SkeletonAnimation* early = makeArm();
    ASSERT_NE(early, nullptr);
    frames(SkeletonAnimation::kPreloadFrames);
    SkeletonAnimation* later = makeArm();
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(early->getSkeletonDataPtr(), later->getSkeletonDataPtr());
}

TEST_F(SkeletonAnimationTest, PlaysEveryFrameAndHoldsWhilePaused) {
    SkeletonAnimation* arm = makeArm();
    ASSERT_TRUE(arm);
    int completes = 0;
    arm->setCompleteListener([&](TrackEntry* e) {
        EXPECT_EQ(e->getTrackIndex(), 0);
        ++completes;
    });
    TrackEntry* entry = arm->setAnimation(0, "swing", true);
    ASSERT_TRUE(entry);
    frames(30);
    // 30 frames of 1/60 s make 0.5 s.
    EXPECT_NEAR(entry->getTrackTime(), 0.5f, 1e-3);
    Vec2 root;
    arm->getBonePosition("root", root);
    // The root moves about 20 units a second here, a third of a unit per frame, so this tolerance
    // allows for slightly more than one frame.
    EXPECT_NEAR(root.x, 10, 0.5f);

    arm->pause();
    frames(60);
    EXPECT_NEAR(entry->getTrackTime(), 0.5f, 1e-3);
    EXPECT_EQ(completes, 0);

    arm->resume();
    frames(45);
    // 45 more frames add 0.75 s to the held 0.5 s. Track time runs on past the one-second loop
    // instead of wrapping, and passing 1.0 gives the first completion.
    EXPECT_NEAR(entry->getTrackTime(), 1.25f, 1e-3);
    EXPECT_EQ(completes, 1);

    arm->setTimeScale(2);
    frames(30);
    // At double speed 30 frames add a full second, 1.25 to 2.25, which passes 2.0 and completes
    // the second loop.
    EXPECT_NEAR(entry->getTrackTime(), 2.25f, 1e-3);
    EXPECT_EQ(completes, 2);
}

TEST_F(SkeletonAnimationTest, ZeroStepGivesTheFirstFrameForTouchPolygons) {
    // As the ingredient actors rebuild their touch shape: set-up pose, set the
    // animation, advance by 0 s, then take the box's polygon.
    SkeletonAnimation* arm = makeArm();
    ASSERT_TRUE(arm);
    arm->setAnimation(0, "swing", true);
    frames(30);
    arm->setToSetupPose();
    arm->setAnimation(0, "short", false);
    arm->update(0);
    SkeletonBounds bounds;
    // The bounds are worked out from the skeleton as it stands at this call, so the zero step has
    // to come first.
    bounds.update(arm->getSkeleton());
    auto box = static_cast<const BoundingBoxAttachment*>(arm->getAttachment("001", "001"));
    ASSERT_TRUE(box);
    const Polygon* polygon = bounds.getPolygon(box);
    ASSERT_TRUE(polygon);
    EXPECT_TRUE(polygon->containsPoint({-4, -4}));
    // Origin and size, so the box runs from -5 to 5 on both axes.
    EXPECT_EQ(bounds.getAabb(), Rect(-5, -5, 10, 10));
}

TEST_F(SkeletonAnimationTest, BoundingBoxCoversTheDrawnAttachments) {
    SkeletonAnimation* arm = makeArm();
    ASSERT_TRUE(arm);
    Rect box = arm->getSkeletonBoundingBox();
    // From the hat's corner near (3, -2) to lower's glow and the mesh at (30, 20).
    EXPECT_LT(box.minX(), 4);
    EXPECT_GT(box.maxX(), 29.99f);
    EXPECT_GT(box.maxY(), 19.99f);
    // An empty name clears the slot. The fifth slot, 001, is left alone, so the empty rectangle
    // also shows that a bounding box attachment adds nothing to the drawn area.
    arm->setAttachment("body", "");
    arm->setAttachment("glow", "");
    arm->setAttachment("skin", "");
    arm->setAttachment("hat", "");
    EXPECT_EQ(arm->getSkeletonBoundingBox(), Rect());
}

}  // namespace
