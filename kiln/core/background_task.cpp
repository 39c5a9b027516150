#include "kiln/core/background_task.h"

#include <atomic>
#include <memory>
#include <string>

#include "kiln/base/work_lane.h"
#include "kiln/core/director.h"
#include "kiln/core/scheduler.h"

namespace kiln {
namespace {

struct TaskState {
    std::atomic<bool> finished{false};
    bool result = false;  // written by the worker before `finished`
    std::function<void(bool)> done;
    int framesLeft = 0;
    WorkLane worker;  // last: its end waits for the work, which writes the fields above
};

}  // namespace

void BackgroundTask::start(std::function<bool()> work, std::function<void(bool)> done, int frames) {
    auto state = std::make_shared<TaskState>();
    state->done = std::move(done);
    state->framesLeft = frames > 0 ? frames : 1;
    TaskState* raw = state.get();
    state->worker.post([raw, work = std::move(work)] {
        raw->result = work();
        raw->finished.store(true, std::memory_order_release);
    });

    Scheduler& scheduler = Director::instance().getScheduler();
    scheduler.scheduleUpdate(
        [state](float) {
            Director& director = Director::instance();
            if (--state->framesLeft > 0) return;
            if (!state->finished.load(std::memory_order_acquire) && !director.isSteppedClock()) return;
            state->worker.waitIdle();  // at once when finished; the stepped clock waits here
            std::shared_ptr<TaskState> keep = state;  // the entry goes with unscheduling
            director.getScheduler().unscheduleUpdate(keep.get());
            std::function<void(bool)> done = std::move(keep->done);
            if (done) done(keep->result);
        },
        raw, 0, false);
}

}  // namespace kiln
