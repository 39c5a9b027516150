#include "app/frame_stats.h"

#include <algorithm>
#include <cstdio>

namespace brindlebake {

namespace {
constexpr size_t kSlowestKept = 5;
}

void FrameStats::add(double frameMs, const std::string& where) {
    samples_.push_back(frameMs);
    if (slowest_.size() == kSlowestKept && frameMs <= slowest_.back().ms) return;
    // The sample is already stored, so frames are numbered from 1. Among equal times the earlier
    // frame stays first.
    Slow slow{frameMs, samples_.size(), where};
    slowest_.insert(std::upper_bound(slowest_.begin(), slowest_.end(), slow,
                                     [](const Slow& a, const Slow& b) { return a.ms > b.ms; }),
                    slow);
    if (slowest_.size() > kSlowestKept) slowest_.pop_back();
}

std::string FrameStats::slowest() const {
    std::string line = "stats: slowest frames:";
    char item[160];
    for (size_t i = 0; i < slowest_.size(); ++i) {
        std::snprintf(item, sizeof item, "%s %.1f ms #%zu %s", i ? "," : "", slowest_[i].ms, slowest_[i].frame,
                      slowest_[i].where.c_str());
        line += item;
    }
    return line;
}

std::string FrameStats::summary() const {
    std::vector<double> sorted = samples_;
    std::sort(sorted.begin(), sorted.end());
    auto at = [&](double q) {
        if (sorted.empty()) return 0.0;
        // Rounds to the nearest rank: of 200 samples p99 takes 0.99 * 199 + 0.5 = 197.51, so index
        // 197.
        size_t i = static_cast<size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
        return sorted[std::min(i, sorted.size() - 1)];
    };
    char line[256];
    std::snprintf(line, sizeof line, "stats: frames %zu, frame ms median %.3f p99 %.3f max %.3f, peak memory %.1f MB",
                  sorted.size(), at(0.5), at(0.99), sorted.empty() ? 0.0 : sorted.back(), peakMemoryMb());
    return line;
}

void FrameStats::addGpuWork(const kiln::RenderCounts& frame, bool duringPlay) {
    drawCalls_.push_back(frame.drawCalls);
    programBinds_.push_back(frame.programBinds);
    photoReadBacks_ += frame.photoReadBacks;
    if (!duringPlay) return;
    uploadsDuringPlay_ += frame.pictureUploads - frame.pictureUploadsDecodedAhead + frame.canvasesMade;
    readBacksDuringPlay_ += frame.readBacks;
}

std::string FrameStats::gpuSummary() const {
    auto median = [](std::vector<uint64_t> v) -> unsigned long long {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    unsigned long long maxDraws = drawCalls_.empty() ? 0 : *std::max_element(drawCalls_.begin(), drawCalls_.end());
    char line[256];
    std::snprintf(line, sizeof line,
                  "stats: per frame draw calls median %llu max %llu, program binds median %llu, texture uploads during "
                  "play %llu, read-backs during play %llu, photo read-backs %llu",
                  median(drawCalls_), maxDraws, median(programBinds_),
                  static_cast<unsigned long long>(uploadsDuringPlay_),
                  static_cast<unsigned long long>(readBacksDuringPlay_),
                  static_cast<unsigned long long>(photoReadBacks_));
    return line;
}

std::string FrameStats::viewLine(int viewW, int viewH, float pixelsPerPoint, int artScale, float stretchPercent) {
    char line[160];
    std::snprintf(line, sizeof line, "stats: view %dx%d, %.2f pixels per point, art %dx, stretch %.1f %%", viewW, viewH,
                  static_cast<double>(pixelsPerPoint), artScale, static_cast<double>(stretchPercent));
    return line;
}

}  // namespace brindlebake
