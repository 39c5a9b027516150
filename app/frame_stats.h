#pragma once
// Frame times (update, draw and present) and peak memory for --stats.
#include <cstdint>
#include <string>
#include <vector>

#include "kiln/render/render_counters.h"

namespace brindlebake {

class FrameStats {
public:
    // One frame's time, and where the game was (for the slowest frames' list).
    void add(double frameMs, const std::string& where = "");
    size_t count() const { return samples_.size(); }
    // "stats: frames N, frame ms median A p99 B max C, peak memory M MB"
    std::string summary() const;
    // "stats: slowest frames: 12.3 ms #5377 11-JiesuanWin-ShareWindow, ..." (up to five).
    std::string slowest() const;
    // "stats: view 1080x2340, 1.69 pixels per point, art 2x, stretch 0.0 %": the view's
    // pixels, the pixels per design point, the picture set and the largest x/y scale
    // difference of any picture drawn (kiln::StretchMeter).
    static std::string viewLine(int viewW, int viewH, float pixelsPerPoint, int artScale, float stretchPercent);
    // One frame's GPU work (the renderer's counts after the frame less those
    // before it). `duringPlay` is false for a frame in which the screen
    // changed (the game's scene or window) and for the first whole frame of
    // the new one: those build the screen and may load what it shows. Every
    // other frame is during play.
    void addGpuWork(const kiln::RenderCounts& frame, bool duringPlay);
    // "stats: per frame draw calls median M max X, program binds median B,
    // texture uploads during play U, read-backs during play R, photo
    // read-backs P". U counts the textures filled during play (pictures and
    // canvases) but the pictures decoded ahead, which the picture cache
    // uploads a slice a frame by design; R the read-backs but the photo's;
    // P the photo's, over the whole run.
    std::string gpuSummary() const;
    // Peak resident memory of this process in MB (VmHWM), or -1 where unknown.
    static double peakMemoryMb();

private:
    struct Slow {
        double ms;
        size_t frame;
        std::string where;
    };
    std::vector<double> samples_;
    std::vector<Slow> slowest_;  // the slowest few, slowest first
    std::vector<uint64_t> drawCalls_, programBinds_;  // per frame
    uint64_t uploadsDuringPlay_ = 0, readBacksDuringPlay_ = 0, photoReadBacks_ = 0;
};

}  // namespace brindlebake
