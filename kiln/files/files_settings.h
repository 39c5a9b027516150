#pragma once
// The files module's tunables in one place, each with why it is what it is.
// The largest file of each kind the game reads is in file_limits.h, a table
// with its lookup.
#include <cstdint>

namespace kiln::files_settings {

// How much of the asset folder the start asks the system to read ahead (see
// file_prefetch.h): well above all of the game's assets, so every one is read,
// and a cap, so that a folder with something huge in it does not push the
// rest of a small device's file cache out.
constexpr std::uintmax_t kPrefetchBytes = 256u << 20;

// The deepest nesting a JSON file may have (json_document.h): far more than
// any file of ours needs (a layout is a few dozen levels deep), far less than
// would overflow a reader that walks the document by recursion.
constexpr int kMaxJsonDepth = 128;

}  // namespace kiln::files_settings
