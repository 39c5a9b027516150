#pragma once
// The top-level <dict> of an XML property list, as the particle editor saves
// it: keys mapped to numbers, strings and booleans. Nested dicts and arrays
// are skipped; particle files have none that matter.
#include <map>
#include <string>

namespace kiln {

struct PlistValue {
    enum class Kind { Number, String, Bool };
    Kind kind = Kind::Number;
    double number = 0;
    std::string text;  // the element's text (numbers keep theirs too)
};

class PlistDict {
public:
    // Parses XML text; false with `error` set (one short sentence) when the
    // text is not a property list with a top-level dict, or a value is bad.
    bool parse(const std::string& xml, std::string* error);

    bool has(const std::string& key) const { return values_.count(key) != 0; }
    const PlistValue* find(const std::string& key) const;
    // A number (or a string/bool that reads as one), else `fallback`.
    double number(const std::string& key, double fallback = 0) const;
    // A string value (numbers give their text), else `fallback`.
    std::string string(const std::string& key, const std::string& fallback = "") const;
    size_t size() const { return values_.size(); }

private:
    std::map<std::string, PlistValue> values_;
};

}  // namespace kiln
