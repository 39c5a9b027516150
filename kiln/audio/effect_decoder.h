#pragma once
// Sound effects decoded on a work lane (a worker thread; between frames in
// the browser), so that asking for the game's
// effects ahead (at the loading screen) costs the frame nothing: decoding
// every effect on the main thread made one frame of about 60 ms there.
//
// The main thread queues full paths and collects what is done; SDL_mixer's
// decoding touches nothing the audio thread uses, only the device's format,
// fixed while the mixer is open. The worker runs behind the frame's threads.
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "kiln/base/work_lane.h"

struct Mix_Chunk;

namespace kiln {

class EffectDecoder {
public:
    struct Decoded {
        std::string fullPath;
        Mix_Chunk* chunk = nullptr;  // null: undecodable, `error` says why
        std::string error;
    };

    EffectDecoder() = default;
    // Waits for the decoding under way and frees what was not collected.
    ~EffectDecoder();
    EffectDecoder(const EffectDecoder&) = delete;
    EffectDecoder& operator=(const EffectDecoder&) = delete;

    void queue(const std::string& fullPath);
    bool isPending(const std::string& fullPath) const;
    // The decodings that are done, for the caller to own (main thread).
    std::vector<Decoded> takeDone();

    enum class Claim { NotPending, Unstarted, Done };
    // For an effect wanted now. Unstarted: it was still waiting its turn and
    // is taken off the queue (decode it where it is wanted). Done: its
    // decoding was under way, waited for, and is in `out`.
    Claim claim(const std::string& fullPath, Decoded& out);

    // Decodes one file as the worker does (on the calling thread).
    static Decoded decode(const std::string& fullPath);

private:
    void decodeNext();

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::deque<std::string> waiting_;
    std::string working_;  // the path under way, or empty
    std::vector<Decoded> done_;
    bool stopping_ = false;
    WorkLane worker_;  // one job for each queued; last, so it ends first
};

}  // namespace kiln
