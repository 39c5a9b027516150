#pragma once
// The stateless description of a skeleton as loaded from a file: bones,
// slots, skins with their attachments, events and animations. One
// SkeletonData is shared by every Skeleton made from the same file.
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
    // Regions referenced by attachments live in this atlas (may be null).
    std::shared_ptr<const Atlas> atlas;

    const BoneData* findBone(const std::string& boneName) const;
    int findBoneIndex(const std::string& boneName) const;
    const SlotData* findSlot(const std::string& slotName) const;
    int findSlotIndex(const std::string& slotName) const;
    const Skin* findSkin(const std::string& skinName) const;
    const EventData* findEvent(const std::string& eventName) const;
    const Animation* findAnimation(const std::string& animationName) const;

    // Name lookups are hashed; the reader records each name as it adds the
    // element. Elements added without a record are still found (by a scan).
    void indexBone(const BoneData& bone) { boneIndex_.emplace(bone.name, bone.index); }
    void indexSlot(const SlotData& slot) { slotIndex_.emplace(slot.name, slot.index); }
    void indexSkin(int i) { skinIndex_.emplace(skins[i]->getName(), i); }
    void indexEvent(int i) { eventIndex_.emplace(events[i]->name, i); }
    void indexAnimation(int i) { animationIndex_.emplace(animations[i]->name, i); }

private:
    using NameIndex = std::unordered_map<std::string, int>;
    NameIndex boneIndex_, slotIndex_, skinIndex_, eventIndex_, animationIndex_;
};

}  // namespace kiln
