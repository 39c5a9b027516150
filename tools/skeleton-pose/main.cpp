// skeleton-pose SKELETON.json ATLAS ANIMATION T1 [T2 ...]
//
// Prints the world transform of every bone, in skeleton order, with the
// animation set on track 0 (looping) over the set-up pose and applied at each
// time: one line "t bone worldX worldY worldRotation worldScaleX worldScaleY"
// (rotation in degrees counter-clockwise). Reads no textures, so it runs
// without a display; used to compare our playback with other exports.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/spine/animation_state.h"
#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_json.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: skeleton-pose SKELETON.json ATLAS ANIMATION T1 [T2 ...]\n");
    return 2;
}

bool parseTime(const char* text, float& out) {
    errno = 0;
    char* end = nullptr;
    double v = std::strtod(text, &end);
    if (errno != 0 || end == text || *end != '\0' || v < 0) return false;
    out = static_cast<float>(v);
    return true;
}

// Four decimals, without a "-0.0000" for values that only round to zero.
double shown(float v) { return std::fabs(v) < 0.00005f ? 0.0 : v; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) return usage();
    std::vector<float> times;
    for (int i = 4; i < argc; ++i) {
        float t;
        if (!parseTime(argv[i], t)) {
            std::fprintf(stderr, "skeleton-pose: '%s' is not a time in seconds\n", argv[i]);
            return 2;
        }
        times.push_back(t);
    }
    kiln::FileUtils::instance().addSearchPath("");

    auto atlas = kiln::Atlas::loadFromFile(argv[2]);
    if (!atlas) return 1;
    auto data = kiln::SkeletonJson::readFile(argv[1], atlas);
    if (!data) return 1;
    const kiln::Animation* animation = data->findAnimation(argv[3]);
    if (!animation) {
        std::fprintf(stderr, "skeleton-pose: %s has no animation '%s'\n", argv[1], argv[3]);
        return 1;
    }

    kiln::Skeleton skeleton(data);
    for (float t : times) {
        kiln::AnimationState state(data);
        skeleton.setToSetupPose();
        state.setAnimation(0, animation, true);
        state.update(t);
        state.apply(skeleton);
        skeleton.updateWorldTransform();
        for (auto& bone : skeleton.getBones()) {
            std::printf("%g %s %.4f %.4f %.4f %.4f %.4f\n", t, bone->getName().c_str(), shown(bone->getWorldX()),
                        shown(bone->getWorldY()), shown(bone->getWorldRotationX()), shown(bone->getWorldScaleX()),
                        shown(bone->getWorldScaleY()));
        }
    }
    return 0;
}
