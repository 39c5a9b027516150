#pragma once
// Workers that decode, encode or write files (pictures decoded ahead, skeletons
// read ahead, the photo encoded, the texture log written) run behind the
// frame's own threads: the main thread and the GL driver's raster threads.
//
// At equal priority, a frame thread woken onto a CPU where a worker runs can
// wait for the scheduler's next tick (4 ms on a 250 Hz kernel) or the one
// after, and a frame waits for its slowest raster thread. A worker at nice 10
// gives the CPU up to a woken frame thread at once, and still gets all the CPU
// that is left over, so a frame that waits for its work is not starved.
#include "kiln/base/base_settings.h"

namespace kiln {

constexpr int kWorkerNice = base_settings::kWorkerNice;

// Lowers the calling thread (only it) to kWorkerNice, or leaves it where it
// is when it runs that far behind already; false where the platform cannot
// (nothing changes then).
bool runBehindFrames();

}  // namespace kiln
