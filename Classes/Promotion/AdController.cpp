#include "Promotion/AdController.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

#include "Jni/SDKHelper.h"
#include "Promotion/PromoFolder.h"
#include "kiln/base/lcg48.h"
#include "kiln/base/log.h"
#include "kiln/core/background_task.h"
#include "kiln/events/notification_center.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"
#include "kiln/files/user_default.h"
#include "kiln/net/http_client.h"
#include "kiln/net/http_request.h"

namespace {

const std::string& dataDir() { return kiln::FileUtils::instance().writablePath(); }

std::string listPath(const char* file) { return promo::folderPath(dataDir()) + file; }

size_t longestFileName() {
    const std::string& dir = dataDir();
    long max = dir.empty() ? -1 : ::pathconf(dir.c_str(), _PC_NAME_MAX);
    return max > 0 ? static_cast<size_t>(max) : 255;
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

// The size and time of a stored picture, or false when there is none.
bool statPicture(const std::string& path, uintmax_t& size, int64_t& modified) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    size = static_cast<uintmax_t>(st.st_size);
    modified = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return true;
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

// What a worker hands back besides success: why it failed, for the main thread's log line.
struct WorkOutcome {
    std::string why;
    size_t removed = 0;
};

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

void AdController::setTimeouts(double connectSeconds, double readSeconds, double totalSeconds) {
    m_fConnectTimeout = connectSeconds > 0 ? connectSeconds : kDefaultTimeout;
    m_fReadTimeout = readSeconds > 0 ? readSeconds : kDefaultTimeout;
    m_fTotalTimeout = totalSeconds > 0 ? totalSeconds : promo::kTransferDeadline;
}

std::string AdController::picturePath(const std::string& name) { return promo::picturesPath(dataDir()) + name; }

bool AdController::prepareFolder() {
    if (m_bFolderReady && m_strFolderFor == dataDir()) return true;
    std::string why;
    m_bFolderReady = promo::prepareFolder(dataDir(), why);
    m_strFolderFor = dataDir();
    if (!m_bFolderReady) kiln::logWarning("AdController: %s; no promotion is kept", why.c_str());
    return m_bFolderReady;
}

void AdController::requestAdinit() {
    if (!prepareFolder()) return;
    std::string server = getServerAddress();
    if (server.empty()) {
        kiln::logInfo("AdController: no promotion server set; no promotion is shown");
        return;
    }
    checkStoredPictures();
    if (!isOnThisMachine(server) && !SDKHelper::getInstance()->isNetConnected()) {
        kiln::logInfo("AdController: no network; the feed uses what earlier starts kept");
        return;
    }
    sendListRequest(server, kPositionCross, kTagCross);
    sendListRequest(server, kPositionIcon, kTagIcon);
}

// The pictures earlier starts kept are checked on workers now, so the title's
// icon and the more button have them by the time they ask.
void AdController::checkStoredPictures() {
    for (const char* file : {kCrossFile, kIconFile}) {
        std::vector<AdResource> entries;
        if (!readList(file, entries)) continue;
        for (const AdResource& entry : entries) pictureState(entry.getLocalIcon());
    }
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
    if (m_setPending.count(tag)) return;
    kiln::HttpRequest request;
    request.url = server + kServerPath;
    request.method = kiln::HttpMethod::Post;
    request.headers.push_back(kContentType);
    request.setBody(buildRequestBody(position));
    request.tag = tag;
    // A list of eight games is a few kilobytes: anything near the file cap is not one.
    request.maxResponseBytes = promo::kMaxListBytes;
    send(std::move(request), &AdController::onHttpRequestConfigCompleted);
}

void AdController::send(kiln::HttpRequest request, void (AdController::*onAnswer)(const kiln::HttpResponse&)) {
    request.connectTimeout = m_fConnectTimeout;
    request.readTimeout = m_fReadTimeout;
    request.totalTimeout = m_fTotalTimeout;
    request.callback = [this, onAnswer](const kiln::HttpResponse& response) { (this->*onAnswer)(response); };
    m_setPending.insert(request.tag);
    kiln::HttpClient::instance().send(std::move(request));
}

void AdController::onHttpRequestConfigCompleted(const kiln::HttpResponse& response) {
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
    const char* file = response.tag == kTagCross ? kCrossFile : kIconFile;
    if (!prepareFolder()) return;
    storeListThenDownload(response.tag, file, std::move(entries));
}

// On a worker, in this order: the list is written (its fsync must not land in
// a frame), then the pictures no list names any more go; the new list's
// pictures are asked for once they have, so the folder's room is what is left.
void AdController::storeListThenDownload(const std::string& tag, const char* file, std::vector<AdResource> entries) {
    const std::string pendingTag = tag + ":tidy";
    m_setPending.insert(pendingTag);
    const std::set<std::string> inFlight = m_setPending;
    auto outcome = std::make_shared<WorkOutcome>();
    const std::string dir = dataDir();
    const std::string path = listPath(file);
    std::string text = writeCache(entries);
    const uint64_t generation = m_nGeneration;
    kiln::BackgroundTask::start(
        [outcome, dir, path, text = std::move(text), inFlight] {
            if (!kiln::FileUtils::writeFileAtomically(path, text)) return false;
            outcome->removed = promo::removeUnlistedPictures(dir, inFlight);
            return true;
        },
        [this, outcome, pendingTag, generation, file, entries = std::move(entries)](bool written) {
            if (generation != m_nGeneration) return;
            m_setPending.erase(pendingTag);
            if (!written) {
                kiln::logWarning("AdController: %s could not be written; the cached list stays", file);
                return;
            }
            kiln::logDebug("AdController: %s Write succeed (%zu entries)", file, entries.size());
            kiln::NotificationCenter::instance().postNotification(kFeedChangedNotification);
            if (outcome->removed > 0)
                kiln::logInfo("AdController: %zu pictures no list names were removed", outcome->removed);
            for (const AdResource& entry : entries) saveImage(entry.getIcon());
        },
        1);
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
    size_t skipped = 0;
    for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
        const rapidjson::Value& element = list[i];
        std::string image, url, text;
        if (!element.IsObject() || !stringMember(element, "image", image) || !stringMember(element, "url", url) ||
            !stringMember(element, "text", text)) {
            ++skipped;
            continue;
        }
        std::string name = getFileNameFromUrl(image);
        if (!isSafePictureName(name)) {
            kiln::logWarning("AdController: entry %u has a picture name that cannot be kept; left out", i);
            ++skipped;
            continue;
        }
        if (entries.size() == promo::kMaxEntries) {
            kiln::logWarning("AdController: the answer lists %u entries; only the first %zu usable ones are kept",
                             list.Size(), promo::kMaxEntries);
            break;
        }
        entries.emplace_back(std::move(image), std::move(url), std::move(text), std::move(name));
    }
    if (skipped > 0) kiln::logWarning("AdController: %zu entries left out", skipped);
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

bool AdController::isSafePictureName(const std::string& name) {
    if (!promo::isPlainName(name)) return false;
    // Every write goes through a temporary file named after it, longer by the suffix.
    if (name.size() + kiln::FileUtils::kTempSuffixLength > longestFileName()) return false;
    // A name like the game's temporary files would be cleared away as one.
    return name.find(kiln::FileUtils::kTempMark) == std::string::npos;
}

void AdController::saveImage(const std::string& url) {
    std::string name = getFileNameFromUrl(url);
    if (!isSafePictureName(name)) return;
    if (m_setPending.count(name)) return;  // two entries sharing one picture: one download
    if (pictureState(name) == PictureState::Usable) return;  // downloaded once and kept
    kiln::HttpRequest request;
    request.url = url;
    request.tag = name;
    request.maxResponseBytes = promo::kMaxPictureBytes;
    send(std::move(request), &AdController::onHttpRequestImage);
}

void AdController::onHttpRequestImage(const kiln::HttpResponse& response) {
    kiln::logDebug("AdController: %s completed", response.tag.c_str());
    // Only a whole 2xx answer is kept: a stored error page would block the real picture for good.
    if (!response.succeeded) {
        m_setPending.erase(response.tag);
        kiln::logWarning("AdController: picture %s not downloaded; error buffer: %s", response.tag.c_str(),
                         response.error.c_str());
        return;
    }
    // Checked and written on a worker: decoding a big picture would stall a frame.
    // The name stays pending until the picture is in place or refused.
    auto outcome = std::make_shared<WorkOutcome>();
    const std::string dir = dataDir();
    const std::string name = response.tag;
    const uint64_t generation = m_nGeneration;
    auto bytes = std::make_shared<std::vector<uint8_t>>(response.body);
    kiln::BackgroundTask::start(
        [outcome, dir, name, bytes] { return promo::publishPicture(dir, name, *bytes, outcome->why); },
        [this, outcome, name, generation](bool published) {
            if (generation != m_nGeneration) return;
            m_setPending.erase(name);
            m_mapPictureChecks.erase(name);
            if (!published) {
                kiln::logWarning("AdController: picture %s refused: %s", name.c_str(), outcome->why.c_str());
                return;
            }
            kiln::logDebug("AdController: path: %s", picturePath(name).c_str());
            PictureCheck check;
            check.usable = statPicture(picturePath(name), check.size, check.modified);
            m_mapPictureChecks[name] = check;
            kiln::NotificationCenter::instance().postNotification(kFeedChangedNotification);
        },
        1);
}

AdController::PictureState AdController::pictureState(const std::string& name) {
    PictureCheck now;
    if (!statPicture(picturePath(name), now.size, now.modified)) return PictureState::Missing;
    auto known = m_mapPictureChecks.find(name);
    if (known != m_mapPictureChecks.end() && known->second.size == now.size && known->second.modified == now.modified)
        return known->second.usable ? PictureState::Usable : PictureState::Unusable;
    if (!m_setChecking.count(name)) checkPictureAhead(name, now);
    return PictureState::Checking;
}

// A stored picture not checked yet (an earlier start's, or changed on disk) is
// decoded once on a worker; until it has been, its entry is not offered.
void AdController::checkPictureAhead(const std::string& name, PictureCheck seen) {
    m_setChecking.insert(name);
    auto outcome = std::make_shared<WorkOutcome>();
    const std::string dir = dataDir();
    const uint64_t generation = m_nGeneration;
    kiln::BackgroundTask::start(
        [outcome, dir, name] { return promo::checkStoredPicture(dir, name, outcome->why); },
        [this, outcome, name, seen, generation](bool usable) {
            if (generation != m_nGeneration) return;
            m_setChecking.erase(name);
            PictureCheck check = seen;
            check.usable = usable;
            m_mapPictureChecks[name] = check;
            if (usable) kiln::NotificationCenter::instance().postNotification(kFeedChangedNotification);
            else kiln::logWarning("AdController: picture %s is not offered: %s", name.c_str(), outcome->why.c_str());
        },
        1);
}

bool AdController::readList(const char* cacheFile, std::vector<AdResource>& entries) {
    entries.clear();
    std::string path = listPath(cacheFile);
    if (!kiln::FileUtils::instance().isFileExist(path)) return false;
    std::string text = promo::readSmallFile(path, promo::kMaxListBytes);
    if (!parseCache(text, entries)) {
        kiln::logWarning("AdController: %s is not a promotion list (or over %zu bytes); nothing offered", cacheFile,
                         promo::kMaxListBytes);
        return false;
    }
    return true;
}

AdResource* AdController::pickEntry(const char* cacheFile, std::unique_ptr<AdResource>& holder) {
    holder.reset();
    // Lists kept while a server was set are not offered once it is gone.
    if (getServerAddress().empty()) return nullptr;
    std::vector<AdResource> entries;
    if (!readList(cacheFile, entries)) return nullptr;
    std::vector<AdResource*> ready;
    for (AdResource& entry : entries)
        if (pictureState(entry.getLocalIcon()) == PictureState::Usable) ready.push_back(&entry);
    if (ready.empty()) return nullptr;
    long index = kiln::gameRandom().next() % static_cast<long>(ready.size());
    holder = std::make_unique<AdResource>(*ready[static_cast<size_t>(index)]);
    return holder.get();
}

// Each list has its own holder, so asking for an icon entry leaves the last more-games entry
// alive.
AdResource* AdController::getCrossAd() { return pickEntry(kCrossFile, m_pCrossAd); }

AdResource* AdController::getIconAd() { return pickEntry(kIconFile, m_pIconAd); }

void AdController::reset() {
    ++m_nGeneration;
    m_mapPictureChecks.clear();
    m_setPending.clear();
    m_setChecking.clear();
    m_pCrossAd.reset();
    m_pIconAd.reset();
    m_bFolderReady = false;
}
