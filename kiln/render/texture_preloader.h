#pragma once
// Decodes pictures on a work lane ahead of their use, premultiplied there
// too, so that making their textures later on the main thread is only the
// upload. The worker touches no Ref and no GL: it reads a file by its full
// path and fills plain pixel buffers, handed over under a lock.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "kiln/base/work_lane.h"

namespace kiln {

struct DecodedPicture {
    std::vector<uint8_t> rgba;  // premultiplied, rows top-first
    int width = 0;
    int height = 0;
    bool opaque = false;  // no texel with alpha below 255
};

class TexturePreloader {
public:
    TexturePreloader() = default;
    ~TexturePreloader();
    TexturePreloader(const TexturePreloader&) = delete;
    TexturePreloader& operator=(const TexturePreloader&) = delete;

    // Queues `key` (an asset path) read from `fullPath`; a key already queued,
    // being decoded or decoded is left alone.
    void queue(const std::string& key, const std::string& fullPath);
    // Whether `key` is queued, being decoded or decoded and not taken yet.
    bool has(const std::string& key) const;
    // Hands over the decoded picture of `key`: waits while the worker is on it;
    // one still queued is taken off the queue (false: the caller decodes it
    // itself). False, too, for one that failed to decode (the caller's own
    // decode then says why).
    bool take(const std::string& key, DecodedPicture& out);
    // Hands over any one picture already decoded, without waiting; false when
    // none is ready. One that failed to decode is handed over with an empty
    // picture (the caller's own decode later says why).
    bool takeReady(std::string& key, DecodedPicture& out);
    // Forgets everything queued or decoded and not taken (waits for the one being decoded).
    void clear();
    // Forgets what is queued or decoded and not taken unless its key is in `keys`
    // (one being decoded now is kept and forgotten by the next call).
    void keepOnly(const std::set<std::string>& keys);
    // Bytes of decoded pictures waiting to be taken.
    size_t waitingBytes() const;
    size_t waitingCount() const;

private:
    struct Job {
        std::string key;
        std::string fullPath;
    };
    struct Result {
        bool ok = false;
        DecodedPicture picture;
    };
    void decodeNext();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::deque<Job> queue_;
    std::string working_;  // key being decoded, "" when none
    std::map<std::string, Result> results_;
    bool stopping_ = false;
    WorkLane worker_;  // one job for each queued; last, so it ends first
};

// Premultiplies 8-bit RGBA in place (rounded to nearest). True when every
// pixel was opaque (nothing changed).
bool premultiplyRgba(uint8_t* rgba, size_t bytes);
// Whether every pixel of 8-bit RGBA has alpha 255.
bool isOpaqueRgba(const uint8_t* rgba, size_t bytes);

}  // namespace kiln
