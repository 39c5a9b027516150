#pragma once
// The desktop program's tunables in one place, each with why it is what it is.
// What was measured behind them is in docs/threads.md.
#include <cstddef>

namespace brindlebake::app_settings {

// Blocks at least this big are mapped on their own by glibc's allocator
// (M_MMAP_THRESHOLD) instead of coming from the heap. Decoded pictures,
// canvases and read-backs are hundreds of kilobytes to megabytes, made and
// freed at every screen; from the heap, freed ones stay resident, mapped they
// go back to the system when freed. Fixing the threshold also stops glibc's
// sliding one from creeping up past them after the first large free.
constexpr int kMmapThresholdBytes = 2 * 1024 * 1024;

// Frames a screen is left to play before --screenshots takes its picture:
// entrances (fades, pops) have mostly settled by then, and the quickest
// screens (the autoplay's) are still showing.
constexpr int kShotSettleFrames = 45;

}  // namespace brindlebake::app_settings
