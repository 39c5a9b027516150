// Peak memory on Linux: the process's high-water mark of resident memory.
#include <fstream>
#include <string>

#include "app/frame_stats.h"

namespace brindlebake {

double FrameStats::peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

}  // namespace brindlebake
