#pragma once
// The cross-promotion feed. Once per start it asks the promotion server for two
// short lists of other games (the more-games list and the title icon list),
// keeps each list as "more.json" / "icon.json" in the feed's own folder under
// the writable directory and downloads every entry's picture into that
// folder's "pictures/", so the lists also work offline on later starts. Screens
// ask for one random entry whose picture is on the device and checked. With no
// server address nothing is requested and nothing is offered.
//
// Bounded whatever the server sends (PromoFolder.h): the first 8 usable entries
// of a list, pictures of at most 1 MB and 1024 on a side, 16 MB in all, every
// transfer over within 15 s; pictures no list names any more are removed.
//
// This class runs on the main thread; the HTTP client's worker does the
// waiting, and the lists are written and the pictures checked, written and
// removed on background tasks, never in a frame.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Common/Kel_tpls/Singleton.h"
#include "Promotion/PromoFolder.h"

namespace kiln {
struct HttpRequest;
struct HttpResponse;
}

class AdResource {
public:
    AdResource() = default;
    AdResource(std::string icon, std::string clickUrl, std::string tips, std::string localIcon)
        : m_strIcon(std::move(icon)), m_strClickUrl(std::move(clickUrl)), m_strTips(std::move(tips)),
          m_strLocalIcon(std::move(localIcon)) {}
    virtual ~AdResource() = default;
    virtual const std::string& getIcon() const { return m_strIcon; }
    virtual void setIcon(const std::string& v) { m_strIcon = v; }
    virtual const std::string& getClickUrl() const { return m_strClickUrl; }
    virtual void setClickUrl(const std::string& v) { m_strClickUrl = v; }
    virtual const std::string& getTips() const { return m_strTips; }
    virtual void setTips(const std::string& v) { m_strTips = v; }
    virtual const std::string& getLocalIcon() const { return m_strLocalIcon; }
    virtual void setLocalIcon(const std::string& v) { m_strLocalIcon = v; }

private:
    std::string m_strIcon, m_strClickUrl, m_strTips, m_strLocalIcon;
};

class AdController : public kel::Singleton<AdController> {
public:
    static constexpr const char* kServerPath = "/serverInfo/advert/getResult";
    static constexpr const char* kContentType = "Content-Type:text/plain;charset=UTF-8";
    static constexpr const char* kTagCross = "CROSS";
    static constexpr const char* kTagIcon = "ICON";
    static constexpr const char* kPositionCross = "moregames";
    static constexpr const char* kPositionIcon = "homepage_UI";
    static constexpr const char* kCrossFile = promo::kCrossListFile;
    static constexpr const char* kIconFile = promo::kIconListFile;
    // The settings-file key of the server address (used when no --promo-server is given).
    static constexpr const char* kServerKey = "PROMO_SERVER";
    static constexpr double kDefaultTimeout = 5.0;
    // Posted (no object) when a list or a picture has been stored, so what
    // shows the feed can look again (the menu bar's more button).
    static constexpr const char* kFeedChangedNotification = "PromotionFeedChanged";

    // The server's base address ("http://host:port"); "" means "not given", and
    // the settings file's PROMO_SERVER is used instead. Only http:// and https://.
    void setServerAddress(const std::string& url);
    // The address in use: the one given, else the settings file's; "" when the feed is off.
    std::string getServerAddress() const;
    // Connect, read and overall time-outs of every feed request, in seconds (0: the feed's default).
    void setTimeouts(double connectSeconds, double readSeconds, double totalSeconds = 0);
    // Where a picture of the feed is kept on the device.
    static std::string picturePath(const std::string& name);

    // Sends the two list requests (nothing without a server or a network).
    void requestAdinit();
    void onHttpRequestConfigCompleted(const kiln::HttpResponse& response);
    // Downloads a picture unless a usable copy is already on the device.
    void saveImage(const std::string& url);
    void onHttpRequestImage(const kiln::HttpResponse& response);
    // Everything after the last "/" (the whole URL when it has none).
    static std::string getFileNameFromUrl(const std::string& url);

    // One random entry of the more-games / icon list whose picture is on the
    // device and is a picture, or null. The controller keeps the entry until
    // its next query of the same list; copy what must last longer.
    AdResource* getCrossAd();
    AdResource* getIconAd();

    // --- the plain parts: no files, no network, no state (the fuzz targets call these) ---
    // The compact request body for a list position ("moregames", "homepage_UI").
    static std::string buildRequestBody(const std::string& position);
    // Reads a server answer. False (and `entries` empty) when the answer is
    // unusable: not JSON, "result" not true, "context" not an array, or none of
    // its elements usable. Elements without string "image", "url" and "text", or
    // whose picture name is not safe to write, are left out.
    static bool parseList(const std::string& body, std::vector<AdResource>& entries);
    // The cache file's text for these entries (compact, no trailing newline).
    static std::string writeCache(const std::vector<AdResource>& entries);
    // Reads a cache file's text; false when it is not a cache. Unsafe names are left out.
    static bool parseCache(const std::string& text, std::vector<AdResource>& entries);
    // Whether a picture name from the server may be written in the pictures
    // folder: a plain file name, not hidden, not like a temporary file's.
    static bool isSafePictureName(const std::string& name);

    // Requests whose answers have not come back yet (lists and pictures), and
    // pictures being written, removed or checked.
    size_t pendingRequests() const { return m_setPending.size() + m_setChecking.size(); }
    // Forgets the remembered picture checks and the entries handed out (tests).
    void reset();

private:
    friend class kel::Singleton<AdController>;
    AdController() = default;

    void sendListRequest(const std::string& server, const char* position, const char* tag);
    // Sends with the feed's time-outs, its tag marked pending (`onAnswer`, given the answer, clears it).
    void send(kiln::HttpRequest request, void (AdController::*onAnswer)(const kiln::HttpResponse&));
    void storeListThenDownload(const std::string& tag, const char* file, std::vector<AdResource> entries);
    // Makes the feed's folder (and clears the old loose caches, once); false when it cannot be made.
    bool prepareFolder();
    void checkStoredPictures();
    bool readList(const char* cacheFile, std::vector<AdResource>& entries);
    AdResource* pickEntry(const char* cacheFile, std::unique_ptr<AdResource>& holder);

    struct PictureCheck {
        uintmax_t size = 0;
        int64_t modified = 0;
        bool usable = false;
    };
    enum class PictureState { Missing, Checking, Usable, Unusable };
    // What is known of a stored picture (remembered per file version); one not
    // checked yet is sent to be checked and is Checking until then.
    PictureState pictureState(const std::string& name);
    void checkPictureAhead(const std::string& name, PictureCheck seen);

    std::string m_strServer;
    double m_fConnectTimeout = kDefaultTimeout;
    double m_fReadTimeout = kDefaultTimeout;
    double m_fTotalTimeout = promo::kTransferDeadline;
    std::map<std::string, PictureCheck> m_mapPictureChecks;
    // Tags of work in flight: the list tags, the picture names, and "<tag>:tidy"
    // while a list is written and unlisted pictures are being removed.
    std::set<std::string> m_setPending;
    // Stored pictures being checked on a worker.
    std::set<std::string> m_setChecking;
    // Bumped by reset(): work started before it comes back to nothing.
    uint64_t m_nGeneration = 0;
    bool m_bFolderReady = false;
    std::string m_strFolderFor;
    std::unique_ptr<AdResource> m_pCrossAd;
    std::unique_ptr<AdResource> m_pIconAd;
};
