#pragma once
// Skeleton animations for the frame's windows, behind a plain-node interface.
// kiln/spine's own event record shares its name with the touch event of
// kiln/events, so the skeleton headers are kept out of the window sources.
#include <string>

namespace kiln {
class Node;
}

// A skeleton from `json` and `atlas` at `scale`, playing `animation` on track 0
// (looping or once) and then, if given, `next` looping. Autoreleased; null
// when the files cannot be read (the engine logs which and why).
kiln::Node* createWindowSkeleton(const std::string& json, const std::string& atlas, float scale,
                                 const std::string& animation, bool loop, const std::string& next = "");

// The animation playing on `track` of a node made above ("" when none, or
// when the node is not a skeleton).
std::string windowSkeletonAnimation(kiln::Node* node, int track = 0);
// Whether that track loops.
bool windowSkeletonLoops(kiln::Node* node, int track = 0);
