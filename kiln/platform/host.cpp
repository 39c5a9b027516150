#include "kiln/platform/host.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "kiln/base/log.h"
#include "kiln/files/stale_temp.h"

namespace kiln {
namespace {

std::unique_ptr<Host>& currentSlot() {
    static std::unique_ptr<Host> host;
    return host;
}

// `prefix` must be lower case, as only `text` is lowered.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

Host& Host::current() {
    std::unique_ptr<Host>& slot = currentSlot();
    if (!slot) slot = makePlatformHost();
    return *slot;
}

void Host::setCurrent(std::unique_ptr<Host> host) { currentSlot() = std::move(host); }

bool Host::isWebUrl(std::string_view url) {
    size_t start = startsWithNoCase(url, "http://") ? 7 : startsWithNoCase(url, "https://") ? 8 : 0;
    if (start == 0) return false;
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    std::string_view authority = url.substr(start);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // Drops user details before the host test: "me@:80" leaves ":80", which has no host and is
    // refused.
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority = authority.substr(at + 1);
    return !authority.empty() && authority[0] != ':';
}

std::string Host::photoNameMark(const std::string& photoPath) { return photoNameMarkFor(photoPath); }

std::string Host::newPhotoPathIn(const std::string& dir, const std::tm& now, std::set<std::string>& issued) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) {
        logError("newPhotoPath: could not create the pictures folder %s: %s", dir.c_str(),
                 ec ? ec.message().c_str() : "a file is in the way");
        return "";
    }
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &now);
    const std::string base = dir + "/Brindlebake-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        std::string path = base + (n == 1 ? std::string() : "-" + std::to_string(n)) + ".png";
        // A name handed out earlier may not be written yet, so the disk alone cannot tell.
        if (issued.count(path) || fs::exists(path, ec)) continue;
        // Another game on the same folder may be choosing in the same second:
        // the name is taken by making its mark, which only one of them can.
        int mark = ::open(photoNameMark(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (mark < 0) {
            if (errno == EEXIST) continue;
            logError("newPhotoPath: cannot take a photo name in %s: %s", dir.c_str(), std::strerror(errno));
            return "";
        }
        ::close(mark);
        if (fs::exists(path, ec)) {  // written by a game that took the name just before
            ::unlink(photoNameMark(path).c_str());
            continue;
        }
        issued.insert(path);
        return path;
    }
    logError("newPhotoPath: no free photo name left for %s in %s", stamp, dir.c_str());
    return "";
}

}  // namespace kiln
