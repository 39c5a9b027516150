#pragma once
// The host on a Linux desktop. Links are opened with xdg-open, started
// directly (never through a shell) with the link as one argument. A shared
// photo is shown selected in the file manager (the desktop's
// org.freedesktop.FileManager1.ShowItems call on the session bus), or, with
// no file manager answering, opened in the default picture viewer.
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
    // Asks the file manager to show these file:// URIs; true when it answered yes.
    using ItemShower = std::function<bool(const std::vector<std::string>& uris)>;
    // Runs a share's work away from the frame (the bus call waits for an answer).
    using Runner = std::function<void(std::function<void()> work)>;
    // How long a share waits for a photo still being written before showing it anyway.
    static constexpr int kWaitForPhotoMs = 5000;
    static constexpr int kFileManagerTimeoutMs = 3000;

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
    void setItemShower(ItemShower shower) { itemShower_ = std::move(shower); }
    void setRunner(Runner runner) { runner_ = std::move(runner); }

    // "file://" and the absolute path, every byte outside A-Z a-z 0-9 - . _ ~ /
    // written as %XX: a path can never be read as anything but one file.
    static std::string fileUri(const std::string& absolutePath);
    // The ShowItems call over libdbus, on a private connection of its own.
    static bool showItemsOnSessionBus(const std::vector<std::string>& uris);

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
    ItemShower itemShower_;
    Runner runner_;
    std::set<std::string> issuedPhotoPaths_;
};

}  // namespace kiln
