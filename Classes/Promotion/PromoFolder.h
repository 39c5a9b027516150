#pragma once
// The promotion feed's own folder under the writable directory, and the file
// work on it that must not run in a frame. Nothing the server names can reach a
// file of the game's: the lists live in "promotion/", the pictures in
// "promotion/pictures/", where nothing else is ever kept.
//
// Every function here is plain file and pixel work, safe on a worker thread
// (no Ref, no node, no GL, no log line: a failure comes back as `why`, and the
// main thread logs it). The ones that change the folder hold one lock, so a
// picture being published and the clear-out of unlisted ones never interleave.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace promo {

// At most this many entries of a list are used; the rest of an answer is ignored.
constexpr size_t kMaxEntries = 8;
// A promotion picture on the wire and on the device (its trailing zero byte aside).
constexpr size_t kMaxPictureBytes = 1u << 20;
// Pictures larger on a side are refused: the title's slot is about a tenth of that.
constexpr int kMaxPictureSide = 1024;
// All the pictures together; one more that would pass it is refused.
constexpr uintmax_t kMaxFolderBytes = 16u << 20;
// A list file the feed itself wrote is a few kilobytes; a bigger one is not read.
constexpr size_t kMaxListBytes = 256u << 10;
// The longest any one feed transfer may take, however steadily bytes come.
constexpr double kTransferDeadline = 15.0;

constexpr const char* kFolderName = "promotion";
constexpr const char* kPicturesName = "pictures";
// The two list files in the folder: the more-games list and the title icon list.
constexpr const char* kCrossListFile = "more.json";
constexpr const char* kIconListFile = "icon.json";

// A name that is a plain file in one folder: not empty, no path, not hidden
// (so not "." or ".." either), no control characters.
bool isPlainName(const std::string& name);

// "<data dir>/promotion/" and "<data dir>/promotion/pictures/" (`dataDir` ends in '/').
std::string folderPath(const std::string& dataDir);
std::string picturesPath(const std::string& dataDir);

// Makes the folder. The first time, the lists and pictures older builds kept
// loose in the data directory are removed (only the files those lists named,
// never one of the game's own). False when the folder cannot be made.
bool prepareFolder(const std::string& dataDir, std::string& why);

// Whether `bytes` are one whole PNG or JPEG within the limits above, decoded to the last row.
bool checkPictureBytes(const std::vector<uint8_t>& bytes, std::string& why);

// Checks `bytes` and, if the folder has room, writes them (then one zero byte)
// atomically as pictures/<name>. False with `why` when refused or not written.
bool publishPicture(const std::string& dataDir, const std::string& name, const std::vector<uint8_t>& bytes,
                    std::string& why);

// Reads pictures/<name> (at most the size limit) and checks it as above.
bool checkStoredPicture(const std::string& dataDir, const std::string& name, std::string& why);

// Removes every picture that neither list file names and that is not in
// `alsoKeep` (downloads under way). Gives how many went.
size_t removeUnlistedPictures(const std::string& dataDir, const std::set<std::string>& alsoKeep);

// The picture names a list file's text holds (empty when it is not a list).
std::set<std::string> namesInList(const std::string& listText);
// A file's text, or "" when it is missing or larger than `maxBytes`.
std::string readSmallFile(const std::string& path, size_t maxBytes);

}  // namespace promo
