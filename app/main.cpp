// brindlebake: the game's entry point. See options.h for the command line.
#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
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
    return brindlebake::run(options);
}
