/*
 * Runs per-frame updates and keyed timers for targets it knows only by address, plus functions
 * queued from other threads. Each update() first drains that queue, then fires the due entries,
 * then sweeps out removed ones. Unscheduling only marks an entry, so callbacks can schedule and
 * unschedule while the entries are being walked; find() ignores marked ones, which frees their key
 * at once. The tick number keeps an entry from firing in the tick it was added in.
 */
#include "kiln/core/scheduler.h"

#include <algorithm>

#include "kiln/core/action.h"

namespace kiln {

// A target has at most one live per-frame update, so its key is ignored; updates and timers never
// match each other.
Scheduler::Entry* Scheduler::find(const void* target, const std::string& key, bool isUpdate) const {
    for (const auto& e : entries_)
        if (!e->removed && e->target == target && e->isUpdate == isUpdate && (isUpdate || e->key == key))
            return e.get();
    return nullptr;
}

void Scheduler::schedule(Callback callback, const void* target, float interval, int repeat, float delay, bool paused,
                         const std::string& key) {
    Entry* existing = find(target, key, false);
    if (existing && existing == firing_) {
        // Rescheduled from inside its own call: that call is still running on the
        // old entry, so the old one ends here and a new one takes its key.
        existing->removed = true;
        existing = nullptr;
    }
    if (existing) {
        // Rescheduling keeps the entry's place but starts its timing afresh.
        existing->callback = std::move(callback);
        existing->interval = std::max(0.0f, interval);
        existing->repeat = repeat;
        existing->delay = std::max(0.0f, delay);
        existing->elapsed = 0;
        existing->delayDone = existing->delay <= 0;
        existing->addedInTick = tick_;
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->key = key;
    e->callback = std::move(callback);
    e->interval = std::max(0.0f, interval);
    e->repeat = repeat;
    e->delay = std::max(0.0f, delay);
    e->delayDone = e->delay <= 0;
    e->paused = paused || isTargetPaused(target);
    e->addedInTick = tick_;
    entries_.push_back(std::move(e));
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Entry* e = find(target, key, false)) e->removed = true;
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const { return find(target, key, false) != nullptr; }

void Scheduler::scheduleUpdate(Callback callback, const void* target, int priority, bool paused) {
    Entry* existing = find(target, "", true);
    if (existing && existing == firing_) {
        existing->removed = true;  // see schedule(): never replace a call while it runs
        existing = nullptr;
    }
    if (existing) {
        // Only the callback and priority change; the entry keeps its pause state and its tick, so
        // the update does not miss a frame.
        existing->callback = std::move(callback);
        existing->priority = priority;
        return;
    }
    auto e = std::make_unique<Entry>();
    e->target = target;
    e->callback = std::move(callback);
    e->isUpdate = true;
    e->priority = priority;
    e->delayDone = true;
    e->paused = paused || isTargetPaused(target);
    e->addedInTick = tick_;
    entries_.push_back(std::move(e));
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Entry* e = find(target, "", true)) e->removed = true;
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    for (auto& e : entries_)
        if (e->target == target) e->removed = true;
    // The address is forgotten here, since a new object may later be allocated at the same one and
    // would start out paused.
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
}

void Scheduler::unscheduleAll() {
    for (auto& e : entries_) e->removed = true;
    pausedTargets_.clear();
}

void Scheduler::pauseTarget(const void* target) {
    if (!isTargetPaused(target)) pausedTargets_.push_back(target);
    for (auto& e : entries_)
        if (e->target == target) e->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    pausedTargets_.erase(std::remove(pausedTargets_.begin(), pausedTargets_.end(), target), pausedTargets_.end());
    for (auto& e : entries_)
        if (e->target == target) e->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    return std::find(pausedTargets_.begin(), pausedTargets_.end(), target) != pausedTargets_.end();
}

void Scheduler::performInMainThread(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mainThreadMutex_);
    mainThreadQueue_.push_back(std::move(fn));
}

void Scheduler::fire(Entry& e, double dt) {
    if (e.isUpdate) {
        e.callback(static_cast<float>(dt));
        return;
    }
    e.elapsed += dt;
    if (!e.delayDone) {
        if (e.elapsed + kTimeEpsilon < e.delay) return;
        // Time beyond the delay counts towards the first interval. With delay 0.5, interval 1,
        // repeat -1 and a first frame of 1.6, the callback gets 0.5, then 1.1 is left, enough for
        // one more call with 1 below, and 0.1 is carried over.
        e.elapsed -= e.delay;
        e.delayDone = true;
        e.callback(static_cast<float>(e.delay));
        if (e.repeat == 0) { e.removed = true; return; }
        if (e.repeat > 0) --e.repeat;
        if (e.interval <= 0) { e.elapsed = 0; return; }
    }
    if (e.interval <= 0) {
        // Every frame.
        e.callback(static_cast<float>(dt));
        e.elapsed = 0;
        if (e.repeat == 0) e.removed = true;
        else if (e.repeat > 0) --e.repeat;
        return;
    }
    // Catch up on every interval that passed, keeping the overflow for next time.
    while (!e.removed && e.elapsed + kTimeEpsilon >= e.interval) {
        e.elapsed -= e.interval;
        if (e.elapsed < 0) e.elapsed = 0;
        e.callback(e.interval);
        // The repeat count is the number of calls still to follow this one: starting from 2, calls
        // happen at 2, 1 and 0, three in all, and -1 never runs out.
        if (e.repeat == 0) e.removed = true;
        else if (e.repeat > 0) --e.repeat;
    }
}

// Opens the tick before update() does, so entries added in between belong to this tick and first
// count in the next one.
void Scheduler::beginFrame() {
    ++tick_;
    frameBegun_ = true;
}

void Scheduler::update(float rawDt) {
    if (!frameBegun_) ++tick_;
    frameBegun_ = false;
    double dt = static_cast<double>(rawDt) * timeScale_;
    {
        std::vector<std::function<void()>> queue;
        {
            std::lock_guard<std::mutex> lock(mainThreadMutex_);
            // Swapped out so the functions run without the lock: one that calls
            // performInMainThread would otherwise block on the mutex its own thread holds. What it
            // queues runs in the next update.
            queue.swap(mainThreadQueue_);
        }
        for (auto& fn : queue) fn();
    }
    // Per-frame updates first (by priority), then timers in the order they were added.
    std::vector<Entry*> order;
    order.reserve(entries_.size());
    // Plain pointers stay good while entries_ grows, because each entry has its own allocation and
    // nothing is erased until the sweep.
    for (auto& e : entries_) order.push_back(e.get());
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->isUpdate != b->isUpdate) return a->isUpdate;
        return a->isUpdate && a->priority < b->priority;
    });
    ticking_ = true;
    for (Entry* e : order) {
        // Entries added during this tick start counting next tick; removed ones never fire again.
        if (e->removed || e->paused || e->addedInTick == tick_) continue;
        firing_ = e;
        fire(*e, dt);
        firing_ = nullptr;
    }
    ticking_ = false;
    // Callbacks are destroyed after the list is whole again: one may hold the
    // last reference to a node whose destructor unschedules itself here.
    std::vector<std::unique_ptr<Entry>> dead, alive;
    alive.reserve(entries_.size());
    // Moving leaves null pointers behind in entries_, and an unschedule would follow them; hence
    // no callback may be destroyed until after the swap.
    for (auto& e : entries_) (e->removed ? dead : alive).push_back(std::move(e));
    entries_.swap(alive);
    dead.clear();
}

}  // namespace kiln
