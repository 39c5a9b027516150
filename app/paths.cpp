#include "app/paths.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

namespace brindlebake {
namespace fs = std::filesystem;

static bool looksLikeAssets(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "Config", ec) || fs::is_directory(dir / "UI", ec);
}

// The path made absolute, or "" when it cannot be (a relative path with the
// working folder deleted under the game).
static std::string absoluteOrEmpty(const std::string& path) {
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    return ec ? std::string() : full.lexically_normal().string();
}

std::string resolveAssetRoot(const std::string& requested, const char* argv0) {
    if (!requested.empty()) return absoluteOrEmpty(requested);
    char self[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    fs::path exe = n > 0 ? fs::path(std::string(self, static_cast<size_t>(n))) : fs::path(absoluteOrEmpty(argv0 ? argv0 : "."));
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        if (looksLikeAssets(dir / "Resources")) return (dir / "Resources").string();
        if (dir == dir.root_path()) break;
    }
#ifdef BRINDLEBAKE_INSTALLED_ASSETS
    // Installed: the data folder, found from the binary's own folder so that a
    // prefix moved as a whole still finds it.
    fs::path installed = (exe.parent_path() / BRINDLEBAKE_INSTALLED_ASSETS).lexically_normal();
    if (looksLikeAssets(installed)) return installed.string();
#endif
    return (exe.parent_path() / "Resources").string();
}

std::string resolveDataDir(const std::string& requested) {
    if (!requested.empty()) return absoluteOrEmpty(requested);
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/brindlebake";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/.local/share/brindlebake";
}

}  // namespace brindlebake
