#pragma once
// A bone of a posed skeleton: its local pose (relative to the parent) and the
// world transform worked out from it. "World" is skeleton space: the
// skeleton's origin, before any node transform; angles are degrees
// counter-clockwise, as the skeleton files store them.
#include <string>
#include <vector>

#include "kiln/base/geometry.h"

namespace kiln {

struct BoneData;
class Skeleton;

class Bone {
public:
    Bone(const BoneData& data, Bone* parent);

    const BoneData& getData() const { return *data_; }
    Bone* getParent() const { return parent_; }
    const std::string& getName() const;

    void setToSetupPose();
    // Needs the parent's world transform to be current.
    void updateWorldTransform(const Skeleton& skeleton);
    // The same from the given local values instead of the bone's own (which
    // stay as they are); constraints pose bones this way.
    void updateWorldTransformWith(const Skeleton& skeleton, float x, float y, float rotation, float scaleX,
                                  float scaleY, float shearX, float shearY);
    // Works the applied values out again from the world transform, after a
    // constraint changed the world transform directly.
    void updateAppliedTransform(const Skeleton& skeleton);
    void ensureApplied(const Skeleton& skeleton) {
        if (!appliedValid) updateAppliedTransform(skeleton);
    }
    // Turns the world transform by `degrees` about the bone's origin.
    void rotateWorld(float degrees);

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // The local values the world transform was last made from (the local
    // pose, or what a constraint made of it).
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    // False once a constraint changed the world transform directly.
    bool appliedValid = true;

    // World transform: a world point is (a*lx + b*ly + worldX, c*lx + d*ly + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    float getWorldX() const { return worldX; }
    float getWorldY() const { return worldY; }
    Vec2 getWorldPosition() const { return {worldX, worldY}; }
    // Direction of the bone's x axis in the world, degrees counter-clockwise.
    float getWorldRotationX() const;
    float getWorldRotationY() const;
    float getWorldScaleX() const;
    float getWorldScaleY() const;
    Vec2 localToWorld(Vec2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    Vec2 worldToLocal(Vec2 world) const;

private:
    const BoneData* data_;
    Bone* parent_;
};

}  // namespace kiln
