/*
 * Checks the touch boxes and the vertices that come out of a skeleton's pose, including additive,
 * two-colour and clipped slots. The fixture tests start from a newly built skeleton, change it
 * where needed, and then refresh a SkeletonBounds or SkeletonGeometry before reading it. The
 * clipping test builds a small skeleton from JSON text and measures triangles by area, so it does
 * not depend on how the cut shape is divided. Expected vertex and batch positions follow from draw
 * order, so an extra drawn slot shifts those after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "kiln/spine/animation_state.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_bounds.h"
#include "kiln/spine/skeleton_geometry.h"
#include "spine_test_support.h"

using namespace kiln;

namespace {

class BoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = spine_test::loadArm();
        ASSERT_TRUE(data);
        skeleton = std::make_unique<Skeleton>(data);
    }
    std::shared_ptr<SkeletonData> data;
    std::unique_ptr<Skeleton> skeleton;
};

TEST_F(BoundsTest, PointsAndSegmentsAgainstTheBox) {
    // Box "001" is the square -5..5 around the root.
    SkeletonBounds bounds;
    bounds.update(*skeleton);
    ASSERT_EQ(bounds.getPolygons().size(), 1u);
    EXPECT_EQ(bounds.getAabb(), Rect(-5, -5, 10, 10));
    struct PointCase {
        Vec2 p;
        bool inside;
    };
    for (PointCase c : {PointCase{{0, 0}, true}, PointCase{{4.9f, -4.9f}, true}, PointCase{{6, 0}, false},
                        PointCase{{0, -5.1f}, false}}) {
        SkeletonBounds::Hit hit = bounds.containsPoint(c.p);
        EXPECT_EQ(static_cast<bool>(hit), c.inside) << c.p.x << "," << c.p.y;
        if (hit) {
            EXPECT_EQ(hit.slot->getName(), "001");
            EXPECT_EQ(hit.attachment->getName(), "001");
        }
    }
    struct SegmentCase {
        Vec2 a, b;
        bool crosses;
    };
    // The first segment enters through x = -5 and stops inside, which counts as crossing; so does
    // the last, which runs along the edge x = 5.
    for (SegmentCase c : {SegmentCase{{-10, 0}, {0, 0}, true}, SegmentCase{{-10, -10}, {10, 10}, true},
                          SegmentCase{{-1, 0}, {1, 0}, false},  // wholly inside: the outline is not crossed
                          SegmentCase{{6, -10}, {6, 10}, false}, SegmentCase{{5, -10}, {5, 10}, true}}) {
        EXPECT_EQ(static_cast<bool>(bounds.intersectsSegment(c.a, c.b)), c.crosses)
            << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y;
    }
    EXPECT_TRUE(bounds.aabbContainsPoint({5, 5}));
    // The same segment fails the outline test above but passes here, because the bounding
    // rectangle is treated as filled.
    EXPECT_TRUE(bounds.aabbIntersectsSegment({-1, 0}, {1, 0}));
    EXPECT_FALSE(bounds.aabbIntersectsSegment({6, -10}, {6, 10}));
}

TEST_F(BoundsTest, PolygonFollowsTheFirstFrameAfterAZeroStep) {
    // The game's touch polygon: set-up pose, set the animation, advance by 0,
    // then read the box's polygon.
    AnimationState state(data);
    state.setAnimation(0, "short", false);
    state.update(0.5f);
    // The order matters: update() moves the track time, apply() writes the pose into the skeleton,
    // updateWorldTransform() carries it to the bones' world values, and the bounds are refreshed
    // last.
    state.apply(*skeleton);
    skeleton->updateWorldTransform();
    SkeletonBounds bounds;
    bounds.update(*skeleton);
    auto box = static_cast<const BoundingBoxAttachment*>(skeleton->getAttachment("001", "001"));
    const Polygon* polygon = bounds.getPolygon(box);
    ASSERT_TRUE(polygon);
    // The two points tell the poses apart: in the set-up box of -5..5, (9, 9) would be outside and
    // (-4, -4) inside.
    EXPECT_TRUE(polygon->containsPoint({9, 9}));
    EXPECT_FALSE(polygon->containsPoint({-4, -4}));
    EXPECT_EQ(bounds.getAabb(), Rect(0, 0, 10, 10));
    EXPECT_EQ(bounds.getPolygon(nullptr), nullptr);
}

TEST_F(BoundsTest, HiddenBoxesAreLeftOut) {
    skeleton->setAttachment("001", "");
    SkeletonBounds bounds;
    bounds.update(*skeleton);
    EXPECT_TRUE(bounds.getPolygons().empty());
    EXPECT_FALSE(bounds.containsPoint({0, 0}));
    EXPECT_FALSE(bounds.aabbContainsPoint({0, 0}));
}

TEST_F(BoundsTest, GeometryPlacesRegionsAndMeshesInDrawOrder) {
    SkeletonGeometry geometry;
    geometry.build(*skeleton, AffineTransform::translation(100, 200), Color4F(1, 1, 1, 1));
    // body (normal), glow (additive), skin (normal), hat (normal, with a
    // dark colour): the additive slot and the two-colour tint split the
    // page into four runs; the box draws nothing.
    ASSERT_EQ(geometry.batches().size(), 4u);
    EXPECT_EQ(geometry.batches()[0].vertexCount, 4);
    EXPECT_FALSE(geometry.batches()[0].twoColor);
    EXPECT_EQ(geometry.batches()[1].blend, BlendMode::Additive);
    EXPECT_EQ(geometry.batches()[2].vertexCount, 3);
    EXPECT_EQ(geometry.batches()[2].indexCount, 3);
    const SkeletonGeometry::Batch& hat = geometry.batches()[3];
    EXPECT_EQ(hat.vertexCount, 4);
    // Indices count from the batch's firstVertex, not from the start of the array: hat begins at
    // vertex 4 + 4 + 3 = 11, yet its fourth index is 2.
    EXPECT_EQ(geometry.indices()[hat.firstIndex + 3], 2);
    EXPECT_TRUE(hat.twoColor);
    EXPECT_NEAR(hat.dark.r, 0x10 / 255.f, 1e-6);
    EXPECT_NEAR(hat.dark.b, 0x30 / 255.f, 1e-6);

    // body: the 20 x 10 packed part of a 24 x 12 picture, 10 along upper
    // (which points up from (10, 0)); bottom-left corner first.
    const Vertex* v = geometry.vertices().data();
    // Without the (100, 200) shift the picture's centre is (10, 10). Its packed part starts 11
    // left of and 4 below that centre in the picture's own axes; the quarter turn makes that 11
    // down and 4 right, (14, -1), hence (114, 199).
    const float corners[8] = {114, 199, 104, 199, 104, 219, 114, 219};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, corners[2 * i], 1e-4) << i;
        EXPECT_NEAR(v[i].y, corners[2 * i + 1], 1e-4) << i;
    }
    // Half-transparent glow is premultiplied.
    const Vertex& glow = geometry.vertices()[4];
    EXPECT_EQ(glow.color, Color4B(128, 128, 128, 128));
    // Mesh vertex 1 sits between root and lower.
    EXPECT_NEAR(geometry.vertices()[9].x, 105, 1e-4);
    EXPECT_NEAR(geometry.vertices()[9].y, 210, 1e-4);

    // A fully transparent slot yields no vertices, so glow becomes the first batch. The second
    // build replaces the earlier output instead of adding to it.
    skeleton->findSlot("body")->color.a = 0;
    geometry.build(*skeleton, AffineTransform(), Color4F(1, 0.5f, 1, 0.5f));
    EXPECT_EQ(geometry.batches()[0].blend, BlendMode::Additive);
    // Alpha is 0.5 * 0.5 = 0.25, or 64 of 255; the tint halves green once more to 0.125, or 32.
    EXPECT_EQ(geometry.vertices()[0].color, Color4B(64, 32, 64, 64));
}

TEST(BlendFuncTest, SlotBlendModesMapToPremultipliedFactors) {
    EXPECT_EQ(blendFuncFor(BlendMode::Normal), BlendFunc::premultiplied());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(blendFuncFor(BlendMode::Additive), (BlendFunc{1, 1}));
    EXPECT_EQ(blendFuncFor(BlendMode::Multiply), (BlendFunc{0x0306, 0x0303}));
    EXPECT_EQ(blendFuncFor(BlendMode::Screen), (BlendFunc{1, 0x0301}));
}

// Slot "a" shows a 20 x 20 picture over (0, 0)..(20, 20), clipped by the
// polygon of slot "clip" up to its end slot "a"; slot "c" after it is not.
std::string clippedSkeleton(const std::string& polygon) {
    // The vertex count comes from the commas: n points have 2n - 1 of them, so a square's 7 give 7
    // / 2 + 1 = 4 in whole-number division. The text must therefore be plain x, y pairs with no
    // trailing comma.
    return R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"}],
        "slots": [{"name": "clip", "bone": "root", "attachment": "mask"}, {"name": "a", "bone": "root", "attachment": "r"},
                  {"name": "c", "bone": "root", "attachment": "r"}],
        "skins": [{"name": "default", "attachments": {
            "clip": {"mask": {"type": "clipping", "end": "a", "vertexCount": )" + std::to_string(std::count(polygon.begin(), polygon.end(), ',') / 2 + 1) +
           R"(, "vertices": [)" + polygon + R"(]}},
            "a": {"r": {"x": 10, "y": 10, "width": 20, "height": 20}},
            "c": {"r": {"x": 10, "y": 10, "width": 20, "height": 20}}}}]})";
}

// Adds up signed triangle areas over the index range from..to, counted from the batch's first
// index in steps of three. The sign is dropped only from the total, so triangles wound opposite
// ways would cancel and show as a shortfall.
float area(const std::vector<Vertex>& v, const std::vector<uint16_t>& idx, const SkeletonGeometry::Batch& b, int from, int to) {
    float sum = 0;
    for (int i = b.firstIndex + from; i < b.firstIndex + to; i += 3) {
        const Vertex& p = v[b.firstVertex + idx[i]];
        const Vertex& q = v[b.firstVertex + idx[i + 1]];
        const Vertex& r = v[b.firstVertex + idx[i + 2]];
        sum += ((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) / 2;
    }
    return std::fabs(sum);
}

TEST(ClippingTest, SlotsUpToTheEndSlotAreCutToThePolygon) {
    auto atlas = Atlas::parse("p.png\nsize: 64,64\nr\n  xy: 0, 0\n  size: 20, 20\n", "", "clip.atlas");
    ASSERT_TRUE(atlas);
    struct Case {
        const char* name;
        std::string polygon;
        float clippedArea;
    };
    const Case cases[] = {
        {"square", "0, 0, 10, 0, 10, 10, 0, 10", 100},
        {"square, clockwise", "0, 10, 10, 10, 10, 0, 0, 0", 100},
        {"concave L", "0, 0, 10, 0, 10, 5, 5, 5, 5, 10, 0, 10", 75},
        {"bigger than the picture", "-5, -5, 30, -5, 30, 30, -5, 30", 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kiln_test::LogCapture log;
        auto data = SkeletonJson::readText(clippedSkeleton(c.polygon), "clip.json", atlas);
        ASSERT_TRUE(data) << log.joined();
        Skeleton skeleton(data);
        SkeletonGeometry geometry;
        geometry.build(skeleton, AffineTransform::identity(), Color4F(1, 1, 1, 1));
        ASSERT_EQ(geometry.batches().size(), 1u);
        const auto& v = geometry.vertices();
        const auto& idx = geometry.indices();
        const SkeletonGeometry::Batch& b = geometry.batches()[0];
        // The last 4 vertices and 6 indices are slot c's, whole.
        const int clippedIndices = b.indexCount - 6;
        EXPECT_NEAR(area(v, idx, b, 0, clippedIndices), c.clippedArea, 1e-3);
        EXPECT_NEAR(area(v, idx, b, clippedIndices, b.indexCount), 400, 1e-3);
        // Texture coordinates follow the cut: u, v run 0..20/64 over the picture.
        for (int i = 0; i < b.vertexCount - 4; ++i) {
            EXPECT_NEAR(v[i].u, v[i].x / 64, 1e-5) << i;
            // Here v runs against y: the picture's top at y = 20 has v = 0, its bottom at y = 0
            // has 20 / 64.
            EXPECT_NEAR(v[i].v, (20 - v[i].y) / 64, 1e-5) << i;
            EXPECT_GE(v[i].x, -1e-4);
            EXPECT_LE(v[i].x, 20 + 1e-4);
        }
    }
}

}  // namespace
