/*
 * Checks what SkeletonJson makes of a skeleton file, both when it loads and when it is refused.
 * The good data comes from the arm fixture, while most refusals come from small texts built in the
 * tests and passed to readText with a made-up path. A refused text must give null and exactly one
 * log line, which the case tables match by a fragment of its message. Each case gets a fresh
 * LogCatcher, so lines from one case cannot be counted in another.
 */
#include <gtest/gtest.h>

#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_json.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::fixture;
using spine_test::LogCatcher;

namespace {

TEST(SkeletonJsonTest, ReadsBonesSlotsSkinsEventsAndAnimations) {
    auto data = spine_test::loadArm();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->version, "3.8.99");
    ASSERT_EQ(data->bones.size(), 6u);
    const BoneData& lower = *data->findBone("lower");
    // The parent is a pointer to the bone held by the same data, so identity is compared here and
    // not just the name.
    EXPECT_EQ(lower.parent, data->findBone("upper"));
    EXPECT_FLOAT_EQ(lower.x, 20);
    EXPECT_FLOAT_EQ(lower.rotation, -90);
    EXPECT_FLOAT_EQ(lower.scaleX, 2);
    EXPECT_FLOAT_EQ(lower.scaleY, 1);
    EXPECT_EQ(data->findBone("free")->transformMode, TransformMode::OnlyTranslation);
    EXPECT_EQ(data->findBone("noscale")->transformMode, TransformMode::NoScale);
    EXPECT_EQ(data->findBone("norot")->transformMode, TransformMode::NoRotationOrReflection);

    ASSERT_EQ(data->slots.size(), 5u);
    const SlotData& glow = *data->findSlot("glow");
    EXPECT_EQ(glow.blendMode, BlendMode::Additive);
    // Colour channels are bytes divided by 255: 128 gives about 0.502 here, and hat's dark green
    // of 0x20, which is 32, gives about 0.125.
    EXPECT_NEAR(glow.color.a, 128 / 255.f, 1e-6);
    EXPECT_FALSE(glow.hasDarkColor);
    const SlotData& hat = *data->findSlot("hat");
    EXPECT_TRUE(hat.hasDarkColor);
    EXPECT_NEAR(hat.darkColor.g, 0x20 / 255.f, 1e-6);

    ASSERT_TRUE(data->defaultSkin);
    EXPECT_TRUE(data->findSkin("winter"));
    // A skin finds an attachment by slot index and name together, so the slot name has to be
    // turned into its index first.
    const Attachment* cap = data->defaultSkin->getAttachment(data->findSlotIndex("hat"), "cap");
    ASSERT_TRUE(cap);
    EXPECT_EQ(cap->getName(), "cap");
    // The attachment is called "cap" but its picture is the region "hat", so the region cannot be
    // looked up by the attachment's name alone. The pointer is the atlas's own region.
    EXPECT_EQ(static_cast<const RegionAttachment*>(cap)->region, data->atlas->findRegion("hat"));

    const EventData& sound = *data->findEvent("sound");
    EXPECT_EQ(sound.intValue, 7);
    EXPECT_FLOAT_EQ(sound.floatValue, 0.5f);
    EXPECT_EQ(data->findEvent("effect")->stringValue, "Particles/effect_milk.plist");

    EXPECT_FLOAT_EQ(data->findAnimation("swing")->duration, 1);
    EXPECT_FLOAT_EQ(data->findAnimation("idle")->duration, 2);
    EXPECT_FLOAT_EQ(data->findAnimation("short")->duration, 0.5f);
    // Key values override the event's defaults; the rest come from the event.
    const auto& events = data->findAnimation("swing")->events;
    // The first key brings its own 38. The third shows the default 7 beside its own string "end",
    // so each value is overridden separately and not the whole event at once.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].intValue, 38);
    EXPECT_EQ(events[2].intValue, 7);
    EXPECT_EQ(events[2].stringValue, "end");
    EXPECT_EQ(events[1].stringValue, "Particles/effect_milk.plist");
}

TEST(SkeletonJsonTest, ReadsWeightedMeshesAndBoundingBoxes) {
    auto data = spine_test::loadArm();
    ASSERT_TRUE(data);
    auto mesh = dynamic_cast<const MeshAttachment*>(data->defaultSkin->getAttachment(data->findSlotIndex("skin"), "skin"));
    ASSERT_TRUE(mesh);
    EXPECT_TRUE(mesh->isWeighted());
    EXPECT_EQ(mesh->vertexCount(), 3);
    // A run per vertex: the number of bones, then their indices. This reads as one bone (1), two
    // bones (0 and 2), one bone (2), which makes four influences for three vertices.
    EXPECT_EQ(mesh->bones, (std::vector<int>{1, 1, 2, 0, 2, 1, 2}));
    // Each influence takes three floats, x, y and weight, so four influences need 12.
    EXPECT_EQ(mesh->vertices.size(), 4u * 3);
    // Counted in coordinates, not vertices: three hull vertices times two.
    EXPECT_EQ(mesh->hullLength, 6);
    auto box = dynamic_cast<const BoundingBoxAttachment*>(data->defaultSkin->getAttachment(data->findSlotIndex("001"), "001"));
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->isWeighted());
    EXPECT_EQ(box->vertexCount(), 4);
}

TEST(SkeletonJsonTest, ScaleMultipliesLengthsAndPositions) {
    auto data = spine_test::loadArm(0.5f);
    ASSERT_TRUE(data);
    // Halving turns upper's x of 10 into 5 and its length of 20 into 10, but the rotation of 90
    // stays, since an angle has no length to scale.
    EXPECT_FLOAT_EQ(data->findBone("upper")->x, 5);
    EXPECT_FLOAT_EQ(data->findBone("upper")->length, 10);
    EXPECT_FLOAT_EQ(data->findBone("upper")->rotation, 90);
    // 0 and 3 are the indices of the slots body and 001 in the fixture, so reordering its slots
    // would break these casts.
    auto body = static_cast<const RegionAttachment*>(data->defaultSkin->getAttachment(0, "body"));
    EXPECT_FLOAT_EQ(body->width, 12);
    auto box = static_cast<const BoundingBoxAttachment*>(data->defaultSkin->getAttachment(3, "001"));
    EXPECT_FLOAT_EQ(box->vertices[0], -2.5f);
    // Translation keys scale too: at t = 0.5 the root sits at 10 * 0.5.
    Skeleton skeleton(data);
    // Applying writes the bones' local values, and x is read straight from them, so no world
    // transform has to be updated in between.
    data->findAnimation("swing")->apply(skeleton, 0.5f);
    EXPECT_FLOAT_EQ(skeleton.findBone("root")->x, 5);
}

// Loading with no atlas at all is a supported use and stays silent, unlike an atlas that lacks a
// region, which is logged.
TEST(SkeletonJsonTest, WithoutAnAtlasAttachmentsHaveNoRegions) {
    LogCatcher log;
    auto data = SkeletonJson::readFile(fixture("arm.json"), nullptr);
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.lines.empty()) << log.joined();
    auto body = static_cast<const RegionAttachment*>(data->defaultSkin->getAttachment(0, "body"));
    EXPECT_EQ(body->region, nullptr);
}

// A minimal valid file with `version` and `extra` spliced into the top level.
std::string skeletonText(const std::string& version, const std::string& extra = "") {
    // The extra text follows the closed bones array directly, so it has to start with its own
    // comma. The single bone is called "root", the name that the spliced slots and animations
    // refer to. With "3.8" and no extra the result is {"skeleton": {"spine": "3.8"}, "bones":
    // [{"name": "root"}]}.
    return R"({"skeleton": {"spine": ")" + version + R"("}, "bones": [{"name": "root"}])" + extra + "}";
}

TEST(SkeletonJsonTest, OnlyVersion38IsRead) {
    struct Case {
        std::string text;
        bool accepted;
        const char* problem;
    };
    // "3.8" shows that the patch number may be absent. "3.80.1" begins with the same characters
    // but is another minor version, so a plain prefix comparison would wrongly accept it.
    const Case cases[] = {
        {skeletonText("3.8.99"), true, ""},
        {skeletonText("3.8"), true, ""},
        {skeletonText("3.7.94"), false, "Spine version 3.7.94 is not supported"},
        {skeletonText("4.0.64"), false, "Spine version 4.0.64 is not supported"},
        {skeletonText("3.80.1"), false, "3.80.1"},
        {R"({"bones": [{"name": "root"}]})", false, "no \"skeleton\".\"spine\" version"},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        auto data = SkeletonJson::readText(c.text, "Ani/test.json", nullptr);
        // The pointer converts to bool only explicitly, hence the cast before comparing.
        EXPECT_EQ(static_cast<bool>(data), c.accepted) << c.text;
        if (c.accepted) continue;
        ASSERT_EQ(log.lines.size(), 1u) << log.joined();
        EXPECT_NE(log.lines[0].find("Ani/test.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

TEST(SkeletonJsonTest, BrokenFilesAreRefusedWithOneLineNamingTheProblem) {
    struct Case {
        std::string text;
        const char* problem;
    };
    // Some cases depend on counts. The mesh has three vertices, so index 7 is past the end. Three
    // box vertices need six numbers and get five. The two "l" entries are a repeated JSON key,
    // which has to be noticed instead of letting one silently replace the other.
    const Case cases[] = {
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "root"})", "JSON error"},
        {"", "JSON error"},
        {"[1, 2]", "top level is not an object"},
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": []})", "no bones"},
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "a", "parent": "b"}]})", "parent 'b' not found"},
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "a", "transform": "wobbly"}]})", "unknown transform"},
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "a", "x": "far"}]})", "'x' is not a number"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "nope"}])"), "bone 'nope' not found"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root", "color": "red"}])"), "bad colour"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root", "blend": "overlay"}])"), "unknown blend"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "triangles": [0,1,7], "vertices": [0,0,1,0,1,1]}}}}])"),
         "bad triangle index"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 3, "vertices": [0,0,1,0,1]}}}}])"),
         "vertices"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"m": {"type": "mesh", "uvs": [0,0,1,0,1,1], "triangles": [0,1,2], "vertices": [0,0,1,0,1,1]},
                                  "l": {"type": "linkedmesh", "parent": "m"}, "l": {"width": 4}}}}])"),
         "attachment 'l' of slot 's' appears twice"},
        {skeletonText("3.8.99", R"(, "animations": {"a": {"bones": {"ghost": {"rotate": [{"angle": 1}]}}}})"), "bone 'ghost' not found"},
        {skeletonText("3.8.99", R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"time": 1}, {"time": 0.5}]}}}})"),
         "not in time order"},
        {skeletonText("3.8.99", R"(, "animations": {"a": {"bones": {"root": {"rotate": [{"curve": "wiggly"}]}}}})"), "unknown curve"},
        {skeletonText("3.8.99", R"(, "animations": {"a": {"events": [{"name": "bang"}]}})"), "event 'bang' not found"},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        EXPECT_FALSE(SkeletonJson::readText(c.text, "Ani/broken.json", nullptr)) << c.text;
        // Exactly one line means that loading stops at the first problem and reports it once, with
        // no follow-up errors from callers.
        ASSERT_EQ(log.lines.size(), 1u) << c.text << "\n" << log.joined();
        EXPECT_NE(log.lines[0].find("Ani/broken.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

TEST(SkeletonJsonTest, MissingFileAndMissingRegionsAreLogged) {
    {
        LogCatcher log;
        EXPECT_FALSE(SkeletonJson::readFile(fixture("absent.json"), nullptr));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("absent.json"), std::string::npos);
    }
    {
        // A region the atlas lacks is a warning; the skeleton still loads.
        LogCatcher log;
        // An atlas with one page and the single region "only", so none of the arm's pictures are
        // found. The last argument is the name that the warning quotes.
        auto atlas = Atlas::parse("p.png\nsize: 4,4\nonly\n  xy: 0,0\n  size: 4,4\n", "", "small.atlas");
        auto data = SkeletonJson::readFile(fixture("arm.json"), atlas);
        ASSERT_TRUE(data);
        // No exact count here, because several attachments may lack their region and each may be
        // logged.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_NE(log.lines[0].find("small.atlas has no region 'body'"), std::string::npos) << log.lines[0];
    }
}

// `count` bones, all hanging off the first: each name is checked against all
// earlier ones while loading, so this is where a scan per name shows.
std::string manyBones(int count) {
    // The first bone has no parent and no comma before it, so every later entry can begin with a
    // comma and hang off b0.
    std::string j = R"({"skeleton": {"spine": "3.8.99"}, "bones": [{"name": "b0"})";
    // The longest entry in the 200000-bone case is 36 characters, so 40 per bone avoids regrowing
    // the string.
    j.reserve(static_cast<size_t>(count) * 40);
    for (int i = 1; i < count; ++i) j += ",{\"name\": \"b" + std::to_string(i) + "\", \"parent\": \"b0\"}";
    return j + "]}";
}

TEST(SkeletonJsonTest, FilesPastTheLimitsAreRefusedAtOnceAndFilesAtThemLoad) {
    // Makes the inside of a JSON object with distinct keys: named("e", 2) gives "e0": {},"e1": {}.
    // The numbering keeps the keys unique, so that the limit is what gets tested and not a
    // repeated name.
    auto named = [](const std::string& key, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) out += (i ? ",\"" : "\"") + key + std::to_string(i) + "\": {}";
        return out;
    };
    // Returns a fragment with its leading comma, ready to be the extra part of skeletonText. Each
    // slot names "root", the one bone there.
    auto slots = [](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += std::string(i ? "," : "") + "{\"name\": \"s" + std::to_string(i) + "\", \"bone\": \"root\"}";
        return ", \"slots\": [" + out + "]";
    };
    struct Case {
        std::string text;
        const char* problem;  // "" when the file loads
    };
    // Limits are tried at the exact count and at one more. The message for 200000 bones quotes the
    // full count. A vertexCount of 70000 is refused for its size although only six numbers follow.
    // 1e300 fits a double but not a float. 1e30 does fit a float, but stands where a weighted
    // vertex gives its number of bones, so it must be refused before it is used as a count. The
    // last offset is the largest 32-bit int, far beyond two slots.
    const Case cases[] = {
        {manyBones(SkeletonLimits::kMaxBones), ""},
        {manyBones(SkeletonLimits::kMaxBones + 1), "bones: 10001 is more than the 10000 allowed"},
        {manyBones(200000), "bones: 200000 is more than the 10000 allowed"},
        {skeletonText("3.8.99", slots(SkeletonLimits::kMaxSlots)), ""},
        {skeletonText("3.8.99", slots(SkeletonLimits::kMaxSlots + 1)), "slots: 10001 is more"},
        {skeletonText("3.8.99", ", \"events\": {" + named("e", SkeletonLimits::kMaxEvents + 1) + "}"), "events: 10001 is more"},
        {skeletonText("3.8.99", ", \"animations\": {" + named("a", SkeletonLimits::kMaxAnimations) + "}"), ""},
        {skeletonText("3.8.99", ", \"animations\": {" + named("a", SkeletonLimits::kMaxAnimations + 1) + "}"),
         "animations: 10001 is more"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 70000, "vertices": [0,0,1,0,1,1]}}}}])"),
         "more than 65535 vertices"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 3, "vertices": [1e300,0,1,0,1,1]}}}}])"),
         "out of range"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}], "skins": [{"name": "default",
            "attachments": {"s": {"b": {"type": "boundingbox", "vertexCount": 3, "vertices": [1e30,0,0,1, 1,0,0,1, 1,0,1,1]}}}}])"),
         "bad weighted vertices"},
        {skeletonText("3.8.99", R"(, "slots": [{"name": "s", "bone": "root"}, {"name": "t", "bone": "root"}],
            "animations": {"a": {"drawOrder": [{"offsets": [{"slot": "s", "offset": 2147483647}]}]}})"), "bad offset"},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        auto data = SkeletonJson::readText(c.text, "Ani/huge.json", nullptr);
        // Some of these texts run to megabytes, so a failure message quotes just the start.
        const std::string head = c.text.substr(0, 120);
        // Tests for an empty string by its first character; such a case has to load, and its log
        // is shown only if it does not.
        if (!*c.problem) {
            EXPECT_TRUE(data) << head << "\n" << log.joined();
            continue;
        }
        EXPECT_FALSE(data) << head;
        ASSERT_EQ(log.lines.size(), 1u) << head << "\n" << log.joined();
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

TEST(SkeletonJsonTest, DeeplyNestedFilesEndInOneLineNotAStackOverflow) {
    const int depth = 300000;
    // Parentheses choose the constructor that repeats a character; braces would be taken as a list
    // of characters.
    const std::string open(depth, '['), close(depth, ']');
    struct Case {
        std::string text;
        const char* problem;
    };
    // In the first case the outermost bracket is the bones array itself and its one element is
    // another array, so the refusal is about a bone and not about depth. The rotate keys fail in
    // the same way.
    const Case cases[] = {
        // Well-formed: read without recursion, then refused by what it holds.
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": )" + open + close + "}", "a bone is not an object"},
        {open + close, "top level is not an object"},
        {skeletonText("3.8.99", R"(, "animations": {"a": {"bones": {"root": {"rotate": )" + open + close + "}}}}"),
         "a key is not an object"},
        // Cut off: a parse error at the end.
        {R"({"skeleton": {"spine": "3.8.99"}, "bones": )" + open, "JSON error"},
        {std::string(depth, '{'), "JSON error"},
    };
    for (const Case& c : cases) {
        LogCatcher log;
        // Labelled with the expected problem, since the text itself can be 600000 brackets long.
        EXPECT_FALSE(SkeletonJson::readText(c.text, "Ani/deep.json", nullptr)) << c.problem;
        ASSERT_EQ(log.lines.size(), 1u) << log.joined();
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
    }
}

}  // namespace
