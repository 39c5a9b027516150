// Every skeleton the game ships (Resources/Ani/*.json with the .atlas of the
// same name) loads through kiln without a warning, has something to play, and
// poses to finite numbers all through each of its animations. A re-export
// with a missing region, a new format version or a bad key shows up here
// rather than as an empty spot on a game screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/render/image.h"
#include "kiln/spine/animation_state.h"
#include "kiln/spine/skeleton.h"
#include "kiln/shipped_resources.h"
#include "spine_test_support.h"

using namespace kiln;
using spine_test::LogCatcher;

namespace {

namespace fs = std::filesystem;

// "Ani/<name>.json" and its atlas from the source tree's Resources.
class ShippedSkeletons : public kiln_test::ShippedResourcesTest {
protected:
    // "Ani/<stem>" for every skeleton file, sorted so failures read the same each run.
    std::vector<std::string> skeletonStems() const {
        std::vector<std::string> stems;
        for (const auto& entry : fs::directory_iterator(resources_ / "Ani"))
            if (entry.path().extension() == ".json") stems.push_back("Ani/" + entry.path().stem().string());
        std::sort(stems.begin(), stems.end());
        return stems;
    }
};

bool finitePose(const Skeleton& skeleton, std::string& bad) {
    for (const auto& bone : skeleton.getBones()) {
        const float values[] = {bone->a, bone->b, bone->c, bone->d, bone->worldX, bone->worldY};
        for (float v : values)
            if (!std::isfinite(v)) {
                bad = bone->getName();
                return false;
            }
    }
    return true;
}

TEST_F(ShippedSkeletons, EveryFileLoadsCleanlyWithItsAtlasAndPages) {
    const std::vector<std::string> stems = skeletonStems();
    ASSERT_FALSE(stems.empty()) << "no skeletons under " << resources_ / "Ani";
    for (const std::string& stem : stems) {
        SCOPED_TRACE(stem);
        LogCatcher log;
        auto atlas = Atlas::loadFromFile(stem + ".atlas");
        ASSERT_TRUE(atlas) << log.joined();
        auto data = SkeletonJson::readFile(stem + ".json", atlas);
        ASSERT_TRUE(data) << log.joined();
        EXPECT_TRUE(log.lines.empty()) << log.joined();
        EXPECT_FALSE(data->animations.empty());
        EXPECT_TRUE(data->defaultSkin);

        // Each page picture is there, decodes, and is as big as the atlas says;
        // every region lies on its page.
        for (const auto& page : atlas->pages()) {
            RefPtr<Image> image(Image::createWithFile(page->imagePath));
            ASSERT_TRUE(image) << page->imagePath << "\n" << log.joined();
            EXPECT_EQ(image->getWidth(), page->width) << page->imagePath;
            EXPECT_EQ(image->getHeight(), page->height) << page->imagePath;
        }
        for (const auto& region : atlas->regions()) {
            EXPECT_GE(region->u, 0) << region->name;
            EXPECT_GE(region->v, 0) << region->name;
            EXPECT_LE(region->u2, 1) << region->name;
            EXPECT_LE(region->v2, 1) << region->name;
        }
    }
}

TEST_F(ShippedSkeletons, EveryAnimationPosesToFiniteNumbersWithoutLogLines) {
    for (const std::string& stem : skeletonStems()) {
        auto atlas = Atlas::loadFromFile(stem + ".atlas");
        auto data = SkeletonJson::readFile(stem + ".json", atlas);
        ASSERT_TRUE(data) << stem;
        Skeleton skeleton(data);
        LogCatcher log;
        for (const auto& animation : data->animations) {
            SCOPED_TRACE(stem + " " + animation->name);
            const float d = animation->duration;
            for (float t : {0.0f, d * 0.3f, d * 0.5f, d * 0.99f, d, d * 1.5f}) {
                AnimationState state(data);
                skeleton.setToSetupPose();
                ASSERT_TRUE(state.setAnimation(0, animation.get(), false));
                state.update(t);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
                std::string bad;
                EXPECT_TRUE(finitePose(skeleton, bad)) << "bone " << bad << " at t=" << t;
            }
        }
        EXPECT_TRUE(log.lines.empty()) << log.joined();
    }
}

}  // namespace
