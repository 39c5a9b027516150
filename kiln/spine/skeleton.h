#pragma once
// A posed instance of SkeletonData: bones, slots with their colour and
// attachment, the current draw order and skin. Animations write the local
// pose; updateWorldTransform() turns it into world transforms.
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/color.h"
#include "kiln/spine/bone.h"
#include "kiln/spine/constraint.h"
#include "kiln/spine/skeleton_data.h"

namespace kiln {

class Slot {
public:
    Slot(const SlotData& data, Bone& bone) : data_(&data), bone_(&bone) {}

    const SlotData& getData() const { return *data_; }
    const std::string& getName() const { return data_->name; }
    Bone& getBone() const { return *bone_; }

    Color4F color;
    Color4F darkColor{0, 0, 0, 1};  // the tint black of two-colour tinting (when the slot has one)

    const Attachment* getAttachment() const { return attachment_; }
    // A different attachment drops the deform of the old one.
    void setAttachment(const Attachment* attachment) {
        if (attachment != attachment_) deform.clear();
        attachment_ = attachment;
    }

    // Vertex positions set by deform keys for the attachment shown (see
    // VertexAttachment::deformLength); empty for its set-up positions.
    std::vector<float> deform;

private:
    const SlotData* data_;
    Bone* bone_;
    const Attachment* attachment_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& getData() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& getDataPtr() const { return data_; }

    const std::vector<std::unique_ptr<Bone>>& getBones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& getSlots() const { return slots_; }
    // Slots back to front.
    std::vector<Slot*>& getDrawOrder() { return drawOrder_; }
    const std::vector<Slot*>& getDrawOrder() const { return drawOrder_; }
    Bone* getRootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }

    Bone* findBone(const std::string& name) const;
    Slot* findSlot(const std::string& name) const;
    int findSlotIndex(const std::string& name) const;

    const std::vector<std::unique_ptr<IkConstraint>>& getIkConstraints() const { return ik_; }
    const std::vector<std::unique_ptr<TransformConstraint>>& getTransformConstraints() const { return transform_; }
    const std::vector<std::unique_ptr<PathConstraint>>& getPathConstraints() const { return path_; }
    IkConstraint* findIkConstraint(const std::string& name) const;
    TransformConstraint* findTransformConstraint(const std::string& name) const;
    PathConstraint* findPathConstraint(const std::string& name) const;

    void setToSetupPose() { setBonesToSetupPose(); setSlotsToSetupPose(); }
    // Bones and the constraints' mixes.
    void setBonesToSetupPose();
    // Colours, set-up attachments, no deforms and the set-up draw order.
    void setSlotsToSetupPose();
    // World transforms of every bone, with the constraints, in the data's
    // update order.
    void updateWorldTransform();

    // The current skin, then the default skin. Null when neither has it.
    const Attachment* getAttachment(int slotIndex, const std::string& attachmentName) const;
    const Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const;
    // "" clears the slot. False (logged) when the slot or attachment is unknown.
    bool setAttachment(const std::string& slotName, const std::string& attachmentName);

    const Skin* getSkin() const { return skin_; }
    // Switches skins; slots showing an attachment of the old skin get the new
    // skin's attachment of the same name. "" or unknown: false.
    bool setSkin(const std::string& skinName);
    void setSkin(const Skin* skin);

    // Placement of the skeleton's origin and its scale (negative to mirror).
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    Color4F color;
    void setFlipX(bool flip) { scaleX = flip ? -std::abs(scaleX) : std::abs(scaleX); }
    void setFlipY(bool flip) { scaleY = flip ? -std::abs(scaleY) : std::abs(scaleY); }
    bool getFlipX() const { return scaleX < 0; }
    bool getFlipY() const { return scaleY < 0; }

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::vector<Slot*> drawOrder_;
    std::vector<std::unique_ptr<IkConstraint>> ik_;
    std::vector<std::unique_ptr<TransformConstraint>> transform_;
    std::vector<std::unique_ptr<PathConstraint>> path_;
    const Skin* skin_ = nullptr;
};

}  // namespace kiln
