#pragma once
// Small persisted settings (the sound switch and the like), kept as a JSON
// object in "UserDefault.json" in the writable directory. flush() writes the
// whole file atomically. An unreadable or corrupt file (not JSON, not an object,
// nested absurdly deep) gives the defaults and a log line; reading never touches
// it, and the next flush keeps it aside as "<file>.damaged" before writing anew.
#include <map>
#include <string>
#include <variant>

namespace kiln {

class UserDefault {
public:
    static UserDefault& instance();

    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setStringForKey(const std::string& key, const std::string& value);
    bool hasKey(const std::string& key);
    void deleteValueForKey(const std::string& key);

    bool flush();
    // The file; "" (the default) means "<writable path>/UserDefault.json", following
    // the writable path (the settings are read again from there when it changes).
    void setFilePath(const std::string& path);
    const std::string& filePath();
    // Forgets what is in memory so the next get reads the file again (a "restart").
    void reload();

private:
    using Value = std::variant<bool, int, float, std::string>;
    void ensureLoaded();
    // The stored value, or null.
    const Value* lookup(const std::string& key);
    std::map<std::string, Value> values_;
    std::string path_;
    std::string defaultPath_;
    std::string loadedFrom_;
    bool loaded_ = false;
    bool damaged_ = false;  // the file on disk could not be read as settings
};

}  // namespace kiln
