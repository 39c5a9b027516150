#include "kiln/files/user_default.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "kiln/base/log.h"
#include "kiln/files/file_utils.h"
#include "kiln/files/json_document.h"

namespace kiln {

UserDefault& UserDefault::instance() {
    // Allocated and not deleted, so destructors of other statics can still use the settings while
    // the process exits.
    static UserDefault* defaults = new UserDefault();
    return *defaults;
}

void UserDefault::setFilePath(const std::string& path) {
    path_ = path;
    reload();
}

const std::string& UserDefault::filePath() {
    if (!path_.empty()) return path_;
    // No file of its own: the one in the writable directory as it is now, so a
    // look before the game has chosen that directory does not pin the file elsewhere.
    defaultPath_ = FileUtils::instance().writablePath() + "UserDefault.json";
    // The reference is to a member that the next call rewrites, so a caller that needs the old
    // path must copy it, as loadedFrom_ does.
    return defaultPath_;
}

void UserDefault::reload() {
    loaded_ = false;
    values_.clear();
}

void UserDefault::ensureLoaded() {
    const std::string& path = filePath();
    if (loaded_ && loadedFrom_ == path) return;
    loaded_ = true;
    loadedFrom_ = path;
    values_.clear();
    damaged_ = false;
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A first run has nothing saved yet; anything else is worth a line.
        if (errno != ENOENT)
            logError("UserDefault: %s cannot be read (%s); using defaults until the next save", path.c_str(),
                     std::strerror(errno));
        return;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0 && !FileUtils::sizeAllowed(path, static_cast<unsigned long long>(size), FileKind::Settings)) {
        // Kept aside at the next save like any damaged file; the defaults meanwhile.
        damaged_ = true;
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string json = text.str();
    rapidjson::Document doc;
    std::string error;
    bool parsed = parseJsonDocument(doc, json, error);
    if (!parsed || !doc.IsObject()) {
        damaged_ = !json.empty();
        logError("UserDefault: %s is corrupt (%s); using defaults, and it is kept as %s.damaged at the next save",
                 path.c_str(), parsed ? "not an object" : error.c_str(), path.c_str());
        return;
    }
    for (auto it = doc.MemberBegin(); it != doc.MemberEnd(); ++it) {
        std::string key(it->name.GetString(), it->name.GetStringLength());
        const auto& v = it->value;
        if (v.IsBool()) values_[key] = v.GetBool();
        else if (v.IsInt()) values_[key] = v.GetInt();
        else if (v.IsNumber() && std::fabs(v.GetDouble()) <= std::numeric_limits<float>::max())
            values_[key] = static_cast<float>(v.GetDouble());
        else if (v.IsString()) values_[key] = std::string(v.GetString(), v.GetStringLength());
        else logWarning("UserDefault: %s: key \"%s\" has an unsupported value; ignored", path.c_str(), key.c_str());
    }
}

const UserDefault::Value* UserDefault::lookup(const std::string& key) {
    ensureLoaded();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) {
    const Value* v = lookup(key);
    // For an absent key v is null, and std::get_if on a null pointer returns null, so each test
    // fails and the fallback is returned. The other getters rely on this too.
    if (auto* b = std::get_if<bool>(v)) return *b;
    // A stored 2 reads as true; a stored float or string does not convert and gives the fallback.
    if (auto* i = std::get_if<int>(v)) return *i != 0;
    return fallback;
}

// A float is cut toward zero, so 3.9 gives 3 and -3.9 gives -3. Both bounds are exclusive because
// 2147483648 is one past the largest int, and casting a float outside the int range is undefined.
// NaN fails both comparisons and gives the fallback.
int UserDefault::getIntegerForKey(const std::string& key, int fallback) {
    const Value* v = lookup(key);
    if (auto* i = std::get_if<int>(v)) return *i;
    // Only a number an int can hold; beyond that (a hand-edited file) the fallback.
    if (auto* f = std::get_if<float>(v))
        return *f > -2147483648.0f && *f < 2147483648.0f ? static_cast<int>(*f) : fallback;
    if (auto* b = std::get_if<bool>(v)) return *b ? 1 : 0;
    return fallback;
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
    const Value* v = lookup(key);
    if (auto* f = std::get_if<float>(v)) return *f;
    // Integers beyond 24 bits are rounded: 16777217 becomes 16777216.
    if (auto* i = std::get_if<int>(v)) return static_cast<float>(*i);
    return fallback;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
    const Value* v = lookup(key);
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return fallback;
}

// Each setter loads first; otherwise the first get afterwards would load the file and clear the
// value just set.
void UserDefault::setBoolForKey(const std::string& key, bool value) { ensureLoaded(); values_[key] = value; }
void UserDefault::setIntegerForKey(const std::string& key, int value) { ensureLoaded(); values_[key] = value; }
void UserDefault::setFloatForKey(const std::string& key, float value) { ensureLoaded(); values_[key] = value; }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { ensureLoaded(); values_[key] = value; }

bool UserDefault::hasKey(const std::string& key) {
    ensureLoaded();
    return values_.count(key) > 0;
}

void UserDefault::deleteValueForKey(const std::string& key) {
    ensureLoaded();
    values_.erase(key);
}

bool UserDefault::flush() {
    // Without this, a flush before any get or set would write an empty object over the saved
    // settings.
    ensureLoaded();
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    for (const auto& [key, value] : values_) {
        const float* f = std::get_if<float>(&value);
        if (f && !std::isfinite(*f)) {
            // JSON has no NaN or infinity; writing one would spoil the whole file.
            logWarning("UserDefault: %s: key \"%s\" is not a finite number; not saved", filePath().c_str(), key.c_str());
            continue;
        }
        // Lengths are passed explicitly here and for string values, so a zero byte inside one does
        // not cut it short.
        w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        if (auto* b = std::get_if<bool>(&value)) w.Bool(*b);
        else if (auto* i = std::get_if<int>(&value)) w.Int(*i);
        else if (f) w.Double(*f);
        else if (auto* s = std::get_if<std::string>(&value)) w.String(s->c_str(), static_cast<rapidjson::SizeType>(s->size()));
    }
    w.EndObject();
    // True only once the root object has been closed; checked before anything on disk is touched.
    if (!w.IsComplete()) {
        logError("UserDefault: %s: the settings could not be written as JSON; the file is kept as it was",
                 filePath().c_str());
        return false;
    }
    if (damaged_) {
        // The damaged file is set aside, not silently replaced: it may be all
        // that is left of the player's settings.
        std::string aside = filePath() + ".damaged";
        if (std::rename(filePath().c_str(), aside.c_str()) == 0) logWarning("UserDefault: damaged settings kept as %s", aside.c_str());
        else logWarning("UserDefault: %s could not be kept aside (%s)", filePath().c_str(), std::strerror(errno));
        // Cleared so that a later flush does not move the newly written file over the damaged
        // copy.
        damaged_ = false;
    }
    return FileUtils::writeFileAtomically(filePath(), std::string(buffer.GetString(), buffer.GetSize()));
}

}  // namespace kiln
