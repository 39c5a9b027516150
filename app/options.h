#pragma once
// The command line of brindlebake; tests and tools rely on it.
#include <string>

namespace brindlebake {

struct Options {
    bool headless = false;
    int width = 640, height = 960;
    double seconds = -1;  // quit after this much game time (< 0: never)
    bool autoplay = false;
    std::string screenshots;
    std::string assets;
    std::string dataDir;
    std::string promoServer;
    long seed = 0;
    bool seedGiven = false;
    bool mute = false;
    bool stats = false;
    bool noDraw = false;  // frames run and render textures draw, the screen is never drawn
    std::string previewLayout;
    bool help = false;
};

// False with `error` set when the arguments are not understood.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
void printUsage(const std::string& error);

}  // namespace brindlebake
