#pragma once
// Clears what a killed game leaves behind: the temporary files of its atomic
// writes ("<name>.tmp-XXXXXX", see FileUtils::kTempMark) and the
// marks by which a photo's name is taken (".<photo>.taken"). Only those names,
// only regular files, and only ones last changed well before this start: a
// second game on the same folder may be writing one right now.
#include <cstddef>
#include <ctime>
#include <string>

namespace kiln {

// The mark that takes a photo's name, beside it: ".<photo>.taken". The photo
// naming makes it and the clear-out at start recognises it, by this one shape.
std::string photoNameMarkFor(const std::string& photoPath);
bool isPhotoNameMark(const std::string& fileName);

// Files changed within this many seconds before the start are left alone.
constexpr int kStaleTempMarginSeconds = 30;

// Removes the stale temporary files in `dir` and its folders down to `depth`
// levels below it (symbolic links are not followed). Gives how many went, and
// logs one line naming `dir` when any did.
size_t removeStaleTemporaryFiles(const std::string& dir, std::time_t startedAt, int depth = 2);

}  // namespace kiln
