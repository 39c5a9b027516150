#pragma once
// The command line of brindlebake; tests and tools rely on it.
#include <string>

namespace brindlebake {

struct Options {
    bool headless = false;
    int width = 640, height = 960;
    bool sizeGiven = false;  // --size; otherwise the browser's page fills its window
    double seconds = -1;  // quit after this much game time (< 0: never)
    bool autoplay = false;
    std::string screenshots;
    std::string assets;
    std::string dataDir;
    std::string promoServer;
    long seed = 0;
    bool seedGiven = false;
    int mashFrames = 0;  // --autoplay-mash
    bool mute = false;
    bool stats = false;
    bool noDraw = false;  // frames run and render textures draw, the screen is never drawn
    std::string previewLayout;
    bool help = false;
    bool version = false;
};

// False with `error` set when the arguments are not understood.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
// The usage line alone on stderr after an error; with no error the whole help
// on stdout: what the game is, every option with what it does, the files it
// keeps. The installed man page is made from this text (help2man), so the help
// and the page say the same.
void printUsage(const std::string& error);
void printVersion();

}  // namespace brindlebake
