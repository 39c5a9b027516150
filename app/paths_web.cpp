// The browser's folders: the assets are the package preloaded into /Resources
// and the data folder is /data, kept in the browser's IndexedDB (the page
// mounts and loads it before the game starts).
#include "app/paths.h"

namespace brindlebake {

std::string resolveAssetRoot(const std::string& requested, const char*) {
    return requested.empty() ? "/Resources" : requested;
}

std::string resolveDataDir(const std::string& requested) { return requested.empty() ? "/data" : requested; }

}  // namespace brindlebake
