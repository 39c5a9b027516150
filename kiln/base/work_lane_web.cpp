// The browser's lanes: no threads. Jobs wait in their lane and run on the main
// thread, between frames (runWorkSlice) or when their lane is waited for.
#include "kiln/base/work_lane.h"

#include <chrono>
#include <deque>
#include <vector>

namespace kiln {

struct WorkLane::State {
    std::deque<std::function<void()>> jobs;
    bool running = false;
    bool listed = false;  // in busyLanes()

    // One job, if any waits; false when none did.
    bool runOne() {
        if (jobs.empty()) return false;
        std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        running = true;
        job();
        running = false;
        return true;
    }
};

namespace {

// Lanes with jobs waiting, in the order they first had one; a lane is in it once.
std::vector<std::shared_ptr<WorkLane::State>>& busyLanes() {
    static std::vector<std::shared_ptr<WorkLane::State>> lanes;
    return lanes;
}

void unlist(std::vector<std::shared_ptr<WorkLane::State>>& lanes, size_t i) {
    lanes[i]->listed = false;
    lanes.erase(lanes.begin() + static_cast<long>(i));
}

}  // namespace

WorkLane::WorkLane() : state_(std::make_shared<State>()) {}

WorkLane::~WorkLane() {
    while (state_->runOne()) {
    }
}

void WorkLane::post(std::function<void()> job) {
    if (!state_->listed) {
        state_->listed = true;
        busyLanes().push_back(state_);
    }
    state_->jobs.push_back(std::move(job));
}

void WorkLane::waitIdle() {
    // Called from inside one of this lane's own jobs, the rest of the lane runs here.
    while (state_->runOne()) {
    }
}

bool WorkLane::idle() const { return state_->jobs.empty() && !state_->running; }

bool runWorkSlice(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::microseconds(static_cast<long long>(budgetMs * 1000.0));
    std::vector<std::shared_ptr<WorkLane::State>>& lanes = busyLanes();
    size_t next = 0;
    bool first = true;
    while (!lanes.empty() && (first || Clock::now() < end)) {
        first = false;
        if (next >= lanes.size()) next = 0;
        std::shared_ptr<WorkLane::State> lane = lanes[next];
        lane->runOne();
        // A lane that ran dry (here or by a wait) leaves the list; a job may
        // have posted to another lane, which is then at the end.
        if (lane->jobs.empty()) unlist(lanes, next);
        else ++next;
    }
    // Lanes emptied by waits since the last slice.
    for (size_t i = 0; i < lanes.size();) {
        if (lanes[i]->jobs.empty()) unlist(lanes, i);
        else ++i;
    }
    return !lanes.empty();
}

bool workLanesHaveThreads() { return false; }

}  // namespace kiln
