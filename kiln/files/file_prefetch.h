#pragma once
// Brings the files under a folder (the game's assets) into the system's file
// cache, on a work lane behind the frame's threads: on a machine that has just
// started, or whose cache has let them go, a screen that opens its layout,
// skeleton or particle file would otherwise wait for the disk in the frame
// that builds it (docs/threads.md has what was measured).
//
// Nothing is read into the game: the system is only asked to read ahead
// (posix_fadvise), at most kPrefetchBytes (files_settings.h) in all. A no-op
// where that is not available or lanes have no threads of their own.
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/files/files_settings.h"

namespace kiln {

constexpr std::uintmax_t kPrefetchBytes = files_settings::kPrefetchBytes;

void prefetchFolder(const std::string& dir);

// The regular files under `dir` that a read-ahead of at most `capBytes` asks
// for, in the order walked: a file that would pass the cap is left out and
// smaller ones after it still fit. Empty for a missing folder or a file.
std::vector<std::string> filesToPrefetch(const std::string& dir, std::uintmax_t capBytes);

}  // namespace kiln
