/*
 * Fetches two lists of promoted games over HTTP, stores them as files beside their pictures, and
 * answers queries from those files alone. requestAdinit sends the list requests; a usable answer
 * has its pictures requested and is then written out. Each request holds its tag in m_setPending
 * until its handler runs, which stops the same thing being fetched twice at once. Queries reread
 * the stored list and choose among entries whose picture decodes, so a half-downloaded feed offers
 * just what is complete. Names cut from URLs become file names, so they must pass
 * isSafePictureName first.
 */
#include "Promotion/AdController.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "Jni/SDKHelper.h"
#include "kiln/base/lcg48.h"
#include "kiln/base/log.h"
#include "kiln/events/notification_center.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"
#include "kiln/files/user_default.h"
#include "kiln/net/http_client.h"
#include "kiln/net/http_request.h"
#include "kiln/render/image.h"

namespace {

// Every write goes through a temporary "<name>.tmp-XXXXXX" beside the file.
constexpr size_t kTempSuffixLength = 11;

// Files the game itself keeps in the writable directory, which a picture must never replace.
const char* const kOwnFiles[] = {AdController::kCrossFile, AdController::kIconFile, "log.txt", "UserDefault.json",
                                 "Pictures"};

// The name is appended without a separator, so the writable path has to end with a slash.
std::string writable(const std::string& name) { return kiln::FileUtils::instance().writablePath() + name; }

size_t longestFileName() {
    const std::string& dir = kiln::FileUtils::instance().writablePath();
    // pathconf gives -1 on an error and also when there is no fixed limit; both cases, and an
    // empty path, fall back to 255.
    long max = dir.empty() ? -1 : ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<size_t>(max) : 255;
}

// Takes the name from the path really in use, so the settings file stays protected even if it is
// not called what kOwnFiles lists.
std::string settingsFileName() {
    std::string path = kiln::UserDefault::instance().filePath();
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Measured, then parsed without recursion: a deeply nested answer cannot run the stack out.
bool parseJson(const std::string& text, rapidjson::Document& doc, std::string& error) {
    return kiln::parseJsonDocument(doc, text, error);
}

// Leaves `out` untouched on failure. The length is passed along so that a string with a zero
// character inside is copied whole.
bool stringMember(const rapidjson::Value& object, const char* name, std::string& out) {
    auto it = object.FindMember(name);
    if (it == object.MemberEnd() || !it->value.IsString()) return false;
    out.assign(it->value.GetString(), it->value.GetStringLength());
    return true;
}

// The raw tick count is compared for equality alone, so its unit and epoch do not matter. The
// caller must look at `error` before using the value.
int64_t modifiedTime(const std::filesystem::path& path, std::error_code& error) {
    return static_cast<int64_t>(std::filesystem::last_write_time(path, error).time_since_epoch().count());
}

// A server on this machine (a developer's or a test's) answers without any network.
bool isOnThisMachine(const std::string& url) {
    size_t start = url.find("://");
    if (start == std::string::npos) return false;
    start += 3;
    std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    // Has to come before the port is cut off, because an IPv6 address contains colons itself.
    if (!host.empty() && host[0] == '[') return host.rfind("[::1]", 0) == 0;
    host = host.substr(0, host.find(':'));
    return host == "localhost" || host.rfind("127.", 0) == 0;
}

void dropTrailingSlashes(std::string& url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
}

}  // namespace

void AdController::setServerAddress(const std::string& url) {
    m_strServer = url;
    dropTrailingSlashes(m_strServer);
}

// An address that was given hides the one in the settings, even when it is then refused for its
// scheme. The settings are read afresh on each call and not copied into m_strServer.
std::string AdController::getServerAddress() const {
    std::string server = m_strServer;
    if (server.empty()) {
        server = kiln::UserDefault::instance().getStringForKey(kServerKey, "");
        dropTrailingSlashes(server);
    }
    if (!server.empty() && !kiln::isHttpUrl(server)) {
        kiln::logWarning("AdController: promotion server \"%s\" is not an http:// or https:// address; feed off",
                         kiln::urlForLog(server).c_str());
        return {};
    }
    return server;
}

void AdController::setTimeouts(double connectSeconds, double readSeconds) {
    // Zero, negative and NaN values all fail the comparison and give the default.
    m_fConnectTimeout = connectSeconds > 0 ? connectSeconds : kDefaultTimeout;
    m_fReadTimeout = readSeconds > 0 ? readSeconds : kDefaultTimeout;
}

void AdController::requestAdinit() {
    std::string server = getServerAddress();
    if (server.empty()) {
        kiln::logInfo("AdController: no promotion server set; the feed uses what earlier starts kept");
        return;
    }
    // The network state is not asked for a local server, which would otherwise be unreachable on a
    // device that is offline.
    if (!isOnThisMachine(server) && !SDKHelper::getInstance()->isNetConnected()) {
        kiln::logInfo("AdController: no network; the feed uses what earlier starts kept");
        return;
    }
    // The two lists travel separately, so one can fail while the other is stored.
    sendListRequest(server, kPositionCross, kTagCross);
    sendListRequest(server, kPositionIcon, kTagIcon);
}

// For "moregames" the result is
// {"context":{"appName":"quillomere","channel":"android","position":"moregames","count":3,"language":"zh"}}.
// The writer escapes the position, so quotes in it cannot break the JSON.
std::string AdController::buildRequestBody(const std::string& position) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("context");
    writer.StartObject();
    writer.Key("appName");
    writer.String("quillomere");
    writer.Key("channel");
    writer.String("android");
    writer.Key("position");
    writer.String(position.data(), static_cast<rapidjson::SizeType>(position.size()));
    writer.Key("count");
    writer.Int(3);
    writer.Key("language");
    writer.String("zh");
    writer.EndObject();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

void AdController::sendListRequest(const std::string& server, const char* position, const char* tag) {
    // While a list is still on its way, asking again sends nothing; the tag is free once the
    // handler has run.
    if (m_setPending.count(tag)) return;
    kiln::HttpRequest request;
    // kServerPath begins with a slash and getServerAddress has removed trailing ones, so exactly
    // one stands between them.
    request.url = server + kServerPath;
    request.method = kiln::HttpMethod::Post;
    request.headers.push_back(kContentType);
    request.setBody(buildRequestBody(position));
    request.tag = tag;
    send(std::move(request), &AdController::onHttpRequestConfigCompleted);
}

void AdController::send(kiln::HttpRequest request, void (AdController::*onAnswer)(const kiln::HttpResponse&)) {
    request.connectTimeout = m_fConnectTimeout;
    request.readTimeout = m_fReadTimeout;
    // The callback holds a bare `this`, so the controller has to outlive its requests.
    request.callback = [this, onAnswer](const kiln::HttpResponse& response) { (this->*onAnswer)(response); };
    // The tag must be copied before the request is moved away in the next statement.
    m_setPending.insert(request.tag);
    kiln::HttpClient::instance().send(std::move(request));
}

void AdController::onHttpRequestConfigCompleted(const kiln::HttpResponse& response) {
    // Done before the checks, so that every early return leaves the list free to be requested
    // again.
    m_setPending.erase(response.tag);
    kiln::logDebug("AdController: %s completed", response.tag.c_str());
    kiln::logDebug("AdController: response code: %ld", response.statusCode);
    if (!response.succeeded) {
        kiln::logWarning("AdController: %s response failed; error buffer: %s; the cached list stays",
                         response.tag.c_str(), response.error.c_str());
        return;
    }
    std::vector<AdResource> entries;
    if (!parseList(response.bodyText(), entries)) {
        kiln::logWarning("AdController: %s answer is not a usable list; the cached list stays", response.tag.c_str());
        return;
    }
    // Pictures are requested without waiting for them. The list may be on disk first, and
    // pickEntry passes over an entry until its picture has arrived.
    for (const AdResource& entry : entries) saveImage(entry.getIcon());
    // The tag decides the file: CROSS goes to more.json, anything else to icon.json.
    const char* file = response.tag == kTagCross ? kCrossFile : kIconFile;
    // An empty list is written too and replaces the old one, which ends the offers from it.
    if (kiln::FileUtils::writeFileAtomically(writable(file), writeCache(entries))) {
        kiln::logDebug("AdController: %s Write succeed (%zu entries)", file, entries.size());
        kiln::NotificationCenter::instance().postNotification(kFeedChangedNotification);
    } else {
        kiln::logWarning("AdController: %s could not be written; the cached list stays", file);
    }
}

bool AdController::parseList(const std::string& body, std::vector<AdResource>& entries) {
    entries.clear();
    rapidjson::Document doc;
    std::string error;
    if (!parseJson(body, doc, error)) {
        kiln::logWarning("AdController: the answer is not JSON we can read (%s)", error.c_str());
        return false;
    }
    if (!doc.IsObject()) {
        kiln::logWarning("AdController: the answer is not a JSON object");
        return false;
    }
    auto result = doc.FindMember("result");
    // Needs the JSON value true; the text "true" or the number 1 is refused.
    if (result == doc.MemberEnd() || !result->value.IsTrue()) {
        kiln::logWarning("AdController: result is fail");
        return false;
    }
    auto context = doc.FindMember("context");
    if (context == doc.MemberEnd() || !context->value.IsArray()) {
        kiln::logWarning("AdController: context is not array");
        return false;
    }
    const rapidjson::Value& list = context->value;
    // With two elements of which one lacks "text", this ends at 1 and the other entry is used.
    // With both bad, `entries` stays empty, the answer is refused and the stored list is kept.
    size_t skipped = 0;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const rapidjson::Value& element = list[i];
        std::string image, url, text;
        if (!element.IsObject() || !stringMember(element, "image", image) || !stringMember(element, "url", url) ||
            !stringMember(element, "text", text)) {
            ++skipped;
            continue;
        }
        // The name has to be cut out before `image` is moved into the entry below.
        std::string name = getFileNameFromUrl(image);
        if (!isSafePictureName(name)) {
            kiln::logWarning("AdController: entry %u has a picture name that cannot be kept; left out", i);
            ++skipped;
            continue;
        }
        entries.emplace_back(std::move(image), std::move(url), std::move(text), std::move(name));
    }
    if (skipped > 0) kiln::logWarning("AdController: %zu of %u entries left out", skipped, list.Size());
    // An empty list is a real answer ("nothing to promote now"); a list of nothing but bad elements is not.
    if (entries.empty() && list.Size() > 0) return false;
    return true;
}

// The keys must match those parseCache looks for, or stored lists lose their entries. No entries
// give {"json":"more","array":[]}, which parseCache accepts as an empty list; it does not read the
// "json" member.
std::string AdController::writeCache(const std::vector<AdResource>& entries) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    auto string = [&writer](const std::string& s) {
        writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    };
    writer.StartObject();
    writer.Key("json");
    writer.String("more");
    writer.Key("array");
    writer.StartArray();
    for (const AdResource& entry : entries) {
        writer.StartObject();
        writer.Key("icon");
        string(entry.getIcon());
        writer.Key("clickurl");
        string(entry.getClickUrl());
        writer.Key("localicon");
        string(entry.getLocalIcon());
        writer.Key("tips");
        string(entry.getTips());
        writer.EndObject();
    }
    writer.EndArray();
    writer.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

// More lenient than parseList: bad elements are passed over without a log line, and an array with
// nothing usable still counts as a cache with no entries.
bool AdController::parseCache(const std::string& text, std::vector<AdResource>& entries) {
    entries.clear();
    rapidjson::Document doc;
    std::string error;
    if (!parseJson(text, doc, error) || !doc.IsObject()) return false;
    auto array = doc.FindMember("array");
    if (array == doc.MemberEnd() || !array->value.IsArray()) return false;
    for (const rapidjson::Value& element : array->value.GetArray()) {
        std::string icon, clickUrl, localIcon, tips;
        if (!element.IsObject() || !stringMember(element, "icon", icon) ||
            !stringMember(element, "clickurl", clickUrl) || !stringMember(element, "localicon", localIcon) ||
            !stringMember(element, "tips", tips))
            continue;
        // A cache from elsewhere (or an older build) is held to the same rule as an answer.
        if (!isSafePictureName(localIcon)) continue;
        // The constructor takes tips before the local icon, while the file has them the other way
        // round. All four are strings, so the compiler would not notice a swap.
        entries.emplace_back(std::move(icon), std::move(clickUrl), std::move(tips), std::move(localIcon));
    }
    return true;
}

std::string AdController::getFileNameFromUrl(const std::string& url) {
    size_t slash = url.find_last_of('/');
    return slash == std::string::npos ? url : url.substr(slash + 1);
}

// Used on server answers, on stored lists and again before a download and a write. Slashes of both
// kinds are refused, so the name cannot lead out of the writable directory.
bool AdController::isSafePictureName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;  // also ".", ".." and hidden files
    for (char c : name) {
        // Plain char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative
        // and be refused as control characters.
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    // Leaves room for the temporary name as well: with a limit of 255, a name of 244 bytes passes
    // and one of 245 does not.
    if (name.size() + kTempSuffixLength > longestFileName()) return false;
    // Our own temporary files, and our own files (compared without case, as some file systems do).
    if (name.find(".tmp-") != std::string::npos) return false;
    for (const char* own : kOwnFiles)
        if (strcasecmp(name.c_str(), own) == 0) return false;
    return strcasecmp(name.c_str(), settingsFileName().c_str()) != 0;
}

// Pictures are told apart by file name, not by URL. A usable file of the same name is kept as it
// is, so a changed picture needs a new name to be fetched.
void AdController::saveImage(const std::string& url) {
    std::string name = getFileNameFromUrl(url);
    if (!isSafePictureName(name)) return;
    if (m_setPending.count(name)) return;  // two entries sharing one picture: one download
    if (isUsablePicture(name)) return;     // downloaded once and kept
    kiln::HttpRequest request;
    request.url = url;
    request.tag = name;
    send(std::move(request), &AdController::onHttpRequestImage);
}

void AdController::onHttpRequestImage(const kiln::HttpResponse& response) {
    m_setPending.erase(response.tag);
    kiln::logDebug("AdController: %s completed", response.tag.c_str());
    // Only a whole 2xx answer is kept: a stored error page would block the real picture for good.
    if (!response.succeeded) {
        kiln::logWarning("AdController: picture %s not downloaded; error buffer: %s", response.tag.c_str(),
                         response.error.c_str());
        return;
    }
    // The tag is about to become a path, and this public handler can be called without saveImage,
    // so the name is tested here too.
    if (!isSafePictureName(response.tag)) return;
    std::string path = writable(response.tag);
    kiln::logDebug("AdController: path: %s", path.c_str());
    std::vector<uint8_t> bytes = response.body;
    bytes.push_back(0);
    // The remembered verdict belongs to the old file. A new one could match it in size and time,
    // so it is dropped to force a fresh decode.
    m_mapPictureChecks.erase(response.tag);
    if (kiln::FileUtils::writeFileAtomically(path, bytes.data(), bytes.size()))
        kiln::NotificationCenter::instance().postNotification(kFeedChangedNotification);
    else
        kiln::logWarning("AdController: picture %s could not be written", response.tag.c_str());
}

// Decoding is costly and runs on each query for each entry, so the verdict is kept with the file's
// size and modification time; if either differs, the file is decoded again. The error_code
// overloads make a missing file a plain false instead of an exception.
bool AdController::isUsablePicture(const std::string& name) {
    std::filesystem::path path(writable(name));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return false;
    int64_t modified = modifiedTime(path, error);
    if (error) return false;
    auto known = m_mapPictureChecks.find(name);
    if (known != m_mapPictureChecks.end() && known->second.size == size && known->second.modified == modified)
        return known->second.usable;

    PictureCheck check{size, modified, false};
    std::vector<uint8_t> bytes;
    if (kiln::FileUtils::instance().readBytes(path.string(), bytes)) {
        auto* image = new kiln::Image();
        check.usable = image->initWithImageData(bytes.data(), bytes.size(), name) && image->getWidth() > 0 &&
                       image->getHeight() > 0;
        image->release();
    }
    if (!check.usable) kiln::logWarning("AdController: picture %s is not a picture; its entry is not offered", name.c_str());
    // Bad verdicts are stored as well, so a broken file is decoded and logged once per version and
    // not at every query.
    m_mapPictureChecks[name] = check;
    return check.usable;
}

// Reads the list file on every call, so a list stored a moment ago is seen at once without any
// cache to refresh.
AdResource* AdController::pickEntry(const char* cacheFile, std::unique_ptr<AdResource>& holder) {
    // Ends the life of the entry handed out before, even when this call goes on to return null.
    holder.reset();
    std::string path = writable(cacheFile);
    if (!kiln::FileUtils::instance().isFileExist(path)) return nullptr;
    std::vector<AdResource> entries;
    if (!parseCache(kiln::FileUtils::instance().readText(path), entries)) {
        kiln::logWarning("AdController: %s is not a promotion list; nothing offered", cacheFile);
        return nullptr;
    }
    // These point into `entries`, which must not grow or shrink while they are in use.
    std::vector<AdResource*> ready;
    for (AdResource& entry : entries)
        if (isUsablePicture(entry.getLocalIcon())) ready.push_back(&entry);
    // Must come before the remainder below, which would otherwise divide by zero.
    if (ready.empty()) return nullptr;
    // With 3 ready entries a random value of 7 gives index 1, the second of them.
    long index = kiln::gameRandom().next() % static_cast<long>(ready.size());
    // Copied because `entries` is destroyed on return, while the caller's pointer has to stay
    // good.
    holder = std::make_unique<AdResource>(*ready[static_cast<size_t>(index)]);
    return holder.get();
}

// Each list has its own holder, so asking for an icon entry leaves the last more-games entry
// alive.
AdResource* AdController::getCrossAd() { return pickEntry(kCrossFile, m_pCrossAd); }

AdResource* AdController::getIconAd() { return pickEntry(kIconFile, m_pIconAd); }

// Pointers from getCrossAd and getIconAd end here. The server address and time-outs stay, and no
// request is cancelled; a late answer finds its tag gone, and erasing it again does nothing.
void AdController::reset() {
    m_mapPictureChecks.clear();
    m_setPending.clear();
    m_pCrossAd.reset();
    m_pIconAd.reset();
}
