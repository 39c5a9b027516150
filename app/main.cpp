// brindlebake: the game's entry point. See options.h for the command line.
#include <cstdlib>  // defines __GLIBC__ where it is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Decoded pictures, canvases and read-backs are blocks of hundreds of
    // kilobytes to megabytes, made and freed at every screen. With glibc's
    // sliding threshold they soon come from the heap, where freed ones stay
    // resident; mapped on their own they go back to the system when freed
    // (about 8 MB less at the peak of a whole game).
    mallopt(M_MMAP_THRESHOLD, 2 * 1024 * 1024);
#endif
    brindlebake::Options options;
    std::string error;
    if (!brindlebake::parseOptions(argc, argv, options, error)) {
        brindlebake::printUsage(error);
        return 2;
    }
    if (options.help) {
        brindlebake::printUsage("");
        return 0;
    }
    if (options.version) {
        brindlebake::printVersion();
        return 0;
    }
    return brindlebake::run(options);
}
