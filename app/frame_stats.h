#pragma once
// Frame times (update, draw and present) and peak memory for --stats.
#include <string>
#include <vector>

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
};

}  // namespace brindlebake
