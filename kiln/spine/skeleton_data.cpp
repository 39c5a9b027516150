/*
 * Looks up the parts of loaded skeleton data by name and works out the order in which bones and
 * constraints are posed. The lookups share one routine that gives a position or -1, which the
 * pointer-returning methods turn into an element or null. buildUpdateOrder() needs bones, slots,
 * skins and constraints to be complete beforehand. Both halves use the `index` stored in a bone or
 * slot as its place in the list, so the two must agree.
 */
#include "kiln/spine/skeleton_data.h"

#include <algorithm>

#include "kiln/spine/atlas.h"
#include "kiln/spine/skeleton_json.h"

namespace kiln {

// Takes ownership. An attachment already stored under the same slot and name is destroyed, and
// pointers to it handed out by getAttachment() dangle from then on.
void Skin::setAttachment(int slotIndex, const std::string& name, std::unique_ptr<Attachment> attachment) {
    attachments_[{slotIndex, name}] = std::move(attachment);
}

// Searches this skin alone; falling back to another skin, such as the default one, is up to the
// caller.
const Attachment* Skin::getAttachment(int slotIndex, const std::string& name) const {
    auto it = attachments_.find({slotIndex, name});
    return it == attachments_.end() ? nullptr : it->second.get();
}

namespace {

// The recorded index when every element has one, else the first match by name.
template <typename List, typename NameOf>
int lookUp(const std::unordered_map<std::string, int>& index, const List& list, const std::string& name, NameOf nameOf) {
    // Equal sizes are taken to mean that the index is complete. Since emplace() ignores a repeated
    // name, three bones with two different names give an index of two, and the scan below runs
    // instead; it returns the first match, which is also the one the index would have kept.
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

// Call this once the constraint lists are filled. Each kind has its own index, so an IK and a path
// constraint may share a name. A second call adds new names but does not change positions already
// recorded.
void SkeletonData::indexConstraints() {
    for (size_t i = 0; i < ikConstraints.size(); ++i) ikIndex_.emplace(ikConstraints[i]->name, static_cast<int>(i));
    for (size_t i = 0; i < transformConstraints.size(); ++i)
        transformIndex_.emplace(transformConstraints[i]->name, static_cast<int>(i));
    for (size_t i = 0; i < pathConstraints.size(); ++i) pathIndex_.emplace(pathConstraints[i]->name, static_cast<int>(i));
}

int SkeletonData::findIkConstraintIndex(const std::string& constraintName) const {
    return lookUp(ikIndex_, ikConstraints, constraintName, [](const ConstraintData& c) -> const std::string& { return c.name; });
}

int SkeletonData::findTransformConstraintIndex(const std::string& constraintName) const {
    return lookUp(transformIndex_, transformConstraints, constraintName,
                  [](const ConstraintData& c) -> const std::string& { return c.name; });
}

int SkeletonData::findPathConstraintIndex(const std::string& constraintName) const {
    return lookUp(pathIndex_, pathConstraints, constraintName, [](const ConstraintData& c) -> const std::string& { return c.name; });
}

// Plays the posing through in advance, with posed[i] telling whether bone i is up to date at that
// point. Take bones 0-1-2 in a chain and 3 below 0, with IK 0 posing bone 2 and then IK 1 posing
// bone 1, both aimed at 3. The steps are bones 0, 3, 1, 2, IK 0, IK 1, and bone 2 again because
// its parent has moved.
bool SkeletonData::buildUpdateOrder(std::string& problem) {
    updateOrder.clear();
    const int boneCount = static_cast<int>(bones.size());
    std::vector<std::vector<int>> children(boneCount);
    for (const auto& b : bones)
        if (b->parent) children[b->parent->index].push_back(b->index);
    std::vector<char> posed(boneCount, 0);
    std::vector<int> chain;
    const size_t limit = SkeletonLimits::kMaxUpdateSteps;

    // A bone, after every ancestor not yet posed (no recursion: chains can
    // be as long as the bone limit).
    auto pose = [&](const BoneData* bone) {
        chain.clear();
        // Climbs to the nearest posed ancestor and then emits the chain backwards: starting at
        // bone 2 with nothing posed, it collects 2, 1, 0 and writes the steps 0, 1, 2.
        for (const BoneData* b = bone; b && !posed[b->index]; b = b->parent) chain.push_back(b->index);
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            posed[*it] = 1;
            updateOrder.push_back({UpdateStep::Kind::Bone, *it});
        }
    };
    // After a constraint: what hangs below its bones must be posed again.
    std::vector<int> stack;
    auto unpose = [&](const ConstraintData& c) {
        for (const BoneData* b : c.bones) {
            stack.assign(children[b->index].begin(), children[b->index].end());
            while (!stack.empty()) {
                int i = stack.back();
                stack.pop_back();
                // A bone already marked stale is passed over, and its children are not visited
                // through it.
                if (!posed[i]) continue;
                posed[i] = 0;
                stack.insert(stack.end(), children[i].begin(), children[i].end());
            }
        }
        // The constraint's own bones hold its result. If one of them hangs below another, the walk
        // above has just cleared it; without this line a plain bone step would follow and
        // overwrite what the constraint did.
        for (const BoneData* b : c.bones) posed[b->index] = 1;
    };

    struct Entry {
        const ConstraintData* data;
        UpdateStep::Kind kind;
        int index;
    };
    std::vector<Entry> constraints;
    for (size_t i = 0; i < ikConstraints.size(); ++i)
        constraints.push_back({ikConstraints[i].get(), UpdateStep::Kind::Ik, static_cast<int>(i)});
    for (size_t i = 0; i < transformConstraints.size(); ++i)
        constraints.push_back({transformConstraints[i].get(), UpdateStep::Kind::Transform, static_cast<int>(i)});
    for (size_t i = 0; i < pathConstraints.size(); ++i)
        constraints.push_back({pathConstraints[i].get(), UpdateStep::Kind::Path, static_cast<int>(i)});
    // The sort must be stable: constraints with equal order stay as they were added, IK first,
    // then transform, then path, each kind in list order.
    std::stable_sort(constraints.begin(), constraints.end(),
                     [](const Entry& x, const Entry& y) { return x.data->order < y.data->order; });

    for (const Entry& e : constraints) {
        switch (e.kind) {
            case UpdateStep::Kind::Ik: pose(ikConstraints[e.index]->target); break;
            case UpdateStep::Kind::Transform: pose(transformConstraints[e.index]->target); break;
            case UpdateStep::Kind::Path: {
                const SlotData* slot = pathConstraints[e.index]->target;
                pose(slot->bone);
                // Every path the slot can show may be weighted to other bones.
                for (const auto& skin : skins)
                    for (const auto& entry : skin->attachments()) {
                        if (entry.first.first != slot->index) continue;
                        const Attachment* a = entry.second.get();
                        if (a->getType() != AttachmentType::Path) continue;
                        const auto& bonesList = static_cast<const PathAttachment*>(a)->bones;
                        // The list is made of groups, a count followed by that many bone numbers:
                        // {2, 4, 7, 1, 4} poses 4 and 7, then 4 again, which adds no step. An
                        // empty list leaves the slot's bone as the only one needed.
                        for (size_t k = 0; k < bonesList.size();) {
                            int n = bonesList[k++];
                            for (int j = 0; j < n; ++j) pose(bones[bonesList[k++]].get());
                        }
                    }
                break;
            }
            case UpdateStep::Kind::Bone: break;
        }
        // The constrained bones come before the constraint's own step, so that it starts from
        // their current pose, and unpose() comes after it, since it is this step that makes their
        // descendants stale.
        for (const BoneData* b : e.data->bones) pose(b);
        updateOrder.push_back({e.kind, e.index});
        unpose(*e.data);
        // Each constraint can make a large part of the skeleton be posed again, so the length is
        // checked as the list grows and not just at the end. The test after the loops then reports
        // the problem.
        if (updateOrder.size() > limit) break;
    }
    // Adds the bones no constraint needed and those left stale by the constraints; bones still up
    // to date add nothing.
    for (const auto& b : bones) pose(b.get());
    if (updateOrder.size() > limit) {
        problem = "the bones and constraints make more than " + std::to_string(limit) + " update steps";
        // Cleared so that a failed call does not leave a partial order behind.
        updateOrder.clear();
        return false;
    }
    return true;
}

}  // namespace kiln
