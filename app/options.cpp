#include "app/options.h"

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace brindlebake {
namespace {

// A finite number, the whole text: "nan", "inf" and "1e999" are not a time.
bool parseFiniteNumber(const char* text, double& out) {
    char* end = nullptr;
    // strtod sets errno only on trouble, so an ERANGE left from an earlier call would otherwise
    // refuse a good number.
    errno = 0;
    out = std::strtod(text, &end);
    return end && *end == '\0' && end != text && errno != ERANGE && std::isfinite(out);
}

// A whole number in long's range, the whole text, in decimal: "2.5", "1e3" and
// numbers too wide to hold are refused rather than rounded or wrapped.
bool parseWholeNumber(const char* text, long& out) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || end == text || errno == ERANGE) return false;
    out = n;
    return true;
}

// One side of WxH: decimal digits only, read without overflow (sscanf's %d
// wraps 4294967360 round to 64).
bool parseSide(const std::string& text, int& out) {
    if (text.empty() || text.size() > 5) return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

bool parseSize(const char* text, int& w, int& h) {
    std::string size = text;
    size_t x = size.find_first_of("xX");
    int a = 0, b = 0;
    if (x == std::string::npos || !parseSide(size.substr(0, x), a) || !parseSide(size.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

// The folder for screen pictures: made if missing, and one we can write in.
bool usableShotsFolder(const std::string& dir, std::string& error) {
    std::error_code ec;
    if (std::filesystem::exists(dir, ec) && !std::filesystem::is_directory(dir, ec)) {
        error = "--screenshots: " + dir + " is a file, not a folder";
        return false;
    }
    std::filesystem::create_directories(dir, ec);
    if (!std::filesystem::is_directory(dir, ec)) {
        error = "--screenshots: cannot make the folder " + dir + (ec ? ": " + ec.message() : "");
        return false;
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) {
        error = "--screenshots: cannot write in " + dir + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](const char*& out) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--autoplay") o.autoplay = true;
        else if (arg == "--mute") o.mute = true;
        else if (arg == "--stats") o.stats = true;
        else if (arg == "--no-draw") o.noDraw = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--version") o.version = true;
        else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) { error = "--size wants WxH, for example 640x960"; return false; }
            o.sizeGiven = true;
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!parseFiniteNumber(v, o.seconds) || o.seconds < 0) {
                error = "--seconds wants a number of seconds";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseWholeNumber(v, o.seed)) { error = "--seed wants a whole number"; return false; }
            o.seedGiven = true;
        } else if (arg == "--autoplay-mash") {
            long frames = 0;
            if (!value(v)) return false;
            if (!parseWholeNumber(v, frames) || frames < 1 || frames > 100000) {
                error = "--autoplay-mash wants a number of frames from 1 to 100000";
                return false;
            }
            o.mashFrames = static_cast<int>(frames);
            o.autoplay = true;
        } else if (arg == "--screenshots") {
            if (!value(v)) return false;
            o.screenshots = v;
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            o.assets = v;
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (arg == "--promo-server") {
            if (!value(v)) return false;
            o.promoServer = v;
            if (o.promoServer.rfind("http://", 0) != 0 && o.promoServer.rfind("https://", 0) != 0) {
                error = "--promo-server wants an http:// or https:// address";
                return false;
            }
        } else if (arg == "--preview-layout") {
            if (!value(v)) return false;
            o.previewLayout = v;
        } else {
            error = "unknown option " + arg;
            return false;
        }
    }
    // Screen pictures need drawn frames; a window that is never drawn shows nothing.
    if (o.noDraw && !o.screenshots.empty()) {
        error = "--no-draw takes no screen pictures; leave out --screenshots";
        return false;
    }
    if (o.noDraw && !o.headless) {
        error = "--no-draw is for --headless runs";
        return false;
    }
    if (!o.screenshots.empty() && o.previewLayout.empty() && !usableShotsFolder(o.screenshots, error)) return false;
    // A wrong asset folder would only give a blank game; say so at once.
    std::error_code ec;
    if (!o.assets.empty() && !std::filesystem::is_directory(o.assets, ec)) {
        error = "--assets: no folder " + o.assets;
        return false;
    }
    return true;
}

void printUsage(const std::string& error) {
    static const char kUsage[] = "Usage: brindlebake [OPTION]...\n";
    if (!error.empty()) {
        std::fprintf(stderr, "brindlebake: %s\n%sTry 'brindlebake --help' for more.\n", error.c_str(), kUsage);
        return;
    }
    // Laid out as help2man reads it: the usage line, a paragraph, "Options:",
    // one option a line with its text from column 25 (an option too long for
    // that has its text on the lines below).
    std::fputs(kUsage, stdout);
    std::fputs(
        "A cake-making game for children: open the fridge, set out the ingredients, pour, cut a fruit,\n"
        "stir, bake, decorate, add a candle, take a photo and feed the cake to a friend.\n"
        "\n"
        "Options:\n"
        "      --headless         run without a window on a stepped clock (1/60 s a frame) with silent\n"
        "                         audio; every run of it plays frame for frame the same\n"
        "      --size WxH         the window or headless frame in pixels, 64 to 8192 each way\n"
        "                         (default 640x960)\n"
        "      --seconds S        quit after S seconds of game time\n"
        "      --autoplay         play the whole game through the touch path, printing 'scene N <name>\n"
        "                         done at T s' for each screen and the cake at the end; exits non-zero\n"
        "                         with 'autoplay failed in scene N: <why>' if a screen is not finished\n"
        "      --autoplay-mash N  the autoplay, but first N frames of seeded random taps, drags, long\n"
        "                         presses, double taps and back keys on each screen\n"
        "      --screenshots DIR  save a PNG of every screen (and of the last frame) into DIR\n"
        "      --assets DIR       load the game's pictures, sounds and layouts from DIR (default: the\n"
        "                         Resources folder of the checkout the game was built in, else the\n"
        "                         installed data folder)\n"
        "      --data-dir DIR     keep settings and caches in DIR and photos in DIR/Pictures (default:\n"
        "                         $XDG_DATA_HOME/brindlebake, else ~/.local/share/brindlebake, and\n"
        "                         the user's pictures folder)\n"
        "      --promo-server URL\n"
        "                         ask this http:// or https:// server for the other-games lists;\n"
        "                         without one the game makes no network connection\n"
        "      --seed N           seed the game's random numbers with the whole number N (default:\n"
        "                         0 headless, the clock otherwise)\n"
        "      --mute             play without sound (no audio device is opened)\n"
        "      --stats            print the frame times (update, draw, present), peak memory, the\n"
        "                         five slowest frames and the GPU's work (draw calls and program\n"
        "                         binds per frame, texture uploads and read-backs during play) at\n"
        "                         the end\n"
        "      --no-draw          with --headless: run every frame without drawing the screen (not with\n"
        "                         --screenshots)\n"
        "      --preview-layout PATH\n"
        "                         draw one UI layout to a PNG (into the --screenshots folder, else the\n"
        "                         working folder) and quit\n"
        "  -h, --help             show this help and quit\n"
        "      --version          show the version and quit\n"
        "\n"
        "Exit status: 0 when the game ends normally; 1 when it cannot start, an autoplay is not\n"
        "finished or a layout cannot be drawn; 2 when the command line is not understood.\n",
        stdout);
}

void printVersion() {
    std::printf("brindlebake %s\n", BRINDLEBAKE_VERSION);
}

}  // namespace brindlebake
