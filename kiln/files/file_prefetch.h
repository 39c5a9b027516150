#pragma once
// Brings the files under a folder (the game's assets) into the system's file
// cache, on a thread of its own behind the frame's threads. On a machine that
// has just started, or whose cache has let them go, a screen that opens its
// layout, skeleton or particle file would otherwise wait for the disk in the
// frame that builds it: 20-90 ms a frame were measured so.
//
// Nothing is read into the game: the system is only asked to read ahead
// (posix_fadvise), at most kPrefetchBytes in all. A no-op where that is not
// available.
#include <cstdint>
#include <string>

namespace kiln {

constexpr std::uintmax_t kPrefetchBytes = 256u << 20;

void prefetchFolder(const std::string& dir);

}  // namespace kiln
