// brindlebake: the game's entry point. See options.h for the command line.
#include <cstdlib>  // defines __GLIBC__ where it is glibc
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/app_settings.h"
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Large blocks mapped on their own go back to the system when freed (app_settings.h).
    mallopt(M_MMAP_THRESHOLD, brindlebake::app_settings::kMmapThresholdBytes);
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
