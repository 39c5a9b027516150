#include "kiln/base/work_lane.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "kiln/base/thread_priority.h"

namespace kiln {

struct WorkLane::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool running = false;
    bool stopping = false;
    std::thread thread;

    void run() {
        runBehindFrames();
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            wake.wait(lock, [this] { return stopping || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, and nothing left
            std::function<void()> job = std::move(jobs.front());
            jobs.pop_front();
            running = true;
            lock.unlock();
            job();
            job = nullptr;  // what it holds goes before the lane says it is idle
            lock.lock();
            running = false;
            if (jobs.empty()) idle.notify_all();
        }
    }
};

WorkLane::WorkLane() : state_(std::make_shared<State>()) {}

WorkLane::~WorkLane() {
    {
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_one();
    if (state_->thread.joinable()) state_->thread.join();
}

void WorkLane::post(std::function<void()> job) {
    State& s = *state_;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.jobs.push_back(std::move(job));
        if (!s.thread.joinable()) s.thread = std::thread([&s] { s.run(); });
    }
    s.wake.notify_one();
}

void WorkLane::waitIdle() {
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->idle.wait(lock, [this] { return state_->jobs.empty() && !state_->running; });
}

bool WorkLane::idle() const {
    std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->jobs.empty() && !state_->running;
}

bool runWorkSlice(double) { return false; }

bool workLanesHaveThreads() { return true; }

}  // namespace kiln
