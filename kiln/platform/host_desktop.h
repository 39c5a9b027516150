#pragma once
// The host on a Linux desktop. Links and folders are opened with xdg-open,
// started directly (never through a shell) with the link as one argument.
// Photos go to <data dir>/Pictures when the game was given a data directory,
// else to $XDG_PICTURES_DIR/Brindlebake (from the environment or
// user-dirs.dirs), else to ~/Pictures/Brindlebake.
#include <ctime>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "kiln/platform/host.h"

struct ifaddrs;

namespace kiln {

class DesktopHost : public Host {
public:
    // Starts argv[0] with exactly these arguments; true when it started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
    // An environment variable's value, "" when unset.
    using EnvLookup = std::function<std::string(const char* name)>;
    // The local time used in photo names.
    using Clock = std::function<std::tm()>;

    bool openUrl(const std::string& url) override;
    bool shareFile(const std::string& path) override;
    std::string newPhotoPath() override;
    void addPhotoToGallery(const std::string& path) override;
    bool isNetworkConnected() override;
    // The photo folder, unless it is inside the data folder (the game clears that itself).
    void removeStaleFiles(std::time_t startedAt) override;

    // The game's --data-dir; photos then go to <dir>/Pictures. "" returns to the desktop folders.
    void setDataDir(const std::string& dir) { dataDir_ = dir; }
    const std::string& dataDir() const { return dataDir_; }
    // Empty functions put the real ones back.
    void setSpawner(Spawner spawner) { spawner_ = std::move(spawner); }
    void setEnvLookup(EnvLookup lookup) { env_ = std::move(lookup); }
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // The folder newPhotoPath uses, by the rules above (not created); "" with no home directory.
    std::string photoDirectory() const;

    // posix_spawnp of argv[0] from PATH, no shell; the child is reaped in the background.
    static bool spawnDetached(const std::vector<std::string>& argv);
    // True when the list holds an interface that is up and running, is not
    // loopback, and has an IPv4 or IPv6 address.
    static bool hasUsableInterface(const ifaddrs* list);

private:
    bool spawn(const std::vector<std::string>& argv);
    std::string env(const char* name) const;
    std::string picturesFromUserDirs(const std::string& home) const;

    std::string dataDir_;
    Spawner spawner_;
    EnvLookup env_;
    Clock clock_;
    std::set<std::string> issuedPhotoPaths_;
};

}  // namespace kiln
