// Skeleton JSON with its atlas: read, then posed through its animations at a
// few times, turned into triangles as drawing does (clipping and tint included),
// with the bounding boxes collected as the touch tests do, and once mirrored.
#include <memory>

#include "fuzz_support.h"
#include "kiln/spine/animation_state.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_bounds.h"
#include "kiln/spine/skeleton_data.h"
#include "kiln/spine/skeleton_geometry.h"
#include "kiln/spine/skeleton_json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (fuzz::quietLogs(), true);
    (void)quiet;
    std::string text(reinterpret_cast<const char*>(data), size);
    // The first line that starts with "#atlas" splits an atlas from the skeleton.
    std::string atlasText;
    size_t split = text.find("\n#atlas\n");
    if (split != std::string::npos) {
        atlasText = text.substr(split + 8);
        text.resize(split);
    }
    std::shared_ptr<const kiln::Atlas> atlas =
        atlasText.empty() ? nullptr : kiln::Atlas::parse(atlasText, "", "fuzz.atlas");
    std::shared_ptr<kiln::SkeletonData> skeletonData = kiln::SkeletonJson::readText(text, "fuzz.json", atlas);
    if (!skeletonData) return 0;
    kiln::Skeleton skeleton(skeletonData);
    skeleton.setToSetupPose();
    skeleton.updateWorldTransform();
    kiln::AnimationState state(skeletonData);
    kiln::SkeletonBounds bounds;
    kiln::SkeletonGeometry geometry;
    const kiln::Color4F white(1, 1, 1, 1);
    size_t tried = 0;
    for (const auto& animation : skeletonData->animations) {
        if (++tried > 8) break;
        state.setAnimation(0, animation.get(), true);
        for (float dt : {0.0f, 0.1f, 0.37f, 1.5f}) {
            state.update(dt);
            state.apply(skeleton);
            skeleton.updateWorldTransform();
            geometry.build(skeleton, kiln::AffineTransform::identity(), white);
        }
        bounds.update(skeleton, true);
    }
    skeleton.scaleX = -1;
    skeleton.updateWorldTransform();
    geometry.build(skeleton, kiln::AffineTransform::identity(), white);
    return 0;
}
