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

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;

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
