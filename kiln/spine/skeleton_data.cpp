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

namespace {

// The recorded index when every element has one, else the first match by name.
template <typename List, typename NameOf>
int lookUp(const std::unordered_map<std::string, int>& index, const List& list, const std::string& name, NameOf nameOf) {
    if (index.size() == list.size()) {
        auto it = index.find(name);
        return it == index.end() ? -1 : it->second;
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (nameOf(*list[i]) == name) return static_cast<int>(i);
    return -1;
}

}  // namespace

const BoneData* SkeletonData::findBone(const std::string& boneName) const {
    int i = findBoneIndex(boneName);
    return i < 0 ? nullptr : bones[i].get();
}

int SkeletonData::findBoneIndex(const std::string& boneName) const {
    return lookUp(boneIndex_, bones, boneName, [](const BoneData& b) -> const std::string& { return b.name; });
}

const SlotData* SkeletonData::findSlot(const std::string& slotName) const {
    int i = findSlotIndex(slotName);
    return i < 0 ? nullptr : slots[i].get();
}

int SkeletonData::findSlotIndex(const std::string& slotName) const {
    return lookUp(slotIndex_, slots, slotName, [](const SlotData& s) -> const std::string& { return s.name; });
}

const Skin* SkeletonData::findSkin(const std::string& skinName) const {
    int i = lookUp(skinIndex_, skins, skinName, [](const Skin& s) -> const std::string& { return s.getName(); });
    return i < 0 ? nullptr : skins[i].get();
}

const EventData* SkeletonData::findEvent(const std::string& eventName) const {
    int i = lookUp(eventIndex_, events, eventName, [](const EventData& e) -> const std::string& { return e.name; });
    return i < 0 ? nullptr : events[i].get();
}

const Animation* SkeletonData::findAnimation(const std::string& animationName) const {
    int i = lookUp(animationIndex_, animations, animationName,
                   [](const Animation& a) -> const std::string& { return a.name; });
    return i < 0 ? nullptr : animations[i].get();
}

}  // namespace kiln
