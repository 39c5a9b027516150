#include "kiln/platform/host_desktop.h"

#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dbus/dbus.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "kiln/base/log.h"
#include "kiln/files/stale_temp.h"

extern char** environ;

namespace kiln {
namespace {

namespace fs = std::filesystem;

// What a refused link looked like, without echoing it (it may carry anything).
std::string describeLink(const std::string& url) {
    if (url.empty()) return "an empty link";
    size_t colon = url.find(':');
    bool schemeLike = colon != std::string::npos && colon > 0 && colon <= 16;
    for (size_t i = 0; schemeLike && i < colon; ++i) {
        // The cast matters because isalnum is undefined for negative values, which a plain char
        // holds for non-ASCII bytes where char is signed.
        schemeLike = std::isalnum(static_cast<unsigned char>(url[i])) || url[i] == '+' || url[i] == '-' ||
                     url[i] == '.';
    }
    if (schemeLike) return "a \"" + url.substr(0, colon + 1) + "\" link (" + std::to_string(url.size()) + " characters)";
    return "a link without a scheme (" + std::to_string(url.size()) + " characters)";
}

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Strips blanks at both ends and keeps those inside; \r is included so that lines with CRLF
// endings still end in their closing quote. A string of nothing but blanks gives "".
std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    size_t e = s.find_last_not_of(" \t\r");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

}  // namespace

std::unique_ptr<Host> makePlatformHost(const std::string& dataDir) {
    auto host = std::make_unique<DesktopHost>();
    if (!dataDir.empty()) host->setDataDir(dataDir);
    return host;
}

std::string DesktopHost::env(const char* name) const {
    if (env_) return env_(name);
    const char* value = std::getenv(name);
    // getenv returns null for an unset name, and building a std::string from null is undefined, so
    // unset and empty both become "".
    return value ? value : "";
}

bool DesktopHost::spawn(const std::vector<std::string>& argv) {
    return spawner_ ? spawner_(argv) : spawnDetached(argv);
}

// True means that the process was started, not that it succeeded: its exit status is collected
// later and dropped.
bool DesktopHost::spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    // posix_spawnp wants char* pointers. These borrow the strings in argv, which outlive the call,
    // and the null added after them marks the end of the list.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 0 of the child reads from /dev/null, so it cannot take input from the game's
    // terminal. Output descriptors are left as inherited.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // The child starts with no blocked signals and default handlers, whatever the game set up.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // Without these flags the signal mask and the default set stored above would be ignored.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = 0;
    // The error number is the return value here, not errno, which is why err is what goes to
    // strerror.
    int err = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        logError("could not start %s: %s", argv[0].c_str(), std::strerror(err));
        return false;
    }
    // Reap the child whenever it ends, so no zombie is left behind.
    std::thread([pid] {
        int status = 0;
        // A signal can interrupt the wait, so EINTR tries again; any other failure ends the
        // thread. The pid is captured by value because this function has returned by then.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool DesktopHost::openUrl(const std::string& url) {
    if (!isWebUrl(url)) {
        logWarning("openUrl: refused %s; only http:// and https:// links are opened", describeLink(url).c_str());
        return false;
    }
    return spawn({"xdg-open", url});
}

bool DesktopHost::shareFile(const std::string& path) {
    if (path.empty()) {
        logWarning("shareFile: no photo path given, nothing to share");
        return false;
    }
    std::error_code ec;
    // Absolute, so the argument can never be taken for an option of xdg-open.
    fs::path photo = fs::absolute(fs::path(path), ec);
    if (ec || !fs::is_directory(photo.parent_path(), ec)) {
        logWarning("shareFile: the folder of %s does not exist", path.c_str());
        return false;
    }
    ItemShower show = itemShower_ ? itemShower_ : ItemShower(&DesktopHost::showItemsOnSessionBus);
    Spawner start = spawner_ ? spawner_ : Spawner(&DesktopHost::spawnDetached);
    std::string file = photo.string();
    auto work = [show, start, file] {
        // The photo may still be being written: the file manager can only select what is there.
        std::error_code missing;
        for (int waited = 0; waited < kWaitForPhotoMs && !fs::exists(file, missing); waited += 50)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (show({fileUri(file)})) return;
        logInfo("shareFile: no file manager showed the photo; opening it in the picture viewer");
        if (!start({"xdg-open", file})) logWarning("shareFile: the picture viewer could not be started");
    };
    if (runner_) runner_(work);
    else std::thread(work).detach();
    return true;
}

std::string DesktopHost::fileUri(const std::string& absolutePath) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file://";
    for (unsigned char c : absolutePath) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

bool DesktopHost::showItemsOnSessionBus(const std::vector<std::string>& uris) {
    static const bool threads = dbus_threads_init_default() != 0;
    (void)threads;
    DBusError error;
    dbus_error_init(&error);
    // A private connection: this thread's own, closed when done.
    DBusConnection* bus = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
    if (!bus) {
        logInfo("shareFile: no session bus (%s)", dbus_error_is_set(&error) ? error.message : "?");
        dbus_error_free(&error);
        return false;
    }
    dbus_connection_set_exit_on_disconnect(bus, FALSE);
    bool shown = false;
    DBusMessage* call = dbus_message_new_method_call("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                     "org.freedesktop.FileManager1", "ShowItems");
    if (call) {
        DBusMessageIter args, items;
        dbus_message_iter_init_append(call, &args);
        bool built = dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING_AS_STRING, &items);
        for (const std::string& uri : uris) {
            const char* item = uri.c_str();
            built = built && dbus_message_iter_append_basic(&items, DBUS_TYPE_STRING, &item);
        }
        built = built && dbus_message_iter_close_container(&args, &items);
        const char* startupId = "";
        built = built && dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &startupId);
        if (built) {
            DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, kFileManagerTimeoutMs, &error);
            if (reply) {
                shown = true;
                dbus_message_unref(reply);
            } else {
                logInfo("shareFile: the file manager did not answer (%s)",
                        dbus_error_is_set(&error) ? error.message : "?");
            }
        }
        dbus_message_unref(call);
    }
    dbus_error_free(&error);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return shown;
}

void DesktopHost::addPhotoToGallery(const std::string& path) {
    // The photo is there: its name needs no mark any more.
    if (issuedPhotoPaths_.count(path)) ::unlink(photoNameMark(path).c_str());
    // Desktop galleries watch the pictures folder, which is where the photo already is.
    logInfo("photo saved to %s", path.c_str());
}

void DesktopHost::removeStaleFiles(std::time_t startedAt) {
    if (!dataDir_.empty()) return;  // photos are in <data dir>/Pictures
    std::string photos = photoDirectory();
    if (!photos.empty()) removeStaleTemporaryFiles(photos, startedAt, 0);
}


// The first line that sets the key decides and later ones are not read. With home "/home/a", the
// value "$HOME/Images" becomes "/home/a/Images". A missing file, a relative path or a switched-off
// folder gives "", and photoDirectory then falls back to Pictures under the home directory.
std::string DesktopHost::picturesFromUserDirs(const std::string& home) const {
    std::string config = env("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated like an unset one.
    if (config.empty() || config[0] != '/') config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    std::string line;
    const std::string key = "XDG_PICTURES_DIR=";
    while (std::getline(in, line)) {
        line = trimmed(line);
        if (line.compare(0, key.size(), key) != 0) continue;
        std::string value = line.substr(key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        if (value == "$HOME" || value == "$HOME/") return "";  // the folder is switched off
        // Dropping 5 characters removes "$HOME" but keeps the slash, so home and the rest join
        // correctly.
        if (value.compare(0, 6, "$HOME/") == 0) return home + value.substr(5);
        if (!value.empty() && value[0] == '/') return value;
        return "";
    }
    return "";
}

std::string DesktopHost::photoDirectory() const {
    if (!dataDir_.empty()) return (fs::path(dataDir_) / "Pictures").string();
    std::string pictures = env("XDG_PICTURES_DIR");
    std::string home = env("HOME");
    // The environment wins over user-dirs.dirs, but a relative value is ignored. The same test is
    // repeated below because a relative home can make the looked-up folder relative too.
    if (pictures.empty() || pictures[0] != '/') pictures = home.empty() ? "" : picturesFromUserDirs(home);
    if (pictures.empty() || pictures[0] != '/') {
        if (home.empty() || home[0] != '/') return "";
        pictures = home + "/Pictures";
    }
    return (fs::path(pictures) / "Brindlebake").string();
}

std::string DesktopHost::newPhotoPath() {
    std::string dir = photoDirectory();
    if (dir.empty()) {
        logError("newPhotoPath: no pictures folder (HOME is not set and no data directory was given)");
        return "";
    }
    return newPhotoPathIn(dir, clock_ ? clock_() : localNow(), issuedPhotoPaths_);
}

bool DesktopHost::hasUsableInterface(const ifaddrs* list) {
    // An interface can appear several times, once per address, and its ifa_addr may be null, so
    // each entry is judged alone. A null list gives false. A match says nothing about whether the
    // internet can be reached.
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        if (i->ifa_addr && (i->ifa_addr->sa_family == AF_INET || i->ifa_addr->sa_family == AF_INET6)) return true;
    }
    return false;
}

bool DesktopHost::isNetworkConnected() {
    ifaddrs* list = nullptr;
    // On failure there is no list to free, and the answer is "not connected".
    if (getifaddrs(&list) != 0) {
        logWarning("isNetworkConnected: getifaddrs failed: %s", std::strerror(errno));
        return false;
    }
    bool up = hasUsableInterface(list);
    freeifaddrs(list);
    return up;
}

}  // namespace kiln
