#pragma once
// The posed side of the three constraint kinds: their current values (which
// animations key) and the solving. Each apply() expects the world transforms
// of every bone it reads to be current; SkeletonData::updateOrder sees to it.
#include <vector>

#include "kiln/spine/skeleton_data.h"

namespace kiln {

class Bone;
class Skeleton;
class Slot;

class IkConstraint {
public:
    IkConstraint(const IkConstraintData& data, Skeleton& skeleton);
    const IkConstraintData& getData() const { return *data_; }
    void setToSetupPose();
    void apply(const Skeleton& skeleton);

    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false;

    // Turns `bone` towards (targetX, targetY) in skeleton space.
    static void solveOne(const Skeleton& skeleton, Bone& bone, float targetX, float targetY, bool compress,
                         bool stretch, bool uniform, float mix);
    // Bends `parent` and its child `child` so the child's end reaches the
    // target; a stretch scales the parent's x (and y with `uniform`).
    static void solveTwo(const Skeleton& skeleton, Bone& parent, Bone& child, float targetX, float targetY,
                         int bendDirection, bool stretch, bool uniform, float softness, float mix);

private:
    const IkConstraintData* data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

class TransformConstraint {
public:
    TransformConstraint(const TransformConstraintData& data, Skeleton& skeleton);
    const TransformConstraintData& getData() const { return *data_; }
    void setToSetupPose();
    void apply(const Skeleton& skeleton);

    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;

private:
    void applyWorld(const Skeleton& skeleton, bool relative);
    void applyLocal(const Skeleton& skeleton, bool relative);

    const TransformConstraintData* data_;
    std::vector<Bone*> bones_;
    Bone* target_;
};

class PathConstraint {
public:
    PathConstraint(const PathConstraintData& data, Skeleton& skeleton);
    const PathConstraintData& getData() const { return *data_; }
    void setToSetupPose();
    void apply(const Skeleton& skeleton);

    float position = 0, spacing = 0, rotateMix = 1, translateMix = 1;

private:
    const PathConstraintData* data_;
    std::vector<Bone*> bones_;
    Slot* target_;
    // Scratch kept between frames.
    std::vector<float> world_, curveLengths_, distances_, points_;
};

}  // namespace kiln
