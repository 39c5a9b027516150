/*
 * Reads a property list into a flat map in one pass over the children of the top-level dict, which
 * must alternate between key and value. Each value is stored with both a number and a text form
 * where it has them, so the typed getters can convert without the XML. The document is local to
 * the parse, and the map holds its own copies. A failed parse leaves the map empty.
 */
#include "kiln/particles/plist_dict.h"

#include <tinyxml2.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kiln {
namespace {

// Whole-text number parse ("12", " -0.5 ", "1e3"); false for anything else.
bool parseNumber(const char* text, double& out) {
    if (!text) return false;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r') ++text;
    if (!*text) return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    double v = std::strtod(text, &end);
    if (end == text || errno == ERANGE || !std::isfinite(v)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') ++end;
    // Leftover characters mean the text was not wholly a number: "12px" stops at 'p' and is
    // refused.
    if (*end) return false;
    out = v;
    return true;
}

}  // namespace

bool PlistDict::parse(const std::string& xml, std::string* error) {
    values_.clear();
    // Drops the pairs read so far, so callers never see half a dictionary.
    auto fail = [&](const std::string& why) {
        values_.clear();
        if (error) *error = why;
        return false;
    };
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        const char* detail = doc.ErrorStr();
        return fail(std::string("bad XML (") + (detail ? detail : "parse error") + ")");
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) return fail("no root element");
    const tinyxml2::XMLElement* dict = nullptr;
    if (std::strcmp(root->Name(), "plist") == 0) dict = root->FirstChildElement("dict");
    else if (std::strcmp(root->Name(), "dict") == 0) dict = root;
    if (!dict) return fail("not a property list with a top-level <dict>");

    for (const tinyxml2::XMLElement* e = dict->FirstChildElement(); e; e = e->NextSiblingElement()) {
        if (std::strcmp(e->Name(), "key") != 0) return fail(std::string("unexpected <") + e->Name() + "> where a <key> belongs");
        const char* keyText = e->GetText();
        std::string key = keyText ? keyText : "";
        const tinyxml2::XMLElement* v = e->NextSiblingElement();
        if (!v) return fail("key '" + key + "' has no value");
        // Steps onto the value so that the loop's own advance lands on the next key. This has to
        // come before the `continue` below, or a skipped dict would be taken for a key and fail
        // the parse.
        e = v;
        const char* name = v->Name();
        const char* text = v->GetText();
        PlistValue value;
        // GetText gives null for an empty element, which is stored as "".
        value.text = text ? text : "";
        if (std::strcmp(name, "real") == 0 || std::strcmp(name, "integer") == 0) {
            if (!parseNumber(text, value.number)) return fail("key '" + key + "' has a bad number '" + value.text + "'");
            value.kind = PlistValue::Kind::Number;
        } else if (std::strcmp(name, "string") == 0 || std::strcmp(name, "data") == 0) {
            value.kind = PlistValue::Kind::String;
        } else if (std::strcmp(name, "true") == 0 || std::strcmp(name, "false") == 0) {
            value.kind = PlistValue::Kind::Bool;
            // Stored as 1 or 0 with the tag name as text, so number() and string() both work on
            // booleans.
            value.number = name[0] == 't' ? 1 : 0;
            value.text = name;
        } else {
            continue;  // dict, array, date: nothing a particle file needs
        }
        // A repeated key overwrites the earlier value.
        values_[key] = std::move(value);
    }
    return true;
}

// The pointer goes into the map and holds only until the next parse(), which clears it.
const PlistValue* PlistDict::find(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

double PlistDict::number(const std::string& key, double fallback) const {
    const PlistValue* v = find(key);
    if (!v) return fallback;
    // Numbers and booleans were converted during the parse. Strings are converted here on each
    // call, and one that is not a number gives the fallback.
    if (v->kind != PlistValue::Kind::String) return v->number;
    double parsed = 0;
    return parseNumber(v->text.c_str(), parsed) ? parsed : fallback;
}

std::string PlistDict::string(const std::string& key, const std::string& fallback) const {
    const PlistValue* v = find(key);
    return v ? v->text : fallback;
}

}  // namespace kiln
