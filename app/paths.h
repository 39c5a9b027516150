#pragma once
// Where the game finds its assets and keeps its files on the desktop.
#include <string>

namespace brindlebake {

// --assets, else "Resources" next to the executable, else the source tree's.
std::string resolveAssetRoot(const std::string& requested, const char* argv0);
// --data-dir, else $XDG_DATA_HOME/brindlebake, else ~/.local/share/brindlebake.
std::string resolveDataDir(const std::string& requested);

}  // namespace brindlebake
