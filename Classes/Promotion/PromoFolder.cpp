#include "Promotion/PromoFolder.h"

#include <rapidjson/document.h>
#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>

#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"
#include "kiln/render/image.h"

namespace promo {
namespace fs = std::filesystem;

namespace {

// Held by everything that changes the folder (see the header).
std::mutex& folderLock() {
    static std::mutex lock;
    return lock;
}

// The list files of the feed, in its folder and, from older builds, loose in the data directory.
const char* const kListFiles[] = {kCrossListFile, kIconListFile};

// Files of the game's own that an old list might have named as its picture:
// the clear-out of the old caches never touches these.
const char* const kGameFiles[] = {kCrossListFile, kIconListFile, "log.txt", "UserDefault.json",
                                  "UserDefault.json.damaged", "Pictures", kFolderName};

bool isGameFile(const std::string& name) {
    for (const char* own : kGameFiles)
        if (strcasecmp(name.c_str(), own) == 0) return true;
    return false;
}

uintmax_t picturesBytesBesides(const std::string& dir, const std::string& name) {
    uintmax_t total = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(dir, error)) {
        if (entry.path().filename() == name) continue;
        std::error_code sizeError;
        if (entry.is_regular_file(sizeError)) {
            uintmax_t size = entry.file_size(sizeError);
            if (!sizeError) total += size;
        }
    }
    return total;
}

}  // namespace

bool isPlainName(const std::string& name) {
    if (name.empty() || name[0] == '.') return false;
    for (char c : name) {
        unsigned char u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || u < 0x20 || u == 0x7f) return false;
    }
    return true;
}

std::string folderPath(const std::string& dataDir) { return dataDir + kFolderName + "/"; }

std::string picturesPath(const std::string& dataDir) { return folderPath(dataDir) + kPicturesName + "/"; }

std::string readSmallFile(const std::string& path, size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "";
    // Sized from the file, so a list of a few kilobytes costs a few kilobytes, not the cap.
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || static_cast<unsigned long long>(size) > maxBytes) return "";
    std::string text(static_cast<size_t>(size), '\0');
    in.read(text.data(), size);
    text.resize(static_cast<size_t>(in.gcount()));
    return text;
}

std::set<std::string> namesInList(const std::string& listText) {
    std::set<std::string> names;
    rapidjson::Document doc;
    std::string error;
    if (listText.empty() || !kiln::parseJsonDocument(doc, listText, error) || !doc.IsObject()) return names;
    auto array = doc.FindMember("array");
    if (array == doc.MemberEnd() || !array->value.IsArray()) return names;
    for (const rapidjson::Value& element : array->value.GetArray()) {
        if (!element.IsObject()) continue;
        auto name = element.FindMember("localicon");
        if (name != element.MemberEnd() && name->value.IsString())
            names.insert(std::string(name->value.GetString(), name->value.GetStringLength()));
    }
    return names;
}

bool prepareFolder(const std::string& dataDir, std::string& why) {
    std::lock_guard<std::mutex> lock(folderLock());
    std::error_code error;
    const std::string folder = folderPath(dataDir);
    if (!fs::is_directory(folder, error)) {
        // The old caches sat beside the game's own files under the server's
        // names; they go once, the first time this folder is made.
        for (const char* list : kListFiles) {
            const std::string old = dataDir + list;
            for (const std::string& name : namesInList(readSmallFile(old, kMaxListBytes)))
                if (isPlainName(name) && !isGameFile(name)) fs::remove(dataDir + name, error);
            fs::remove(old, error);
        }
    }
    fs::create_directories(picturesPath(dataDir), error);
    if (!fs::is_directory(picturesPath(dataDir), error)) {
        why = "cannot make " + picturesPath(dataDir) + (error ? " (" + error.message() + ")" : "");
        return false;
    }
    return true;
}

bool checkPictureBytes(const std::vector<uint8_t>& bytes, std::string& why) {
    if (bytes.size() > kMaxPictureBytes + 1) {
        why = "larger than " + std::to_string(kMaxPictureBytes) + " bytes";
        return false;
    }
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    bool hasAlpha = false;
    bool decoded = false;
    switch (kiln::Image::detectFormat(bytes.data(), bytes.size())) {
        case kiln::ImageFormat::Png:
            decoded = kiln::decodePng(bytes.data(), bytes.size(), rgba, width, height, hasAlpha, why);
            break;
        case kiln::ImageFormat::Jpeg:
            decoded = kiln::decodeJpeg(bytes.data(), bytes.size(), rgba, width, height, why);
            break;
        default:
            why = "not a PNG or JPEG picture";
            return false;
    }
    if (!decoded) {
        if (why.empty()) why = "does not decode";
        return false;
    }
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        why = std::to_string(width) + " x " + std::to_string(height) + " is over " + std::to_string(kMaxPictureSide) +
              " on a side";
        return false;
    }
    return true;
}

bool publishPicture(const std::string& dataDir, const std::string& name, const std::vector<uint8_t>& bytes,
                    std::string& why) {
    if (!isPlainName(name)) {
        why = "not a plain file name";
        return false;
    }
    if (!checkPictureBytes(bytes, why)) return false;
    std::lock_guard<std::mutex> lock(folderLock());
    const std::string dir = picturesPath(dataDir);
    uintmax_t others = picturesBytesBesides(dir, name);
    if (others + bytes.size() + 1 > kMaxFolderBytes) {
        why = "the promotion folder would pass " + std::to_string(kMaxFolderBytes) + " bytes";
        return false;
    }
    std::vector<uint8_t> stored = bytes;
    stored.push_back(0);  // the stored picture ends in one zero byte
    if (!kiln::FileUtils::writeFileAtomically(dir + name, stored.data(), stored.size())) {
        why = "could not be written";
        return false;
    }
    return true;
}

bool checkStoredPicture(const std::string& dataDir, const std::string& name, std::string& why) {
    if (!isPlainName(name)) {
        why = "not a plain file name";
        return false;
    }
    std::string text = readSmallFile(picturesPath(dataDir) + name, kMaxPictureBytes + 1);
    if (text.empty()) {
        why = "missing, empty or larger than " + std::to_string(kMaxPictureBytes) + " bytes";
        return false;
    }
    return checkPictureBytes(std::vector<uint8_t>(text.begin(), text.end()), why);
}

size_t removeUnlistedPictures(const std::string& dataDir, const std::set<std::string>& alsoKeep) {
    std::lock_guard<std::mutex> lock(folderLock());
    std::set<std::string> keep = alsoKeep;
    for (const char* list : kListFiles) {
        std::set<std::string> names = namesInList(readSmallFile(folderPath(dataDir) + list, kMaxListBytes));
        keep.insert(names.begin(), names.end());
    }
    size_t removed = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(picturesPath(dataDir), error)) {
        std::string name = entry.path().filename().string();
        // A temporary file of a write under way is the writer's to finish or remove.
        if (keep.count(name) || name.find(kiln::FileUtils::kTempMark) != std::string::npos) continue;
        std::error_code removeError;
        if (fs::remove_all(entry.path(), removeError) > 0) ++removed;
    }
    return removed;
}

}  // namespace promo
