/*
 * Creates skeleton animations and answers questions about them through plain node pointers,
 * casting back to the skeleton type only inside these functions.
 */
#include "Windows/WindowSkeletons.h"

#include "kiln/spine/skeleton_animation.h"

kiln::Node* createWindowSkeleton(const std::string& json, const std::string& atlas, float scale,
                                 const std::string& animation, bool loop, const std::string& next) {
    kiln::SkeletonAnimation* ani = kiln::SkeletonAnimation::createWithJsonFile(json, atlas, scale);
    if (!ani) return nullptr;
    ani->setAnimation(0, animation, loop);
    // Queued on track 0 behind the first animation; a second setAnimation here would replace it at
    // once.
    if (!next.empty()) ani->addAnimation(0, next, true);
    return ani;
}

std::string windowSkeletonAnimation(kiln::Node* node, int track) {
    // The cast gives null for a null node as well as for another node type, so both end in the
    // empty name.
    auto* ani = dynamic_cast<kiln::SkeletonAnimation*>(node);
    kiln::TrackEntry* entry = ani ? ani->getCurrent(track) : nullptr;
    return entry ? entry->getAnimationName() : std::string();
}

bool windowSkeletonLoops(kiln::Node* node, int track) {
    auto* ani = dynamic_cast<kiln::SkeletonAnimation*>(node);
    kiln::TrackEntry* entry = ani ? ani->getCurrent(track) : nullptr;
    return entry && entry->getLoop();
}
