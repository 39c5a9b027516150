// IK, transform and path constraints on small hand-made skeletons, checked
// against world transforms worked out by hand (the working is beside each
// case).
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kiln/spine/skeleton.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::LogCatcher;
using spine_test::Pose;

namespace {

float radians(float d) { return d * 3.14159265358979f / 180; }

std::string skeletonJson(const std::string& body) { return R"({"skeleton": {"spine": "3.8.99"}, )" + body + "}"; }

// Loads `json`, poses it (with `animation` at `time` when given) and checks `poses`.
void checkPoses(const std::string& json, const std::vector<Pose>& poses, const std::string& when,
                const char* animation = nullptr, float time = 0, float skeletonScaleX = 1) {
    LogCatcher log;
    auto data = SkeletonJson::readText(json, "test.json", nullptr);
    ASSERT_TRUE(data) << when << "\n" << log.joined();
    EXPECT_TRUE(log.lines.empty()) << when << "\n" << log.joined();
    Skeleton skeleton(data);
    skeleton.scaleX = skeletonScaleX;
    if (animation) data->findAnimation(animation)->apply(skeleton, time);
    skeleton.updateWorldTransform();
    // Constraints chain several float steps: a looser match than a plain pose.
    for (const Pose& p : poses) spine_test::expectPose(skeleton, p, when, 1e-3, 2e-3f);
}

// --- IK ---

// upper (length 10) and lower (length 10, at the end of upper), a hand at
// the end of lower, and the target; all under the root.
std::string twoBoneArm(const std::string& root, const std::string& target, const std::string& ik,
                       const std::string& extra = "") {
    return skeletonJson(R"("bones": [{"name": "root")" + root + R"(},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "hand", "parent": "lower", "x": 10},
        {"name": "target", "parent": "root", )" + target + R"(}],
        "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target")" + ik + "}]" + extra);
}

TEST(IkConstraintTest, TwoBonesReachBendSoftenAndStretch) {
    // Softness 2 with the target at full reach (20): the chain eases to
    // 18 + 2 * (1 - (1 - 0.5)^2) = 19.5, bending by acos((19.5^2 - 200) / 200)
    // with upper at minus half of that.
    const float softBend = std::acos((19.5f * 19.5f - 200) / 200) * 180 / 3.14159265f;
    const float h = -softBend / 2;
    struct Case {
        const char* name;
        std::string root, target, ik;
        std::vector<Pose> poses;
        float skeletonScaleX;
    };
    const Case cases[] = {
        // Target at (10, 10): the elbow makes a right angle; bending
        // counter-clockwise puts it at (10, 0), clockwise at (0, 10).
        {"reach, bend positive", "", R"("x": 10, "y": 10)", "",
         {{"upper", 0, 0, 0, 1, 1}, {"lower", 10, 0, 90, 1, 1}, {"hand", 10, 10, 90, 1, 1}}, 1},
        {"reach, bend negative", "", R"("x": 10, "y": 10)", R"(, "bendPositive": false)",
         {{"upper", 0, 0, 90, 1, 1}, {"lower", 0, 10, 0, 1, 1}, {"hand", 10, 10, 0, 1, 1}}, 1},
        {"softened", "", R"("x": 20)", R"(, "softness": 2)",
         {{"upper", 0, 0, h, 1, 1}, {"lower", 10 * std::cos(radians(h)), 10 * std::sin(radians(h)), -h, 1, 1},
          {"hand", 19.5f, 0, -h, 1, 1}}, 1},
        {"out of reach", "", R"("x": 30)", "", {{"upper", 0, 0, 0, 1, 1}, {"lower", 10, 0, 0, 1, 1}, {"hand", 20, 0, 0, 1, 1}}, 1},
        // Stretch: upper's scale x grows to 30 / 20 and lower inherits it.
        {"stretched", "", R"("x": 30)", R"(, "stretch": true)",
         {{"upper", 0, 0, 0, 1.5f, 1}, {"lower", 15, 0, 0, 1.5f, 1}, {"hand", 30, 0, 0, 1.5f, 1}}, 1},
        {"stretched, uniform", "", R"("x": 30)", R"(, "stretch": true, "uniform": true)",
         {{"upper", 0, 0, 0, 1.5f, 1.5f}, {"lower", 15, 0, 0, 1.5f, 1.5f}, {"hand", 30, 0, 0, 1.5f, 1.5f}}, 1},
        // Half mix: upper already points at the elbow's place (no turn), lower
        // turns half of its 90.
        {"half mix", "", R"("x": 10, "y": 10)", R"(, "mix": 0.5)",
         {{"upper", 0, 0, 0, 1, 1}, {"lower", 10, 0, 45, 1, 1}}, 1},
        // The root turned a quarter and scaled 2: the target's local (10, 10)
        // is at (-20, 20); the arm solves as in the first case, in root space.
        {"turned and scaled root", R"(, "rotation": 90, "scaleX": 2, "scaleY": 2)", R"("x": 10, "y": 10)", "",
         {{"upper", 0, 0, 90, 2, 2}, {"lower", 0, 20, 180, 2, 2}, {"hand", -20, 20, 180, 2, 2}}, 1},
        // Mirrored skeleton: the first case, x flipped.
        {"mirrored", "", R"("x": 10, "y": 10)", "",
         {{"upper", 0, 0, 180, 1, 1}, {"lower", -10, 0, 90, 1, 1}, {"hand", -10, 10, 90, 1, 1}}, -1},
    };
    for (const Case& c : cases) checkPoses(twoBoneArm(c.root, c.target, c.ik), c.poses, c.name, nullptr, 0, c.skeletonScaleX);
}

TEST(IkConstraintTest, TheChildsEndLandsOnAnyReachableTarget) {
    // However the chain hangs (the child off the parent's axis, turned or
    // scaled evenly, under a turned root), a target within reach is met
    // by the end of the child, both ways of bending.
    struct Case {
        const char* name;
        std::string root, upper, lower;
        float targetX, targetY;  // in the root's space
    };
    const Case cases[] = {
        {"child off the axis", "", "", R"(, "y": 5)", 5, 12},
        {"turned bones", "", R"(, "rotation": 40)", R"(, "rotation": -70)", -8, 9},
        {"even scale", "", R"(, "scaleX": 1.5, "scaleY": 1.5)", R"(, "scaleX": 0.5, "scaleY": 0.5)", 12, -6},
        {"mirrored parent", "", R"(, "scaleX": -1, "scaleY": -1)", "", 4, -13},
        {"turned, scaled root", R"(, "x": 3, "y": -2, "rotation": 125, "scaleX": 0.8, "scaleY": 0.8)", "", R"(, "y": 2)", 9, 9},
    };
    for (const Case& c : cases)
        for (const char* bend : {"true", "false"}) {
            std::string json = skeletonJson(R"("bones": [{"name": "root")" + c.root + R"(},
                {"name": "upper", "parent": "root", "length": 10)" + c.upper + R"(},
                {"name": "lower", "parent": "upper", "x": 10, "length": 10)" + c.lower + R"(},
                {"name": "hand", "parent": "lower", "x": 10},
                {"name": "target", "parent": "root", "x": )" + std::to_string(c.targetX) + R"(, "y": )" +
                                            std::to_string(c.targetY) + R"(}],
                "ik": [{"name": "arm", "bones": ["upper", "lower"], "target": "target", "bendPositive": )" + bend + "}]");
            auto data = SkeletonJson::readText(json, "test.json", nullptr);
            ASSERT_TRUE(data) << c.name;
            Skeleton skeleton(data);
            skeleton.updateWorldTransform();
            const Bone* hand = skeleton.findBone("hand");
            const Bone* target = skeleton.findBone("target");
            EXPECT_NEAR(hand->getWorldX(), target->getWorldX(), 2e-3) << c.name << " bend " << bend;
            EXPECT_NEAR(hand->getWorldY(), target->getWorldY(), 2e-3) << c.name << " bend " << bend;
        }
}

TEST(IkConstraintTest, OneBoneAimsCompressesAndStretches) {
    auto arm = [](const std::string& target, const std::string& ik) {
        return skeletonJson(R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 10},
            {"name": "target", "parent": "root", )" + target + R"(}],
            "ik": [{"name": "aim", "bones": ["arm"], "target": "target")" + ik + "}]");
    };
    struct Case {
        const char* name;
        std::string target, ik;
        Pose pose;
    };
    const Case cases[] = {
        {"aim", R"("y": 10)", "", {"arm", 0, 0, 90, 1, 1}},
        {"aim back", R"("x": -5, "y": -5)", "", {"arm", 0, 0, -135, 1, 1}},
        {"half mix", R"("y": 10)", R"(, "mix": 0.5)", {"arm", 0, 0, 45, 1, 1}},
        {"stretch", R"("y": 20)", R"(, "stretch": true)", {"arm", 0, 0, 90, 2, 1}},
        {"stretch, uniform", R"("y": 20)", R"(, "stretch": true, "uniform": true)", {"arm", 0, 0, 90, 2, 2}},
        {"no stretch when near", R"("y": 5)", R"(, "stretch": true)", {"arm", 0, 0, 90, 1, 1}},
        {"compress", R"("y": 5)", R"(, "compress": true)", {"arm", 0, 0, 90, 0.5f, 1}},
        {"no compress when far", R"("y": 20)", R"(, "compress": true)", {"arm", 0, 0, 90, 1, 1}},
    };
    for (const Case& c : cases) checkPoses(arm(c.target, c.ik), {c.pose}, c.name);

    // Under a parent turned a quarter: a bone that inherits the turn aims
    // in the parent's frame, one that does not in the skeleton's.
    for (const char* mode : {"normal", "noRotationOrReflection", "onlyTranslation"}) {
        std::string json = skeletonJson(R"("bones": [{"name": "root"}, {"name": "p", "parent": "root", "rotation": 90},
            {"name": "arm", "parent": "p", "length": 10, "transform": ")" + std::string(mode) + R"("},
            {"name": "target", "parent": "root", "x": 10, "y": 10}],
            "ik": [{"name": "aim", "bones": ["arm"], "target": "target"}])");
        checkPoses(json, {{"arm", 0, 0, 45, 1, 1}}, mode);
    }
}

TEST(IkConstraintTest, TimelineKeysMixAndSwitchesBendDirection) {
    const std::string json = twoBoneArm("", R"("x": 10, "y": 10)", "", R"(, "animations": {"reach": {"ik": {"arm": [
        {"mix": 0}, {"time": 1, "mix": 1, "bendPositive": false}]}}})");
    // Halfway: mix 0.5, the bend of the first key.
    checkPoses(json, {{"upper", 0, 0, 0, 1, 1}, {"lower", 10, 0, 45, 1, 1}}, "t=0.5", "reach", 0.5f);
    checkPoses(json, {{"upper", 0, 0, 90, 1, 1}, {"lower", 0, 10, 0, 1, 1}}, "t=1", "reach", 1);
    // Before the animation's keys apply, set-up values: back to full mix.
    auto data = SkeletonJson::readText(json, "test.json", nullptr);
    ASSERT_TRUE(data);
    Skeleton skeleton(data);
    data->findAnimation("reach")->apply(skeleton, 0.5f);
    EXPECT_FLOAT_EQ(skeleton.findIkConstraint("arm")->mix, 0.5f);
    skeleton.setToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.findIkConstraint("arm")->mix, 1);
}

// --- Transform ---

// b follows t: t at (10, 5) turned 30 with scale x 2; b under p, which is
// either the root's twin or turned a quarter.
std::string transformSkeleton(const std::string& p, const std::string& b, const std::string& constraint,
                              const std::string& extra = "") {
    return skeletonJson(R"("bones": [{"name": "root"}, {"name": "p", "parent": "root")" + p + R"(},
        {"name": "b", "parent": "p")" + b + R"(},
        {"name": "t", "parent": "root", "x": 10, "y": 5, "rotation": 30, "scaleX": 2}],
        "transform": [{"name": "follow", "bones": ["b"], "target": "t")" + constraint + "}]" + extra);
}

TEST(TransformConstraintTest, EachModeMovesTheBoneAsItSays) {
    const float c30 = std::cos(radians(30)), s30 = std::sin(radians(30));
    const std::string turned = R"(, "rotation": 90)";
    struct Case {
        const char* name;
        std::string p, b, constraint;
        Pose pose;
    };
    const Case cases[] = {
        {"world, absolute", "", "", "", {"b", 10, 5, 30, 2, 1}},
        // Offsets: x 5 in t's space (10 units along t's x axis), 10 degrees more.
        {"world, absolute, offsets", "", "", R"(, "x": 5, "rotation": 10)", {"b", 10 + 10 * c30, 5 + 10 * s30, 40, 2, 1}},
        {"world, absolute, half mixes", "", "", R"(, "rotateMix": 0.5, "translateMix": 0.5, "scaleMix": 0.5)",
         {"b", 5, 2.5f, 15, 1.5f, 1}},
        {"world, absolute, scale offset", "", "", R"(, "rotateMix": 0, "translateMix": 0, "scaleY": 0.5)",
         {"b", 0, 0, 0, 2, 1.5f}},
        // Relative: t's world transform is added to b's own.
        {"world, relative", "", R"(, "x": 1, "rotation": 5)", R"(, "relative": true)", {"b", 11, 5, 35, 2, 1}},
        // Local: b takes t's local values under its own parent, turned 90.
        {"local, absolute", turned, R"(, "x": 1)", R"(, "local": true)", {"b", -5, 10, 120, 2, 1}},
        {"local, absolute, half mix", turned, "", R"(, "local": true, "rotateMix": 0.5, "translateMix": 0, "scaleMix": 0)",
         {"b", 0, 0, 105, 1, 1}},
        {"local, relative", turned, R"(, "x": 1, "rotation": 10)", R"(, "local": true, "relative": true)",
         {"b", -5, 11, 130, 2, 1}},
    };
    for (const Case& c : cases) checkPoses(transformSkeleton(c.p, c.b, c.constraint), {c.pose}, c.name);
}

TEST(TransformConstraintTest, TimelineKeysTheMixes) {
    const std::string json = transformSkeleton("", "", "", R"(, "animations": {"a": {"transform": {"follow": [
        {"rotateMix": 0, "translateMix": 0}, {"time": 1, "scaleMix": 0}]}}})");
    // At 0.5: rotate and translate mixes 0.5, scale 1 -> 0 gives 0.5, shear 1.
    checkPoses(json, {{"b", 5, 2.5f, 15, 1.5f, 1}}, "t=0.5", "a", 0.5f);
}

// --- Path ---

// Bones b1 and b2 (length 10 each) on the path of slot "track".
std::string pathSkeleton(const std::string& path, const std::string& constraint, const std::string& extra = "") {
    return skeletonJson(R"("bones": [{"name": "root"}, {"name": "b1", "parent": "root", "length": 10},
        {"name": "b2", "parent": "root", "length": 10}],
        "slots": [{"name": "track", "bone": "root", "attachment": "line"}],
        "skins": [{"name": "default", "attachments": {"track": {"line": )" + path + R"(}}}],
        "path": [{"name": "ride", "bones": ["b1", "b2"], "target": "track")" + constraint + "}]" + extra);
}

// From (0, 0) to (30, 0) with handles at 10 and 20: x = 30 t.
const char* kStraight = R"({"type": "path", "vertexCount": 6, "lengths": [30],
    "vertices": [-10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 40, 0]})";
// Also straight, but both handles at 30, so the parameter runs unevenly.
const char* kUneven = R"({"type": "path", "vertexCount": 6, "lengths": [30],
    "vertices": [0, 0, 0, 0, 30, 0, 30, 0, 30, 0, 30, 0]})";
// An arch from (0, 0) up over (10, 7.5) at t = 0.5 down to (20, 0): it
// leaves straight up (90) and lands straight down (-90), level at the top.
// Its set-up length is given as 30, so positions go by parameter.
// Closed: out along the x axis to (30, 0) and straight back; set-up
// lengths 30 and 60.
const char* kClosedLine = R"({"type": "path", "vertexCount": 6, "lengths": [30, 60], "closed": true, "constantSpeed": false,
    "vertices": [10, 0, 0, 0, 10, 0, 20, 0, 30, 0, 20, 0]})";
const char* kArch = R"({"type": "path", "vertexCount": 6, "lengths": [30], "constantSpeed": false,
    "vertices": [0, -10, 0, 0, 0, 10, 20, 10, 20, 0, 20, -10]})";

TEST(PathConstraintTest, StraightAndCurvedPaths) {
    const float chainAngle = std::atan2(7.5f, 10.0f) * 180 / 3.14159265f;
    struct Case {
        const char* name;
        const char* path;
        std::string constraint;
        std::vector<Pose> poses;
    };
    const Case cases[] = {
        // Length spacing: b2 a bone length after b1.
        {"fixed position", kStraight, R"(, "positionMode": "fixed", "position": 5)",
         {{"b1", 5, 0, 0, 1, 1}, {"b2", 15, 0, 0, 1, 1}}},
        {"percent position", kStraight, R"(, "position": 0.5)", {{"b1", 15, 0, 0, 1, 1}, {"b2", 25, 0, 0, 1, 1}}},
        {"fixed spacing", kStraight, R"(, "positionMode": "fixed", "position": 5, "spacingMode": "fixed", "spacing": 8)",
         {{"b1", 5, 0, 0, 1, 1}, {"b2", 13, 0, 0, 1, 1}}},
        {"percent spacing", kStraight, R"(, "spacingMode": "percent", "spacing": 0.25)",
         {{"b1", 0, 0, 0, 1, 1}, {"b2", 7.5f, 0, 0, 1, 1}}},
        {"length spacing plus spacing", kStraight, R"(, "spacing": 2)", {{"b1", 0, 0, 0, 1, 1}, {"b2", 12, 0, 0, 1, 1}}},
        // Past the end an open path runs on straight.
        {"past the end", kStraight, R"(, "positionMode": "fixed", "position": 28)",
         {{"b1", 28, 0, 0, 1, 1}, {"b2", 38, 0, 0, 1, 1}}},
        {"half mixes", kStraight, R"(, "positionMode": "fixed", "position": 10, "translateMix": 0.5, "rotation": 90, "rotateMix": 0.5)",
         {{"b1", 5, 0, 45, 1, 1}, {"b2", 10, 0, 45, 1, 1}}},
        {"constant speed on an uneven straight path", kUneven, R"(, "positionMode": "fixed", "position": 15)",
         {{"b1", 15, 0, 0, 1, 1}, {"b2", 25, 0, 0, 1, 1}}},
        // A closed path wraps: 70 is 10 along again; 45 is half way back.
        {"closed: wraps", kClosedLine, R"(, "positionMode": "fixed", "position": 70, "spacingMode": "fixed", "spacing": -25)",
         {{"b1", 10, 0, 0, 1, 1}, {"b2", 15, 0, 180, 1, 1}}},
        // The arch, by parameter: 15 of 30 is t = 0.5, the top.
        {"arch: top", kArch, R"(, "positionMode": "fixed", "position": 15, "spacingMode": "fixed", "spacing": 15)",
         {{"b1", 10, 7.5f, 0, 1, 1}, {"b2", 20, 0, -90, 1, 1}}},
        {"arch: start", kArch, R"(, "positionMode": "fixed", "position": 0, "spacingMode": "fixed", "spacing": 0)",
         {{"b1", 0, 0, 90, 1, 1}, {"b2", 0, 0, 90, 1, 1}}},
        // Chains point each bone at the next bone's place; chain scale also
        // stretches it there (12.5 for a length of 10).
        {"arch: chain", kArch, R"(, "rotateMode": "chain", "spacingMode": "fixed", "spacing": 15)",
         {{"b1", 0, 0, chainAngle, 1, 1}}},
        {"arch: chain scale", kArch, R"(, "rotateMode": "chainScale", "spacingMode": "fixed", "spacing": 15)",
         {{"b1", 0, 0, chainAngle, 1.25f, 1}}},
    };
    for (const Case& c : cases) checkPoses(pathSkeleton(c.path, c.constraint), c.poses, c.name);
}

TEST(PathConstraintTest, TimelinesKeyPositionSpacingAndMixes) {
    const std::string json = pathSkeleton(kStraight, R"(, "positionMode": "fixed", "spacingMode": "fixed")",
                                          R"(, "animations": {"a": {"path": {"ride": {
        "position": [{"position": 0}, {"time": 1, "position": 20}],
        "spacing": [{"spacing": 4}],
        "mix": [{"rotateMix": 1, "translateMix": 1}, {"time": 1, "translateMix": 0}]}}}})");
    // At 0.5: position 10, spacing 4, translate mix 0.5 from the set-up (0, 0).
    checkPoses(json, {{"b1", 5, 0, 0, 1, 1}, {"b2", 7, 0, 0, 1, 1}}, "t=0.5", "a", 0.5f);
}

// --- Update order and bad input ---

TEST(ConstraintOrderTest, ConstraintsRunInTheirOrderAndBonesBelowFollow) {
    // The IK (order 1) bends the arm; the transform constraint (order 0)
    // puts the target first. Listed the other way round, the order decides.
    const std::string json = skeletonJson(R"("bones": [{"name": "root"},
        {"name": "upper", "parent": "root", "length": 10},
        {"name": "lower", "parent": "upper", "x": 10, "length": 10},
        {"name": "hand", "parent": "lower", "x": 10},
        {"name": "target", "parent": "root"}, {"name": "goal", "parent": "root", "x": 10, "y": 10}],
        "ik": [{"name": "arm", "order": 1, "bones": ["upper", "lower"], "target": "target"}],
        "transform": [{"name": "place", "order": 0, "bones": ["target"], "target": "goal", "rotateMix": 0, "scaleMix": 0, "shearMix": 0}])");
    checkPoses(json, {{"target", 10, 10, 0, 1, 1}, {"lower", 10, 0, 90, 1, 1}, {"hand", 10, 10, 90, 1, 1}}, "ordered");
}

TEST(ConstraintOrderTest, BadConstraintsAreRefusedOrSkippedWithOneLine) {
    const std::string bones = R"("bones": [{"name": "root"}, {"name": "a", "parent": "root", "length": 10},
        {"name": "b", "parent": "a", "x": 10, "length": 10}, {"name": "c", "parent": "root"}])";
    struct Case {
        const char* name;
        std::string body;
        bool loads;
        const char* problem;
    };
    const Case cases[] = {
        {"missing bone", bones + R"(, "ik": [{"name": "k", "bones": ["ghost"], "target": "c"}])", false, "bone 'ghost' not found"},
        {"missing target", bones + R"(, "ik": [{"name": "k", "bones": ["a"], "target": "ghost"}])", false,
         "target bone 'ghost' not found"},
        {"not parent and child", bones + R"(, "ik": [{"name": "k", "bones": ["a", "c"], "target": "b"}])", false,
         "'c' is not a child of 'a'"},
        {"three bones", bones + R"(, "ik": [{"name": "k", "bones": ["root", "a", "b"], "target": "c"}])", false, "more than two"},
        {"twice", bones + R"(, "ik": [{"name": "k", "bones": ["a"], "target": "c"}, {"name": "k", "bones": ["b"], "target": "c"}])",
         false, "appears twice"},
        {"transform missing bone", bones + R"(, "transform": [{"name": "t", "bones": ["ghost"], "target": "c"}])", false,
         "bone 'ghost' not found"},
        {"path missing slot", bones + R"(, "path": [{"name": "p", "bones": ["a"], "target": "ghost"}])", false,
         "target slot 'ghost' not found"},
        {"path on a slot without a path", bones + R"(, "slots": [{"name": "s", "bone": "root"}],
            "path": [{"name": "p", "bones": ["a"], "target": "s"}])", true, "slot 's' has no path"},
        {"timeline for a missing constraint", bones + R"(, "animations": {"x": {"ik": {"ghost": [{"mix": 1}]}}})", false,
         "constraint not found"},
        // A target below the bone it moves (a loop in spirit): posed before
        // the constraint from the old pose, then again after it.
        {"target below its bone", bones + R"(, "ik": [{"name": "k", "bones": ["a"], "target": "b"}],
            "transform": [{"name": "t", "bones": ["b"], "target": "b"}])", true, ""},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        auto data = SkeletonJson::readText(skeletonJson(c.body), "bad.json", nullptr);
        EXPECT_EQ(static_cast<bool>(data), c.loads) << c.name;
        if (*c.problem) {
            ASSERT_EQ(log.lines.size(), 1u) << c.name << "\n" << log.joined();
            EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
        } else {
            EXPECT_TRUE(log.lines.empty()) << log.joined();
        }
        if (!data) continue;
        Skeleton skeleton(data);
        skeleton.updateWorldTransform();
        for (const auto& bone : skeleton.getBones()) EXPECT_TRUE(std::isfinite(bone->getWorldX())) << c.name;
    }
}

}  // namespace
