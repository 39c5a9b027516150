// Peak memory in the browser: the WebAssembly heap, which grows and never
// shrinks, so its size now is its peak.
#include <emscripten/heap.h>

#include "app/frame_stats.h"

namespace brindlebake {

double FrameStats::peakMemoryMb() { return static_cast<double>(emscripten_get_heap_size()) / (1024.0 * 1024.0); }

}  // namespace brindlebake
