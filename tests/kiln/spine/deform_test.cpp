// Deform keys on weighted and unweighted meshes, and point attachments,
// checked against world vertices worked out by hand.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kiln/spine/skeleton.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::LogCatcher;

namespace {

// Bone a at the origin; bone b at (10, 0) turned 90. Slot "w" shows a
// triangle weighted over them: v0 all a at (0, 0); v1 half a at (10, 0), half
// b at (0, 0); v2 all b at (5, 0), i.e. (10, 5). Slot "u" shows the same
// triangle unweighted on a. Deform keys: on the weighted one pairs 1 and 2 (v1
// on a, v1 on b) move by (2, 0) and (4, 0) by t = 1, linearly; the unweighted
// v0 moves 10 along x on an ease-in-out bezier.
const char* kMeshes = R"({"skeleton": {"spine": "3.8.99"},
    "bones": [{"name": "root"}, {"name": "a", "parent": "root"}, {"name": "b", "parent": "root", "x": 10, "rotation": 90}],
    "slots": [{"name": "w", "bone": "root", "attachment": "tri"}, {"name": "u", "bone": "a", "attachment": "tri"},
              {"name": "hold", "bone": "b", "attachment": "grip"}],
    "skins": [{"name": "default", "attachments": {
        "w": {"tri": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "hull": 3,
                      "vertices": [1, 1, 0, 0, 1,   2, 1, 10, 0, 0.5, 2, 0, 0, 0.5,   1, 2, 5, 0, 1]},
              "other": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 1, 0, 1, 1]}},
        "u": {"tri": {"type": "mesh", "uvs": [0, 0, 1, 0, 1, 1], "triangles": [0, 1, 2], "vertices": [0, 0, 10, 0, 10, 5]}},
        "hold": {"grip": {"type": "point", "x": 3, "y": 1, "rotation": 30}}}}],
    "animations": {
        "squash": {"deform": {"default": {
            "w": {"tri": [{"time": 0}, {"time": 1, "offset": 2, "vertices": [2, 0, 4, 0]}]},
            "u": {"tri": [{"time": 0, "curve": 0.3333333, "c2": 0, "c3": 0.6666667, "c4": 1}, {"time": 1, "vertices": [10, 0]}]}}}},
        "swap": {"slots": {"w": {"attachment": [{"time": 0.5, "name": "other"}]}},
                 "deform": {"default": {"w": {"tri": [{"time": 0, "offset": 2, "vertices": [2, 0, 4, 0]}]}}}}
    }})";

std::vector<float> worldVertices(const Skeleton& skeleton, const char* slotName) {
    const Slot* slot = skeleton.findSlot(slotName);
    auto mesh = static_cast<const VertexAttachment*>(slot->getAttachment());
    std::vector<float> out(mesh->worldVerticesLength);
    mesh->computeWorldVertices(*slot, skeleton, out.data());
    return out;
}

void expectVertices(const std::vector<float>& got, const std::vector<float>& want, const std::string& when) {
    ASSERT_EQ(got.size(), want.size()) << when;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << when << " [" << i << "]";
}

TEST(DeformTest, WeightedAndUnweightedMeshesFollowTheirKeys) {
    LogCatcher log;
    auto data = SkeletonJson::readText(kMeshes, "meshes.json", nullptr);
    ASSERT_TRUE(data) << log.joined();
    EXPECT_TRUE(log.lines.empty()) << log.joined();
    Skeleton skeleton(data);
    // v1 = a's (10 + 2k, 0) * 0.5 + b's (4k, 0) -> (10, 4k) * 0.5 for a share k.
    struct Case {
        float time;
        std::vector<float> weighted, unweighted;
    };
    const Case cases[] = {
        {0, {0, 0, 10, 0, 10, 5}, {0, 0, 10, 0, 10, 5}},
        // The bezier at 0.25 of the time gives 0.16 of the change (read off
        // its straight segments).
        {0.25f, {0, 0, 10.25f, 0.5f, 10, 5}, {1.6f, 0, 10, 0, 10, 5}},
        {0.5f, {0, 0, 10.5f, 1, 10, 5}, {5, 0, 10, 0, 10, 5}},
        {1, {0, 0, 11, 2, 10, 5}, {10, 0, 10, 0, 10, 5}},
    };
    for (const Case& c : cases) {
        skeleton.setToSetupPose();
        data->findAnimation("squash")->apply(skeleton, c.time);
        skeleton.updateWorldTransform();
        expectVertices(worldVertices(skeleton, "w"), c.weighted, "weighted t=" + std::to_string(c.time));
        expectVertices(worldVertices(skeleton, "u"), c.unweighted, "unweighted t=" + std::to_string(c.time));
    }
    // Back to set-up: no deform left.
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    expectVertices(worldVertices(skeleton, "w"), {0, 0, 10, 0, 10, 5}, "set-up");
}

TEST(DeformTest, AnotherAttachmentDropsTheDeform) {
    auto data = SkeletonJson::readText(kMeshes, "meshes.json", nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    const Animation& swap = *data->findAnimation("swap");
    swap.apply(skeleton, 0.25f);
    skeleton.updateWorldTransform();
    expectVertices(worldVertices(skeleton, "w"), {0, 0, 11, 2, 10, 5}, "deformed");
    swap.apply(skeleton, 0.75f);
    skeleton.updateWorldTransform();
    EXPECT_EQ(skeleton.findSlot("w")->getAttachment()->getName(), "other");
    EXPECT_TRUE(skeleton.findSlot("w")->deform.empty());
    expectVertices(worldVertices(skeleton, "w"), {0, 0, 1, 0, 1, 1}, "other");
}

TEST(DeformTest, KeysThatDoNotFitAreLeftOutWithOneLine) {
    std::string text = kMeshes;
    // Four numbers from offset 6 on a weighted mesh of 8.
    const std::string fits = R"("w": {"tri": [{"time": 0}, {"time": 1, "offset": 2)";
    text.replace(text.find(fits), fits.size(), R"("w": {"tri": [{"time": 0}, {"time": 1, "offset": 6)");
    LogCatcher log;
    auto data = SkeletonJson::readText(text, "meshes.json", nullptr);
    ASSERT_TRUE(data);
    ASSERT_EQ(log.lines.size(), 1u) << log.joined();
    EXPECT_NE(log.lines[0].find("deform of 'tri' in slot 'w'"), std::string::npos) << log.lines[0];
    Skeleton skeleton(data);
    data->findAnimation("squash")->apply(skeleton, 1);
    skeleton.updateWorldTransform();
    expectVertices(worldVertices(skeleton, "w"), {0, 0, 10, 0, 10, 5}, "left out");
    expectVertices(worldVertices(skeleton, "u"), {10, 0, 10, 0, 10, 5}, "the other still plays");
}

TEST(DeformTest, WeightsThatDoNotAddUpToOneAreRefused) {
    std::string text = kMeshes;
    const std::string half = "2, 1, 10, 0, 0.5, 2, 0, 0, 0.5";
    text.replace(text.find(half), half.size(), "2, 1, 10, 0, 0.5, 2, 0, 0, 0.9");
    LogCatcher log;
    EXPECT_FALSE(SkeletonJson::readText(text, "meshes.json", nullptr));
    ASSERT_EQ(log.lines.size(), 1u) << log.joined();
    EXPECT_NE(log.lines[0].find("the weights of vertex 1 add up to 1.4, not 1"), std::string::npos) << log.lines[0];
}

TEST(PointAttachmentTest, PositionAndDirectionFollowTheBone) {
    auto data = SkeletonJson::readText(kMeshes, "meshes.json", nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    skeleton.updateWorldTransform();
    const Slot* hold = skeleton.findSlot("hold");
    ASSERT_TRUE(hold->getAttachment());
    ASSERT_EQ(hold->getAttachment()->getType(), AttachmentType::Point);
    auto grip = static_cast<const PointAttachment*>(hold->getAttachment());
    // b is at (10, 0) turned 90: its (3, 1) is (9, 3); 30 more degrees is 120.
    Vec2 p = grip->computeWorldPosition(hold->getBone());
    EXPECT_NEAR(p.x, 9, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(grip->computeWorldRotation(hold->getBone()), 120, 1e-3);
}

}  // namespace
