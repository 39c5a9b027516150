// World transforms of the hand-made arm skeleton (fixtures/arm.json), checked
// against values worked out by hand from its bones and keys.
#include <cmath>

#include <gtest/gtest.h>

#include "kiln/spine/skeleton.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::expectPose;
using spine_test::LogCatcher;
using spine_test::Pose;
using spine_test::sameAngle;

namespace {

// Set-up pose: upper turns 90 at (10, 0); lower turns back -90 with scaleX 2
// at the end of upper (20 along upper's x axis, which points up); free keeps
// only the translation; noscale drops lower's scale; norot drops upper's turn.
const Pose kSetup[] = {
    {"root", 0, 0, 0, 1, 1},
    {"upper", 10, 0, 90, 1, 1},
    {"lower", 10, 20, 0, 2, 1},
    {"free", 5, 0, 30, 1, 1},
    {"noscale", 30, 20, 0, 1, 1},
    {"norot", 10, 0, 10, 1, 1},
};

class PoseTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = spine_test::loadArm();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
    }
    void poseAt(const char* animation, float time) {
        skeleton->setToSetupPose();
        data->findAnimation(animation)->apply(*skeleton, time);
        skeleton->updateWorldTransform();
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(PoseTest, SetupPoseInheritsAccordingToTransformMode) {
    for (const Pose& p : kSetup) expectPose(*skeleton, p, "setup");
}

TEST_F(PoseTest, SwingAtSeveralTimes) {
    // swing: root moves linearly to x 10 at 0.5, then holds (stepped) until 1
    // where it is 20; upper turns 0 -> 90 linearly; lower's scaleX goes 1 -> 2
    // on a bezier whose x(t) = t and y(t) = t^3, times the set-up 2, read off
    // straight segments between t = 0.2 and 0.3 (y 0.008, 0.027) at 0.25 and
    // between 0.7 and 0.8 (y 0.343, 0.512) at 0.75.
    const float s = std::sqrt(0.5f);
    struct Case {
        float time;
        Pose pose;
    };
    const Case cases[] = {
        {0.25f, {"root", 5, 0, 0, 1, 1}},
        {0.25f, {"upper", 15, 0, 112.5f, 1, 1}},
        {0.25f, {"lower", 15 + 20 * std::cos(degreesToRadians(112.5f)), 20 * std::sin(degreesToRadians(112.5f)), 22.5f,
                 2 * (1 + 0.0175f), 1}},
        {0.5f, {"root", 10, 0, 0, 1, 1}},
        {0.5f, {"upper", 20, 0, 135, 1, 1}},
        {0.5f, {"lower", 20 - 20 * s, 20 * s, 45, 2.25f, 1}},
        {0.5f, {"free", 20 - 5 * s, -5 * s, 30, 1, 1}},
        {0.5f, {"noscale", 20 - 20 * s + 22.5f * s, 20 * s + 22.5f * s, 45, 1, 1}},
        {0.5f, {"norot", 20, 0, 10, 1, 1}},
        {0.75f, {"root", 10, 0, 0, 1, 1}},
        {0.75f, {"lower", 20 + 20 * std::cos(degreesToRadians(157.5f)), 20 * std::sin(degreesToRadians(157.5f)), 67.5f,
                 2 * (1 + 0.4275f), 1}},
        {1.0f, {"root", 20, 0, 0, 1, 1}},
        {1.0f, {"lower", 10, 0, 90, 4, 1}},
    };
    for (const Case& c : cases) {
        poseAt("swing", c.time);
        expectPose(*skeleton, c.pose, "t=" + std::to_string(c.time));
    }
}

TEST_F(PoseTest, SlotKeysAttachmentColourAndDrawOrder) {
    Slot* hat = skeleton->findSlot("hat");
    Slot* body = skeleton->findSlot("body");
    poseAt("swing", 0.25f);
    ASSERT_TRUE(hat->getAttachment());
    EXPECT_EQ(hat->getAttachment()->getName(), "hat");
    EXPECT_EQ(skeleton->getDrawOrder()[0], body);

    poseAt("swing", 0.5f);
    EXPECT_EQ(hat->getAttachment(), nullptr);
    EXPECT_FLOAT_EQ(body->color.r, 1);
    EXPECT_NEAR(body->color.g, 0.5f, 1e-6);
    EXPECT_NEAR(body->color.a, (1 + 128 / 255.f) / 2, 1e-6);
    // body moved two places towards the front; the others keep their order.
    std::vector<std::string> order;
    for (Slot* slot : skeleton->getDrawOrder()) order.push_back(slot->getName());
    EXPECT_EQ(order, (std::vector<std::string>{"glow", "skin", "body", "001", "hat"}));
}

TEST_F(PoseTest, SetToSetupPosePutsBonesAndSlotsBack) {
    poseAt("swing", 0.5f);
    skeleton->setToSetupPose();
    skeleton->updateWorldTransform();
    for (const Pose& p : kSetup) expectPose(*skeleton, p, "after reset");
    EXPECT_EQ(skeleton->findSlot("hat")->getAttachment()->getName(), "hat");
    EXPECT_EQ(skeleton->getDrawOrder()[0]->getName(), "body");
    EXPECT_FLOAT_EQ(skeleton->findSlot("body")->color.g, 1);
}

TEST_F(PoseTest, SkeletonScaleMirrorsEveryBone) {
    skeleton->scaleX = -1;
    skeleton->x = 100;
    skeleton->updateWorldTransform();
    for (const Pose& p : kSetup) {
        const Bone* bone = skeleton->findBone(p.bone);
        EXPECT_NEAR(bone->getWorldX(), 100 - p.x, 1e-4) << p.bone;
        EXPECT_NEAR(bone->getWorldY(), p.y, 1e-4) << p.bone;
    }
}

TEST_F(PoseTest, WeightedMeshBlendsItsBones) {
    Slot* slot = skeleton->findSlot("skin");
    auto mesh = static_cast<const MeshAttachment*>(slot->getAttachment());
    float world[6];
    mesh->computeWorldVertices(*slot, *skeleton, world);
    // Vertex 0 on upper's origin, vertex 1 halfway between root and lower,
    // vertex 2 ten along lower's x axis (scaled by 2).
    const float expected[6] = {10, 0, 5, 10, 30, 20};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(world[i], expected[i], 1e-4) << i;
}

TEST_F(PoseTest, BoneSpaceConversionsRoundTrip) {
    poseAt("swing", 0.5f);
    const Bone* lower = skeleton->findBone("lower");
    Vec2 world = lower->localToWorld({3, -4});
    Vec2 back = lower->worldToLocal(world);
    EXPECT_NEAR(back.x, 3, 1e-4);
    EXPECT_NEAR(back.y, -4, 1e-4);
}

TEST_F(PoseTest, SkinsAndAttachments) {
    Slot* hat = skeleton->findSlot("hat");
    ASSERT_TRUE(skeleton->setSkin("winter"));
    EXPECT_EQ(hat->getAttachment()->getName(), "woolly");
    // The default skin still answers for what the winter skin lacks.
    EXPECT_TRUE(skeleton->getAttachment("hat", "cap"));
    EXPECT_TRUE(skeleton->getAttachment("001", "001"));
    EXPECT_TRUE(skeleton->setAttachment("hat", "cap"));
    EXPECT_EQ(hat->getAttachment()->getName(), "cap");
    EXPECT_TRUE(skeleton->setAttachment("hat", ""));
    EXPECT_EQ(hat->getAttachment(), nullptr);
    LogCatcher log;
    EXPECT_FALSE(skeleton->setAttachment("hat", "crown"));
    EXPECT_FALSE(skeleton->setAttachment("tail", "cap"));
    EXPECT_FALSE(skeleton->setSkin("summer"));
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(skeleton->getAttachment("nope", "cap"), nullptr);
}

TEST(CurveTest, BezierIsReadOffTenStraightSegments) {
    // The curve is played as straight segments between its points at
    // parameter 0, 0.1, ... 1. With control x 1/3 and 2/3, x(t) = t, so the
    // points sit at x = 0.1, 0.2, ...; with control x 0 and 1, x(t) is
    // 3t^2 - 2t^3 (x = 0.104 at t = 0.2, 0.216 at t = 0.3, 0.028 at t = 0.1).
    const Curve easeInOut = Curve::bezier(1 / 3.0f, 0, 2 / 3.0f, 1);   // y = 3t^2 - 2t^3
    const Curve evenY = Curve::bezier(0, 1 / 3.0f, 1, 2 / 3.0f);       // y = t
    struct Case {
        const Curve* curve;
        float percent, expected;
    };
    const Case cases[] = {
        // Segment ends: the curve's own points.
        {&easeInOut, 0.2f, 0.104f},
        {&easeInOut, 0.5f, 0.5f},
        {&easeInOut, 0.9f, 0.972f},
        {&evenY, 0.104f, 0.2f},
        {&evenY, 0.216f, 0.3f},
        // In between: on the straight line, not on the curve (the exact
        // curve gives 0.15625 at 0.25).
        {&easeInOut, 0.25f, 0.16f},
        {&easeInOut, 0.05f, 0.014f},  // first segment, from (0, 0)
        {&easeInOut, 0.95f, 0.986f},  // last segment, to (1, 1)
        {&evenY, 0.16f, 0.25f},
        {&evenY, 0.014f, 0.05f},
        // Outside 0..1 the value holds at the ends.
        {&easeInOut, -0.5f, 0},
        {&easeInOut, 1.5f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.curve->apply(c.percent), c.expected, 1e-5) << c.percent;
    EXPECT_EQ(Curve::stepped().apply(0.99f), 0);
    EXPECT_EQ(Curve::linear().apply(0.3f), 0.3f);
    // Control x outside 0..1 would make time run backwards: clamped.
    const Curve wild = Curve::bezier(-2, 0, 3, 1);
    EXPECT_EQ(wild.cx1, 0);
    EXPECT_EQ(wild.cx2, 1);
}

TEST(RotateKeysTest, TakeTheShortWayRound) {
    auto data = SkeletonJson::readText(R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "animations": {"turn": {"bones": {"root": {"rotate": [{"angle": 170}, {"time": 1, "angle": -170}]}}}}})",
                                       "turn.json", nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    data->findAnimation("turn")->apply(skeleton, 0.25f);
    skeleton.updateWorldTransform();
    EXPECT_TRUE(sameAngle(skeleton.getRootBone()->getWorldRotationX(), 175));
    data->findAnimation("turn")->apply(skeleton, 0.75f);
    skeleton.updateWorldTransform();
    EXPECT_TRUE(sameAngle(skeleton.getRootBone()->getWorldRotationX(), -175));
}

TEST(ShearKeysTest, TiltTheAxesOverTheSetupShearAndChildrenFollow) {
    // Set-up shear (10, 5); the key at 1 s adds (30, -20), so at 0.5 s the
    // bone's x axis points at 10 + 15 = 25 degrees and its y axis at
    // 90 + 5 - 10 = 85. The child sits 10 along that tilted x axis.
    auto data = SkeletonJson::readText(R"({"skeleton": {"spine": "3.8.99"},
        "bones": [{"name": "root", "shearX": 10, "shearY": 5}, {"name": "tip", "parent": "root", "x": 10}],
        "animations": {"tilt": {"bones": {"root": {"shear": [{}, {"time": 1, "x": 30, "y": -20}]}}}}})",
                                       "tilt.json", nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    data->findAnimation("tilt")->apply(skeleton, 0.5f);
    skeleton.updateWorldTransform();
    const Bone* root = skeleton.getRootBone();
    const Bone* tip = skeleton.findBone("tip");
    for (const Bone* bone : {root, tip}) {
        EXPECT_TRUE(sameAngle(bone->getWorldRotationX(), 25)) << bone->getName();
        EXPECT_TRUE(sameAngle(bone->getWorldRotationY(), 85)) << bone->getName();
        EXPECT_NEAR(bone->getWorldScaleX(), 1, 1e-5) << bone->getName();
        EXPECT_NEAR(bone->getWorldScaleY(), 1, 1e-5) << bone->getName();
    }
    EXPECT_NEAR(tip->getWorldX(), 10 * std::cos(degreesToRadians(25)), 1e-4);
    EXPECT_NEAR(tip->getWorldY(), 10 * std::sin(degreesToRadians(25)), 1e-4);

    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    EXPECT_TRUE(sameAngle(root->getWorldRotationX(), 10));
    EXPECT_TRUE(sameAngle(root->getWorldRotationY(), 95));
}

}  // namespace
