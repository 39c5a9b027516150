#pragma once
// What the GPU was asked to do, counted since the process started, for
// --stats and the tests: take a copy before a frame and subtract it after.
// Main thread only (all GL work is on the main thread).
#include <cstdint>

namespace kiln {

struct RenderCounts {
    uint64_t drawCalls = 0;
    // glUseProgram calls that changed the program (re-binding the bound one is skipped).
    uint64_t programBinds = 0;
    // Textures filled from pixels on this thread, and of those the pictures
    // that were decoded ahead on the picture worker (planned: a slice a frame).
    uint64_t pictureUploads = 0;
    uint64_t pictureUploadsDecodedAhead = 0;
    // Canvases' storage made (a render texture's own texture).
    uint64_t canvasesMade = 0;
    // Pixels read back from the GPU (each waits for everything drawn before
    // it); the photo's, read in a still frame, are counted apart.
    uint64_t readBacks = 0;
    uint64_t photoReadBacks = 0;
    // Canvases begun while the screen's pass was under way (each splits it;
    // Renderer::queueOffscreenPass keeps such drawing off it).
    uint64_t screenPassBreaks = 0;

    RenderCounts operator-(const RenderCounts& o) const {
        RenderCounts d;
        d.drawCalls = drawCalls - o.drawCalls;
        d.programBinds = programBinds - o.programBinds;
        d.pictureUploads = pictureUploads - o.pictureUploads;
        d.pictureUploadsDecodedAhead = pictureUploadsDecodedAhead - o.pictureUploadsDecodedAhead;
        d.canvasesMade = canvasesMade - o.canvasesMade;
        d.readBacks = readBacks - o.readBacks;
        d.photoReadBacks = photoReadBacks - o.photoReadBacks;
        d.screenPassBreaks = screenPassBreaks - o.screenPassBreaks;
        return d;
    }
};

// The running totals (the renderer, textures and canvases add to them).
RenderCounts& renderCounts();

// While one lives, read-backs are counted as the photo's.
class PhotoReadBack {
public:
    PhotoReadBack() { ++depth_; }
    ~PhotoReadBack() { --depth_; }
    PhotoReadBack(const PhotoReadBack&) = delete;
    PhotoReadBack& operator=(const PhotoReadBack&) = delete;
    static bool active() { return depth_ > 0; }

private:
    static inline int depth_ = 0;
};

// Adds one read-back to the photo's count or the others'.
inline void countReadBack() {
    if (PhotoReadBack::active()) ++renderCounts().photoReadBacks;
    else ++renderCounts().readBacks;
}

}  // namespace kiln
