#pragma once
// Plays animations on numbered tracks. Each track has a current entry and a
// queue of entries that follow it; higher tracks are applied over lower ones.
// update(dt) moves time on and tells listeners what happened (start, end,
// complete at the end of every pass, keyed events); apply() poses a skeleton
// for the current times. Switching animations is instant: properties keyed by
// the animation that stopped, and not by the new one, go back to set-up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kiln/spine/animation.h"

namespace kiln {

class Skeleton;
class SkeletonData;

class TrackEntry {
public:
    const Animation* getAnimation() const { return animation_; }
    const std::string& getAnimationName() const { return animation_->name; }
    int getTrackIndex() const { return trackIndex_; }
    bool getLoop() const { return loop_; }
    void setLoop(bool loop) { loop_ = loop; }
    // Multiplies the state's time scale for this entry alone.
    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    // Seconds (scaled) since the entry started playing.
    float getTrackTime() const { return static_cast<float>(trackTime_); }
    // Where in the animation the entry is: wraps for loops, holds at the end otherwise.
    float getAnimationTime() const;
    // Seconds left before an entry added to an empty track starts.
    float getDelay() const { return static_cast<float>(delay_); }
    // True once a non-looping entry reached its end, or a looping one finished a pass.
    bool isComplete() const;
    // The entry queued to follow this one, or null.
    TrackEntry* getNext() const { return next_.get(); }

private:
    friend class AnimationState;
    const Animation* animation_ = nullptr;
    int trackIndex_ = 0;
    bool loop_ = false;
    float timeScale_ = 1;
    double trackTime_ = 0;
    double firedUpTo_ = -1;  // track time up to which events and completes went out; < 0 none yet
    double delay_ = 0;       // on an empty track: time before starting
    double startAt_ = 0;     // queued: the previous entry's track time at which this one starts
    std::shared_ptr<TrackEntry> next_;
};

class AnimationState {
public:
    using EntryListener = std::function<void(TrackEntry*)>;
    using EventListener = std::function<void(TrackEntry*, const SkeletonEvent&)>;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data = nullptr);
    ~AnimationState();
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces whatever plays on the track. Null (logged) for an unknown name.
    TrackEntry* setAnimation(int trackIndex, const std::string& name, bool loop);
    TrackEntry* setAnimation(int trackIndex, const Animation* animation, bool loop);
    // Queues after the last entry of the track. `delay` > 0: seconds after
    // that entry started; <= 0: at the end of its current pass (for a loop) or
    // of the animation, moved earlier by -delay. On an empty track the entry
    // starts at once (after `delay` when positive).
    TrackEntry* addAnimation(int trackIndex, const std::string& name, bool loop, float delay);
    TrackEntry* addAnimation(int trackIndex, const Animation* animation, bool loop, float delay);
    // Stops the track (end listener); the pose stays as it was.
    void clearTrack(int trackIndex);
    void clearTracks();
    TrackEntry* getCurrent(int trackIndex) const;
    int getTrackCount() const { return static_cast<int>(tracks_.size()); }

    float getTimeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    void update(float dt);
    void apply(Skeleton& skeleton);

    // Listeners see the entry concerned; it stays valid until the next update.
    void setStartListener(EntryListener l) { onStart_ = std::move(l); }
    void setEndListener(EntryListener l) { onEnd_ = std::move(l); }
    void setCompleteListener(EntryListener l) { onComplete_ = std::move(l); }
    void setEventListener(EventListener l) { onEvent_ = std::move(l); }

private:
    enum class Note { Start, End, Complete, Event };
    struct Pending {
        Note note;
        std::shared_ptr<TrackEntry> entry;
        const SkeletonEvent* event;
    };
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::vector<const Animation*> toReset;  // stopped animations whose properties go back to set-up
    };

    Track& track(int index);
    std::shared_ptr<TrackEntry> makeEntry(int trackIndex, const Animation* animation, bool loop);
    void replaceCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry);
    void advance(int trackIndex, double dt);
    void fireUpTo(const std::shared_ptr<TrackEntry>& entry, double trackTime);
    void queue(Note note, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event = nullptr);
    void drain();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    std::vector<Pending> pending_;
    bool draining_ = false;
    std::vector<std::shared_ptr<TrackEntry>> retired_;
    std::vector<const SkeletonEvent*> eventScratch_;
    EntryListener onStart_, onEnd_, onComplete_;
    EventListener onEvent_;
};

}  // namespace kiln
