#pragma once
// A scene-graph node that plays one skeleton: it advances its animation
// state every frame (while running and not paused), poses the skeleton and
// draws the region and mesh attachments through the renderer. The
// skeleton's origin is the node's origin, so bone world positions are in the
// node's own space. Skeleton data and atlases are shared by every node made
// from the same files.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kiln/base/ref.h"
#include "kiln/core/node.h"
#include "kiln/spine/animation_state.h"
#include "kiln/spine/spine_settings.h"
#include "kiln/spine/skeleton.h"
#include "kiln/spine/skeleton_bounds.h"
#include "kiln/spine/skeleton_geometry.h"

namespace kiln {

class Texture2D;

class SkeletonAnimation : public Node {
public:
    // Autoreleased node, or null when the skeleton or atlas cannot be read
    // (one log line names the file and the problem).
    static SkeletonAnimation* createWithJsonFile(const std::string& skeletonJson, const std::string& atlasFile,
                                                 float scale = 1.0f);
    static SkeletonAnimation* createWithData(std::shared_ptr<const SkeletonData> data);
    // Forgets the shared data; nodes already made keep theirs.
    static void purgeDataCache();

    // Reading a skeleton costs a frame up to a millisecond or so, and a screen
    // may show several at once: preloadData reads them (with their atlases) on
    // a worker and keeps them for createWithJsonFile, kPreloadFrames frames
    // later. Files kept or on their way already are skipped; one asked for
    // before its reading is done is read there and then, as without a preload,
    // and so is one the worker could not read (a missing file is named then;
    // a damaged one both by the worker and then).
    struct Files {
        std::string json;
        std::string atlas;
        float scale = 1.0f;
    };
    static constexpr int kPreloadFrames = spine_settings::kPreloadFrames;
    static void preloadData(const std::vector<Files>& files);
    static bool hasData(const std::string& skeletonJson, const std::string& atlasFile, float scale = 1.0f);

    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    ~SkeletonAnimation() override;

    Skeleton& getSkeleton() { return *skeleton_; }
    const Skeleton& getSkeleton() const { return *skeleton_; }
    AnimationState& getState() { return *state_; }
    const SkeletonData& getSkeletonData() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& getSkeletonDataPtr() const { return data_; }

    // --- playing ---
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay = 0);
    TrackEntry* getCurrent(int trackIndex = 0) const { return state_->getCurrent(trackIndex); }
    void clearTrack(int trackIndex = 0) { state_->clearTrack(trackIndex); }
    void clearTracks() { state_->clearTracks(); }
    void setTimeScale(float scale) { state_->setTimeScale(scale); }
    float getTimeScale() const { return state_->getTimeScale(); }
    void setStartListener(AnimationState::EntryListener l) { state_->setStartListener(std::move(l)); }
    void setEndListener(AnimationState::EntryListener l) { state_->setEndListener(std::move(l)); }
    void setCompleteListener(AnimationState::EntryListener l) { state_->setCompleteListener(std::move(l)); }
    void setEventListener(AnimationState::EventListener l) { state_->setEventListener(std::move(l)); }

    // --- pose ---
    void setToSetupPose() { skeleton_->setToSetupPose(); }
    void setBonesToSetupPose() { skeleton_->setBonesToSetupPose(); }
    void setSlotsToSetupPose() { skeleton_->setSlotsToSetupPose(); }
    void updateWorldTransform() { skeleton_->updateWorldTransform(); }
    Bone* findBone(const std::string& name) const { return skeleton_->findBone(name); }
    Slot* findSlot(const std::string& name) const { return skeleton_->findSlot(name); }
    const Attachment* getAttachment(const std::string& slotName, const std::string& attachmentName) const {
        return skeleton_->getAttachment(slotName, attachmentName);
    }
    bool setAttachment(const std::string& slotName, const std::string& attachmentName) {
        return skeleton_->setAttachment(slotName, attachmentName);
    }
    bool setSkin(const std::string& skinName) { return skeleton_->setSkin(skinName); }
    // A bone's world position in this node's space; false when there is no such bone.
    bool getBonePosition(const std::string& boneName, Vec2& out) const;
    // The rectangle around everything drawn, in this node's space.
    Rect getSkeletonBoundingBox();

    // Advances the state by dt (scaled), applies it and updates world transforms.
    void update(float dt) override;
    void draw(Renderer* renderer, const AffineTransform& world) override;

private:
    Texture2D* textureFor(const AtlasPage* page);

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    SkeletonGeometry geometry_;
    std::map<const AtlasPage*, RefPtr<Texture2D>> textures_;
    std::map<const AtlasPage*, bool> missingPages_;
};

}  // namespace kiln
