#include "kiln/spine/skeleton_data.h"

#include "kiln/spine/atlas.h"

namespace kiln {

void Skin::setAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    attachments_[{slotIndex, name}] = std::move(attachment);
}

const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : it->second.get();
}

const BoneData* SkeletonData::findBone(const std::string& boneName) const {
    int i = findBoneIndex(boneName);
    return i < 0 ? nullptr : bones[i].get();
}

int SkeletonData::findBoneIndex(const std::string& boneName) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i]->name == boneName) return static_cast<int>(i);
    return -1;
}

const SlotData* SkeletonData::findSlot(const std::string& slotName) const {
    int i = findSlotIndex(slotName);
    return i < 0 ? nullptr : slots[i].get();
}

int SkeletonData::findSlotIndex(const std::string& slotName) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i]->name == slotName) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::findSkin(const std::string& skinName) const {
    for (auto& s : skins)
        if (s->getName() == skinName) return s.get();
    return nullptr;
}

const EventData* SkeletonData::findEvent(const std::string& eventName) const {
    for (auto& e : events)
        if (e->name == eventName) return e.get();
    return nullptr;
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    for (auto& a : animations)
        if (a->name == animationName) return a.get();
    return nullptr;
}

}  // namespace kiln
