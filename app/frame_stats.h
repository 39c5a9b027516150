#pragma once
// Frame times (update, draw and present) and peak memory for --stats.
#include <string>
#include <vector>

namespace brindlebake {

class FrameStats {
public:
    void add(double frameMs) { samples_.push_back(frameMs); }
    size_t count() const { return samples_.size(); }
    // "stats: frames N, frame ms median A p99 B max C, peak memory M MB"
    std::string summary() const;
    // Peak resident memory of this process in MB (VmHWM), or -1 where unknown.
    static double peakMemoryMb();

private:
    std::vector<double> samples_;
};

}  // namespace brindlebake
