#pragma once
#include "app/options.h"

namespace brindlebake {

// Sets up the engine for the options, runs the game until it quits; the exit code.
int run(const Options& options);

}  // namespace brindlebake
