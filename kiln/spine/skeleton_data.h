#pragma once
// The stateless description of a skeleton as loaded from a file: bones,
// slots, skins with their attachments, events and animations. One
// SkeletonData is shared by every Skeleton made from the same file.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/spine/animation.h"
#include "kiln/spine/attachment.h"

namespace kiln {

class Atlas;

// Which parts of the parent's transform a bone takes on.
enum class TransformMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };
enum class BlendMode { Normal, Additive, Multiply, Screen };

struct BoneData {
    int index = 0;
    std::string name;
    const BoneData* parent = nullptr;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    TransformMode transformMode = TransformMode::Normal;
};

struct SlotData {
    int index = 0;
    std::string name;
    const BoneData* bone = nullptr;
    Color4F color;
    bool hasDarkColor = false;
    Color4F darkColor{0, 0, 0, 1};
    std::string attachmentName;  // shown in the set-up pose; "" for none
    BlendMode blendMode = BlendMode::Normal;
};

// Constraints, applied by "order" (then as the file lists them) as each one's
// bones come up in the update order (see SkeletonData::updateOrder).
struct ConstraintData {
    std::string name;
    int order = 0;
    std::vector<const BoneData*> bones;  // the bones it poses
};

// Turns one bone, or a parent and its child, so that the end of the last
// reaches the target bone.
struct IkConstraintData : ConstraintData {
    const BoneData* target = nullptr;
    float mix = 1;
    float softness = 0;     // two bones: distance before full reach where they start to slow
    int bendDirection = 1;  // two bones: +1 the child bends counter-clockwise, -1 clockwise
    bool compress = false;  // one bone: shrink to the target
    bool stretch = false;   // grow to reach the target
    bool uniform = false;   // scale y with x when compressing or stretching
};

// Moves the bones' rotation, position, scale and shear towards the
// target's (plus offsets), in world or local values, absolutely or added.
struct TransformConstraintData : ConstraintData {
    const BoneData* target = nullptr;
    float rotateMix = 1, translateMix = 1, scaleMix = 1, shearMix = 1;
    float offsetRotation = 0, offsetX = 0, offsetY = 0, offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    bool local = false, relative = false;
};

enum class PositionMode { Fixed, Percent };
enum class SpacingMode { Length, Fixed, Percent };
enum class RotateMode { Tangent, Chain, ChainScale };

// Places the bones along the path attachment the target slot shows.
struct PathConstraintData : ConstraintData {
    const SlotData* target = nullptr;
    PositionMode positionMode = PositionMode::Percent;
    SpacingMode spacingMode = SpacingMode::Length;
    RotateMode rotateMode = RotateMode::Tangent;
    float offsetRotation = 0;
    float position = 0, spacing = 0;
    float rotateMix = 1, translateMix = 1;
};

// One step of posing: a bone's world transform from its local pose, or a
// constraint.
struct UpdateStep {
    enum class Kind : uint8_t { Bone, Ik, Transform, Path };
    Kind kind;
    int index;  // into bones or the constraint list of that kind
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// Attachments by (slot index, attachment name).
class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& getName() const { return name_; }

    void setAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;
    const std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>>& attachments() const { return attachments_; }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::unique_ptr<Attachment>> attachments_;
};

class SkeletonData {
public:
    std::string name;     // the file it came from
    std::string version;  // "skeleton"."spine"
    std::string hash;
    float x = 0, y = 0, width = 0, height = 0, fps = 30;

    std::vector<std::unique_ptr<BoneData>> bones;  // parents before children
    std::vector<std::unique_ptr<SlotData>> slots;  // set-up draw order
    std::vector<std::unique_ptr<Skin>> skins;
    const Skin* defaultSkin = nullptr;
    std::vector<std::unique_ptr<EventData>> events;
    std::vector<std::unique_ptr<Animation>> animations;
    std::vector<std::unique_ptr<IkConstraintData>> ikConstraints;
    std::vector<std::unique_ptr<TransformConstraintData>> transformConstraints;
    std::vector<std::unique_ptr<PathConstraintData>> pathConstraints;
    // Bones parent first, each constraint once every bone it reads is posed;
    // the bones below a constrained bone come again after the constraint.
    std::vector<UpdateStep> updateOrder;
    // Regions referenced by attachments live in this atlas (may be null).
    std::shared_ptr<const Atlas> atlas;

    const BoneData* findBone(const std::string& boneName) const;
    int findBoneIndex(const std::string& boneName) const;
    const SlotData* findSlot(const std::string& slotName) const;
    int findSlotIndex(const std::string& slotName) const;
    const Skin* findSkin(const std::string& skinName) const;
    const EventData* findEvent(const std::string& eventName) const;
    const Animation* findAnimation(const std::string& animationName) const;
    int findIkConstraintIndex(const std::string& constraintName) const;
    int findTransformConstraintIndex(const std::string& constraintName) const;
    int findPathConstraintIndex(const std::string& constraintName) const;
    // Works updateOrder out from the bones and constraints; false (with
    // `problem` set) when it would be longer than the limit.
    bool buildUpdateOrder(std::string& problem);

    // Name lookups are hashed; the reader records each name as it adds the
    // element. Elements added without a record are still found (by a scan).
    void indexBone(const BoneData& bone) { boneIndex_.emplace(bone.name, bone.index); }
    void indexSlot(const SlotData& slot) { slotIndex_.emplace(slot.name, slot.index); }
    void indexSkin(int i) { skinIndex_.emplace(skins[i]->getName(), i); }
    void indexEvent(int i) { eventIndex_.emplace(events[i]->name, i); }
    void indexAnimation(int i) { animationIndex_.emplace(animations[i]->name, i); }
    void indexConstraints();

private:
    using NameIndex = std::unordered_map<std::string, int>;
    NameIndex boneIndex_, slotIndex_, skinIndex_, eventIndex_, animationIndex_;
    NameIndex ikIndex_, transformIndex_, pathIndex_;
};

}  // namespace kiln
