#pragma once
// The services the game asks of the system around it: open a link outside the
// game, show a saved photo for sharing, name a new photo file and put it in the
// gallery, and tell whether the network is up. The desktop build answers with
// DesktopHost, the web build with WebHost; an Android build would answer
// through the host activity; tests install a RecordingHost. Main thread only.
#include <ctime>
#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace kiln {

class Host {
public:
    virtual ~Host() = default;

    // Opens an http:// or https:// link in the browser; anything else is refused (false, logged).
    virtual bool openUrl(const std::string& url) = 0;
    // Offers a saved photo for sharing (on the desktop: shows its folder).
    virtual bool shareFile(const std::string& path) = 0;
    // A full path for a new photo in a folder that exists; "" when there is none (logged).
    virtual std::string newPhotoPath() = 0;
    // Called once the photo file is written, so the gallery shows it.
    virtual void addPhotoToGallery(const std::string& path) = 0;
    virtual bool isNetworkConnected() = 0;
    // At start: removes what a game killed mid-write left in the host's own
    // folders (the photo folder), only files older than `startedAt`. Nothing by default.
    virtual void removeStaleFiles(std::time_t startedAt) { (void)startedAt; }

    // The process-wide host; the platform's own (makePlatformHost) until another is set.
    static Host& current();
    // Replaces the current host; null puts a fresh platform host back.
    static void setCurrent(std::unique_ptr<Host> host);

    // True for an absolute http:// or https:// link with a host and no spaces or control characters.
    static bool isWebUrl(std::string_view url);
    // The hidden mark ".<name>.taken" beside a photo by which newPhotoPathIn takes
    // its name from any other game on the folder; it goes once the photo is in
    // the gallery, or at a later start (kiln/files/stale_temp.h).
    static std::string photoNameMark(const std::string& photoPath);

protected:
    // A new photo's path in `dir` (made when missing): Brindlebake-<date>-<time>.png,
    // with -2, -3 ... when that name is on disk, in `issued` or taken by another
    // game (its mark), and then added to `issued`; "" when the folder cannot be made (logged).
    static std::string newPhotoPathIn(const std::string& dir, const std::tm& now, std::set<std::string>& issued);
};

// The host of the platform the game was built for: a DesktopHost
// (host_desktop.cpp) or the browser's (host_browser_web.cpp). A non-empty `dataDir`
// is the data folder given on the command line, where the desktop keeps photos.
std::unique_ptr<Host> makePlatformHost(const std::string& dataDir = "");

}  // namespace kiln
