#pragma once
// The base module's tunables in one place, each with why it is what it is.

namespace kiln::base_settings {

// The nice level workers run at (thread_priority.h): high enough that a woken
// frame thread (the main thread, the GL driver's raster threads) takes the CPU
// from a worker at once instead of waiting for the scheduler's next tick, low
// enough that a worker still gets every bit of CPU the frames leave, so a
// frame that waits for its work is not starved.
constexpr int kWorkerNice = 10;

}  // namespace kiln::base_settings
