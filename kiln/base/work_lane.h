#pragma once
// Work kept out of the frames: pictures decoded ahead, skeletons read ahead,
// files written, a photo encoded. A lane runs its jobs one at a time, in the
// order posted, never on the frame.
//
// On the desktop each lane has a worker thread of its own (started with its
// first job, at nice 10 behind the frame's threads). In the browser a page
// served without cross-origin isolation has no threads: every lane's jobs run
// on the main thread between frames, a slice at a time (runWorkSlice), and a
// wait for a lane runs its jobs there and then. work_lane.cpp and
// work_lane_web.cpp are the two.
//
// Jobs touch no Ref, no node and no GL, and take their own locks; a caller
// holds none of a job's locks while it posts to or waits for a lane.
#include <functional>
#include <memory>

namespace kiln {

class WorkLane {
public:
    WorkLane();
    // Runs every job still waiting, then stops.
    ~WorkLane();
    WorkLane(const WorkLane&) = delete;
    WorkLane& operator=(const WorkLane&) = delete;

    void post(std::function<void()> job);
    // Returns once every job posted before the call has run.
    void waitIdle();
    // No job waiting or running.
    bool idle() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};

// Between two frames: runs waiting jobs of every lane, in turn, on the calling
// (main) thread until `budgetMs` have passed, and always at least one when any
// waits. True when jobs are still waiting. Does nothing where lanes have
// threads of their own.
bool runWorkSlice(double budgetMs);

// Whether lanes run on threads of their own.
bool workLanesHaveThreads();

}  // namespace kiln
