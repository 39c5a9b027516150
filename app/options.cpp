/*
 * Turns the command line into an Options and prints the usage text. parseOptions walks the
 * arguments once, left to right, and stops at the first one it cannot use; the checks on
 * combinations come after the loop, so the order of the options does not matter to them. When a
 * value option is repeated, the last one counts. On failure the Options may be partly filled, so a
 * caller should use it only after true.
 */
#include "app/options.h"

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

// Reads WxH with each side from 64 to 8192, and leaves w and h alone when it fails.
bool parseSize(const char* text, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    // The last %c catches leftovers: "640x960" fills three fields and passes, "640x960px" fills
    // four and "640" only one, and both are refused.
    if (std::sscanf(text, "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
    w = a;
    h = b;
    return true;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the next argument as the option's value and moves i past it, so the loop does not
        // read it as an option; even one that begins with a dash is taken.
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
        else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, o.width, o.height)) { error = "--size wants WxH, for example 640x960"; return false; }
        } else if (arg == "--seconds") {
            if (!value(v)) return false;
            if (!parseFiniteNumber(v, o.seconds) || o.seconds < 0) {
                error = "--seconds wants a number of seconds";
                return false;
            }
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            if (!parseWholeNumber(v, o.seed)) { error = "--seed wants a whole number"; return false; }
            // Lets run tell a given seed of 0 from no seed, which becomes the clock time in a
            // windowed run.
            o.seedGiven = true;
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
            // rfind from position 0 can match only at the start, so this is a prefix test.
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
    // A wrong asset folder would only give a blank game; say so at once.
    std::error_code ec;
    // The error_code form does not throw: a path that cannot be examined counts as no folder. An
    // empty path is left to resolveAssetRoot, which searches.
    if (!o.assets.empty() && !std::filesystem::is_directory(o.assets, ec)) {
        error = "--assets: no folder " + o.assets;
        return false;
    }
    return true;
}

void printUsage(const std::string& error) {
    if (!error.empty()) std::fprintf(stderr, "brindlebake: %s\n", error.c_str());
    // Help that was asked for goes to stdout; after an error the text goes to stderr.
    std::fprintf(error.empty() ? stdout : stderr,
                 "usage: brindlebake [--headless] [--size WxH] [--seconds S] [--autoplay] [--screenshots DIR]\n"
                 "                   [--assets DIR] [--data-dir DIR] [--promo-server URL] [--seed N] [--mute] [--stats]\n"
                 "                   [--no-draw] [--preview-layout PATH]\n");
}

}  // namespace brindlebake
