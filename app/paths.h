#pragma once
// Where the game finds its assets and keeps its files on the desktop.
#include <string>

namespace brindlebake {

// --assets, else "Resources" next to the executable or in a folder above it (a
// build inside the checkout), else the installed data folder (its path from the
// binary's folder is set at build time).
std::string resolveAssetRoot(const std::string& requested, const char* argv0);
// --data-dir, else $XDG_DATA_HOME/brindlebake, else ~/.local/share/brindlebake.
std::string resolveDataDir(const std::string& requested);

}  // namespace brindlebake
