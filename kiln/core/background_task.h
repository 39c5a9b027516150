#pragma once
// Work that would stall a frame (encoding and writing a photo, say) runs on a
// thread of its own; its outcome comes back on the main thread, from the
// scheduler, never from the worker.
//
// With the stepped clock (headless runs and tests) the outcome arrives exactly
// `frames` frames after the start, waiting for the worker there if it is not
// done, so a run repeats frame for frame. With the real clock it arrives at the
// first frame the work is done, but not before `frames` frames have passed.
//
// The work must touch no Ref, no node and no GL: hand it plain data.
#include <functional>

namespace kiln {

class BackgroundTask {
public:
    // `work` runs on the worker; `done(result)` on the main thread. A game torn
    // down first (the Director reset) still lets the work finish: nothing is
    // left half written.
    static void start(std::function<bool()> work, std::function<void(bool)> done, int frames);
};

}  // namespace kiln
