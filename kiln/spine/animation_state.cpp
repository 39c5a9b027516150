/*
 * Time moves in update(), which advances the current entry of each track and hands over to the
 * queued one when its start time is reached. Along the way no listener is called: starts, ends,
 * completes and events go into one pending list, and drain() tells them in order once the tracks
 * have settled. apply() then poses from the times that were left, after undoing stopped animations
 * on the bottom track. Replaced entries move to a retired list that a later update empties, so raw
 * pointers held by listeners outlive the switch.
 */
#include "kiln/spine/animation_state.h"

#include <algorithm>
#include <cmath>

#include "kiln/base/log.h"
#include "kiln/spine/skeleton.h"

namespace kiln {
namespace {

// A huge step over a very short loop would otherwise report thousands of
// passes in one frame; past this many the rest are skipped silently.
constexpr long kMaxPassesPerStep = 1000;

// Missing data and an unknown name both end in a warning and null, which the pointer overloads
// answer with null without touching the track.
const Animation* findNamed(const std::shared_ptr<const SkeletonData>& data, const std::string& name) {
    const Animation* animation = data ? data->findAnimation(name) : nullptr;
    if (!animation)
        logWarning("Skeleton %s: no animation '%s'", data ? data->name.c_str() : "(none)", name.c_str());
    return animation;
}

}  // namespace

// A zero-length loop is pinned to 0 because fmod by zero gives NaN. With duration 2 and track time
// 5, a loop is at 1 and a one-shot at 2.
float TrackEntry::getAnimationTime() const {
    double duration = animation_->duration;
    if (loop_) return duration > 0 ? static_cast<float>(std::fmod(trackTime_, duration)) : 0.0f;
    return static_cast<float>(std::min(trackTime_, duration));
}

// Track time does not wrap, so a loop stays complete after its first pass.
bool TrackEntry::isComplete() const { return trackTime_ >= animation_->duration; }

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() = default;

// Creates missing tracks up to index, which must not be negative. Growing can move the vector, so
// do not hold a Track reference across drain(): a listener may add a track.
AnimationState::Track& AnimationState::track(int index) {
    if (index >= static_cast<int>(tracks_.size())) tracks_.resize(index + 1);
    return tracks_[index];
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int trackIndex, const Animation* animation, bool loop) {
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = animation;
    entry->trackIndex_ = trackIndex;
    entry->loop_ = loop;
    return entry;
}

// Only queues its notes, End before Start, and leaves drain() to the caller. advance() depends on
// this, since a listener running here could change the tracks in the middle of its step.
void AnimationState::replaceCurrent(int trackIndex, std::shared_ptr<TrackEntry> entry) {
    Track& tr = track(trackIndex);
    if (tr.current) {
        queue(Note::End, tr.current);
        // Several switches between two apply() calls add up here, so the properties of each
        // stopped animation are still reset.
        tr.toReset.push_back(tr.current->animation_);
        // Entries queued behind the old one never play; keep them (and the old
        // one) alive until the next update so pointers handed out stay good.
        for (auto e = tr.current; e; e = e->next_) retired_.push_back(e);
        tr.current->next_.reset();
    }
    tr.current = std::move(entry);
    if (tr.current) queue(Note::Start, tr.current);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const std::string& name, bool loop) {
    return setAnimation(trackIndex, findNamed(data_, name), loop);
}

TrackEntry* AnimationState::setAnimation(int trackIndex, const Animation* animation, bool loop) {
    if (!animation || trackIndex < 0) return nullptr;
    auto entry = makeEntry(trackIndex, animation, loop);
    replaceCurrent(trackIndex, entry);
    // Inside a listener this returns at once and the drain already running tells the new notes. If
    // a listener replaces the entry during this call, retired_ keeps it alive, so the pointer
    // returned below is still good.
    drain();
    return entry.get();
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    return addAnimation(trackIndex, findNamed(data_, name), loop, delay);
}

TrackEntry* AnimationState::addAnimation(int trackIndex, const Animation* animation, bool loop, float delay) {
    if (!animation || trackIndex < 0) return nullptr;
    auto entry = makeEntry(trackIndex, animation, loop);
    Track& tr = track(trackIndex);
    if (!tr.current) {
        // The entry becomes current right away and waits in delay_; a negative delay counts as
        // none.
        entry->delay_ = std::max(delay, 0.0f);
        replaceCurrent(trackIndex, entry);
        drain();
        return entry.get();
    }
    TrackEntry* last = tr.current.get();
    while (last->next_) last = last->next_.get();
    if (delay > 0) {
        entry->startAt_ = delay;
    } else {
        // The start is measured on the track time of the last entry. For a loop of 2 seconds at
        // 4.5, base is 2 * (1 + 2) = 6, and a delay of -0.5 gives 5.5. A one-shot already held
        // past its end uses its present time instead, and a zero duration is taken out first
        // because the loop case divides by it.
        double duration = last->animation_->duration, base;
        if (duration <= 0) base = last->trackTime_;
        else if (last->loop_) base = duration * (1 + std::floor(last->trackTime_ / duration));
        else base = std::max(duration, last->trackTime_);
        entry->startAt_ = std::max(0.0, base + delay);
    }
    last->next_ = entry;
    return entry.get();
}

// Unlike replaceCurrent(), this adds nothing to toReset, which is why the pose stays.
void AnimationState::clearTrack(int trackIndex) {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return;
    Track& tr = tracks_[trackIndex];
    if (!tr.current) return;
    queue(Note::End, tr.current);
    for (auto e = tr.current; e; e = e->next_) retired_.push_back(e);
    tr.current->next_.reset();
    tr.current.reset();
    drain();
}

void AnimationState::clearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) clearTrack(i);
}

TrackEntry* AnimationState::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || trackIndex >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[trackIndex].current.get();
}

void AnimationState::update(float dt) {
    // When a listener calls update(), the outer drain() may still be working with retired entries,
    // so they are kept until an update from outside.
    if (!draining_) retired_.clear();
    // Negative steps become zero: tracks never run backwards, and fireUpTo() counts on that.
    double step = std::max(0.0, static_cast<double>(dt) * timeScale_);
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) advance(i, step);
    drain();
}

void AnimationState::advance(int trackIndex, double dt) {
    std::shared_ptr<TrackEntry> entry = tracks_[trackIndex].current;
    if (!entry) return;
    double d = dt * entry->timeScale_;
    if (entry->delay_ > 0) {
        entry->delay_ -= d;
        if (entry->delay_ > 0) return;
        // The part of the step beyond the delay is played: 0.1 left and a step of 0.25 give 0.15.
        d = -entry->delay_;
        entry->delay_ = 0;
    }
    for (;;) {
        double target = entry->trackTime_ + d;
        std::shared_ptr<TrackEntry> next = entry->next_;
        if (!next || target < next->startAt_) {
            fireUpTo(entry, target);
            entry->trackTime_ = target;
            return;
        }
        // The queued entry takes over part-way through this step: finish the
        // old one at the hand-over time, then give the new one the rest.
        double handOver = std::max(next->startAt_, entry->trackTime_);
        fireUpTo(entry, handOver);
        // The remainder is turned back into unscaled time before the new entry's scale is applied.
        // An old entry at scale 2 that overshoots by 0.5 leaves 0.25, which is 0.125 for a new one
        // at scale 0.5.
        double rest = entry->timeScale_ > 0 ? (target - handOver) / entry->timeScale_ : 0;
        entry->trackTime_ = handOver;
        // Unlinked first, so that replaceCurrent() retires just the old entry and not the queue
        // that goes on playing.
        entry->next_.reset();
        replaceCurrent(trackIndex, next);
        entry = next;
        d = rest * entry->timeScale_;
    }
}

// Queues what lies between firedUpTo_ and trackTime. The first call includes its starting point,
// so keys at time 0 are told even on a zero step; later calls leave theirs out, as it was covered
// before.
void AnimationState::fireUpTo(const std::shared_ptr<TrackEntry>& entry, double trackTime) {
    const double prev = entry->firedUpTo_;
    const bool first = prev < 0;
    if (!first && trackTime <= prev) return;
    const Animation& animation = *entry->animation_;
    const double duration = animation.duration;
    auto fireEvents = [&](double from, bool inclusive, double to) {
        eventScratch_.clear();
        animation.collectEvents(static_cast<float>(from), inclusive, static_cast<float>(to), eventScratch_);
        for (const SkeletonEvent* e : eventScratch_) queue(Note::Event, entry, e);
    };

    if (!entry->loop_ || duration <= 0) {
        double from = first ? 0 : std::min(prev, duration);
        double to = std::min(trackTime, duration);
        if (first || to > from) fireEvents(from, first, to);
        if (entry->loop_) {
            // A loop with nothing in it completes on every step.
            queue(Note::Complete, entry);
        } else if ((first || prev < duration) && trackTime >= duration) {
            // Crossing the end is what counts, so a one-shot held at its last frame does not
            // complete again.
            queue(Note::Complete, entry);
        }
    } else {
        // Pass numbers stay doubles: a very short loop played for long runs
        // past any integer type.
        double pass = first ? 0 : std::floor(prev / duration);
        const double endPass = std::floor(trackTime / duration);
        // With duration 1, going from 0.8 to 2.3 gives the windows 0.8 to 1, 0 to 1 and 0 to 0.3,
        // with a complete after each of the first two.
        double from = first ? 0 : prev - pass * duration;
        bool inclusive = first;
        // The earliest passes are dropped, so the newest ones and the final partial pass are still
        // told.
        if (endPass - pass > kMaxPassesPerStep) pass = endPass - kMaxPassesPerStep;
        for (; pass < endPass; ++pass) {
            fireEvents(from, inclusive, duration);
            queue(Note::Complete, entry);
            from = 0;
            inclusive = true;
        }
        fireEvents(from, inclusive, trackTime - endPass * duration);
    }
    entry->firedUpTo_ = trackTime;
}

void AnimationState::apply(Skeleton& skeleton) {
    for (size_t i = 0; i < tracks_.size(); ++i) {
        Track& tr = tracks_[i];
        // Only the bottom track falls back to set-up: upper tracks lay their
        // keys over whatever lies below them.
        if (i == 0)
            for (const Animation* a : tr.toReset) a->setToSetupPose(skeleton);
        tr.toReset.clear();
        const TrackEntry* entry = tr.current.get();
        // A waiting entry poses nothing yet, though the resets above have already been made.
        if (!entry || entry->delay_ > 0) continue;
        entry->animation_->apply(skeleton, entry->getAnimationTime(), i == 0);
    }
}

void AnimationState::queue(Note note, const std::shared_ptr<TrackEntry>& entry, const SkeletonEvent* event) {
    pending_.push_back({note, entry, event});
}

void AnimationState::drain() {
    if (draining_) return;
    draining_ = true;
    // Listeners may start or stop animations; what they cause is appended and
    // told in turn, after what was already waiting.
    for (size_t k = 0; k < pending_.size(); ++k) {
        // Copied because a listener can append to pending_ and move its storage; the copy also
        // keeps the entry alive during the call.
        Pending p = pending_[k];
        TrackEntry* e = p.entry.get();
        switch (p.note) {
            case Note::Start: if (onStart_) onStart_(e); break;
            case Note::End: if (onEnd_) onEnd_(e); break;
            case Note::Complete: if (onComplete_) onComplete_(e); break;
            case Note::Event: if (onEvent_) onEvent_(e, *p.event); break;
        }
    }
    pending_.clear();
    draining_ = false;
}

}  // namespace kiln
