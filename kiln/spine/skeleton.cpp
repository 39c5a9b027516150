/*
 * Builds a posed instance from shared skeleton data and keeps its pose, slots and skin in step.
 * The instance vectors are filled in the order of the data's lists, so an index found in the data
 * also picks the matching bone, slot or constraint here. Attachments are looked up through the
 * current skin and then the default one, by set-up, by name and after a skin change alike. Changes
 * to the local pose reach the world transforms only when updateWorldTransform() runs again.
 */
#include "kiln/spine/skeleton.h"

#include "kiln/base/log.h"

namespace kiln {

// Order matters: bones come first because slots bind to them, and constraints come last because
// they receive this skeleton. Null data is replaced by an empty SkeletonData, so data_ can be
// dereferenced everywhere else.
Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    if (!data_) data_ = std::make_shared<SkeletonData>();
    bones_.reserve(data_->bones.size());
    for (auto& bd : data_->bones) {
        // The parent must already be built, so the data has to list each parent before its
        // children: a bone at index 3 may name parent 0 to 2.
        Bone* parent = bd->parent ? bones_[bd->parent->index].get() : nullptr;
        bones_.push_back(std::make_unique<Bone>(*bd, parent));
    }
    slots_.reserve(data_->slots.size());
    for (auto& sd : data_->slots) slots_.push_back(std::make_unique<Slot>(*sd, *bones_[sd->bone->index]));
    for (auto& c : data_->ikConstraints) ik_.push_back(std::make_unique<IkConstraint>(*c, *this));
    for (auto& c : data_->transformConstraints) transform_.push_back(std::make_unique<TransformConstraint>(*c, *this));
    for (auto& c : data_->pathConstraints) path_.push_back(std::make_unique<PathConstraint>(*c, *this));
    skin_ = nullptr;
    setToSetupPose();
    updateWorldTransform();
}

Bone* Skeleton::findBone(const std::string& name) const {
    int i = data_->findBoneIndex(name);
    return i < 0 ? nullptr : bones_[i].get();
}

Slot* Skeleton::findSlot(const std::string& name) const {
    int i = findSlotIndex(name);
    return i < 0 ? nullptr : slots_[i].get();
}

int Skeleton::findSlotIndex(const std::string& name) const { return data_->findSlotIndex(name); }

IkConstraint* Skeleton::findIkConstraint(const std::string& name) const {
    int i = data_->findIkConstraintIndex(name);
    return i < 0 ? nullptr : ik_[i].get();
}

TransformConstraint* Skeleton::findTransformConstraint(const std::string& name) const {
    int i = data_->findTransformConstraintIndex(name);
    return i < 0 ? nullptr : transform_[i].get();
}

PathConstraint* Skeleton::findPathConstraint(const std::string& name) const {
    int i = data_->findPathConstraintIndex(name);
    return i < 0 ? nullptr : path_[i].get();
}

// Constraints are reset together with the bones because animations key their values too.
void Skeleton::setBonesToSetupPose() {
    for (auto& b : bones_) b->setToSetupPose();
    for (auto& c : ik_) c->setToSetupPose();
    for (auto& c : transform_) c->setToSetupPose();
    for (auto& c : path_) c->setToSetupPose();
}

void Skeleton::setSlotsToSetupPose() {
    // The set-up draw order is the order of slots_, whatever order was in use before.
    drawOrder_.clear();
    for (auto& s : slots_) drawOrder_.push_back(s.get());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = *slots_[i];
        const SlotData& sd = slot.getData();
        slot.color = sd.color;
        slot.darkColor = sd.darkColor;
        // Cleared here because setAttachment() drops the deform only when the attachment changes,
        // and a slot may already show its set-up one.
        slot.deform.clear();
        slot.setAttachment(sd.attachmentName.empty() ? nullptr : getAttachment(static_cast<int>(i), sd.attachmentName));
    }
}

void Skeleton::updateWorldTransform() {
    const std::vector<UpdateStep>& order = data_->updateOrder;
    // This fallback applies no constraints, even if the data has some.
    if (order.empty()) {
        // Data put together by hand, without an update order: parents come first.
        for (auto& b : bones_) b->updateWorldTransform(*this);
        return;
    }
    // Each step reads world transforms left by earlier ones, so the steps must run exactly in the
    // listed order.
    for (const UpdateStep& step : order) {
        switch (step.kind) {
            case UpdateStep::Kind::Bone: bones_[step.index]->updateWorldTransform(*this); break;
            case UpdateStep::Kind::Ik: ik_[step.index]->apply(*this); break;
            case UpdateStep::Kind::Transform: transform_[step.index]->apply(*this); break;
            case UpdateStep::Kind::Path: path_[step.index]->apply(*this); break;
        }
    }
}

const Attachment* Skeleton::getAttachment(int slotIndex, const std::string& attachmentName) const {
    // The negative index check lets the overload by slot name pass on a failed lookup unchecked.
    if (slotIndex < 0 || attachmentName.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->getAttachment(slotIndex, attachmentName)) return a;
    if (data_->defaultSkin) return data_->defaultSkin->getAttachment(slotIndex, attachmentName);
    return nullptr;
}

const Attachment* Skeleton::getAttachment(const std::string& slotName, const std::string& attachmentName) const {
    return getAttachment(findSlotIndex(slotName), attachmentName);
}

bool Skeleton::setAttachment(const std::string& slotName, const std::string& attachmentName) {
    int index = findSlotIndex(slotName);
    if (index < 0) {
        logWarning("Skeleton %s: no slot '%s'", data_->name.c_str(), slotName.c_str());
        return false;
    }
    if (attachmentName.empty()) {
        slots_[index]->setAttachment(nullptr);
        return true;
    }
    // Looked up before the slot is touched, so on failure it keeps what it shows.
    const Attachment* a = getAttachment(index, attachmentName);
    if (!a) {
        logWarning("Skeleton %s: slot '%s' has no attachment '%s'", data_->name.c_str(), slotName.c_str(),
                   attachmentName.c_str());
        return false;
    }
    slots_[index]->setAttachment(a);
    return true;
}

bool Skeleton::setSkin(const std::string& skinName) {
    const Skin* skin = data_->findSkin(skinName);
    if (!skin) {
        logWarning("Skeleton %s: no skin '%s'", data_->name.c_str(), skinName.c_str());
        return false;
    }
    setSkin(skin);
    return true;
}

// Null only clears the skin: slots keep what they show. The pointer is stored without ownership,
// so the skin must outlive its use here.
void Skeleton::setSkin(const Skin* skin) {
    if (skin == skin_) return;
    if (skin) {
        if (skin_) {
            // Slots that show an attachment of the old skin take the new
            // skin's attachment of the same name.
            for (size_t i = 0; i < slots_.size(); ++i) {
                const Attachment* shown = slots_[i]->getAttachment();
                // Compares pointers, not just names, so an attachment that came from the default
                // skin stays. If the old skin's "hat" is shown and the new skin has no "hat", the
                // old one stays as well.
                if (!shown || skin_->getAttachment(static_cast<int>(i), shown->getName()) != shown) continue;
                if (const Attachment* a = skin->getAttachment(static_cast<int>(i), shown->getName()))
                    slots_[i]->setAttachment(a);
            }
        } else {
            // With no previous skin, slots go by their set-up name, not by what they show: a slot
            // set up with "axe" but showing "sword" switches to the new skin's "axe" if there is
            // one.
            for (size_t i = 0; i < slots_.size(); ++i) {
                const std::string& name = slots_[i]->getData().attachmentName;
                if (name.empty()) continue;
                if (const Attachment* a = skin->getAttachment(static_cast<int>(i), name)) slots_[i]->setAttachment(a);
            }
        }
    }
    // Assigned last, since the loop above still needs the old skin.
    skin_ = skin;
}

}  // namespace kiln
