#pragma once
// Per-frame and interval callbacks keyed by (target, key). Safe to add or
// remove entries from inside a callback: changes made during a tick take effect
// for the next tick, and a removed entry never fires again, even later in the
// same tick.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kiln {

class Scheduler {
public:
    using Callback = std::function<void(float)>;

    // `repeat` extra calls after the first (-1 = forever); `interval` 0 = every frame.
    void schedule(Callback callback, const void* target, float interval, int repeat, float delay, bool paused,
                  const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame updates run before interval timers, lower priority first.
    void scheduleUpdate(Callback callback, const void* target, int priority, bool paused);
    void unscheduleUpdate(const void* target);

    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // Runs `fn` on the main thread at the start of the next tick. Callable from any thread.
    void performInMainThread(std::function<void()> fn);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Marks the start of a frame (the Director calls it before input), so that
    // anything scheduled during the frame starts counting in the next one.
    void beginFrame();
    void update(float dt);

private:
    struct Entry {
        const void* target = nullptr;
        std::string key;
        Callback callback;
        bool isUpdate = false;
        int priority = 0;
        float interval = 0;
        int repeat = -1;   // extra calls left; -1 forever
        float delay = 0;
        double elapsed = 0;
        bool delayDone = false;
        bool paused = false;
        bool removed = false;
        uint64_t addedInTick = 0;
    };
    Entry* find(const void* target, const std::string& key, bool isUpdate) const;
    void fire(Entry& e, double dt);

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<const void*> pausedTargets_;
    uint64_t tick_ = 0;
    bool ticking_ = false;
    Entry* firing_ = nullptr;  // the entry whose callback is running
    bool frameBegun_ = false;
    float timeScale_ = 1.0f;
    std::mutex mainThreadMutex_;
    std::vector<std::function<void()>> mainThreadQueue_;
};

}  // namespace kiln
