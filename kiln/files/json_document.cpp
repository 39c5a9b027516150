/*
 * Measures how deep JSON text nests with a flat scan, then parses it only if that is within the
 * caller's limit.
 */
#include "kiln/files/json_document.h"

#include <rapidjson/error/en.h>

namespace kiln {

int jsonNestingDepth(const char* text, size_t length, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') ++i;  // the escaped character cannot end the string
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With limit 2, "[[[" returns 3 at the third bracket and the rest is not scanned;
            // "[[1],[2]]" gives 2, since siblings do not add up.
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return limit + 1;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is skipped, so the count cannot go negative and hide later
            // nesting.
            --depth;
        }
    }
    return deepest;
}

bool parseJsonDocument(rapidjson::Document& doc, const std::string& text, std::string& error, int maxDepth) {
    if (jsonNestingDepth(text.data(), text.size(), maxDepth) > maxDepth) {
        // Leaves no earlier content behind in a reused document.
        doc.SetNull();
        error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        return false;
    }
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError()) {
        error = "offset " + std::to_string(doc.GetErrorOffset()) + ": " + rapidjson::GetParseError_En(doc.GetParseError());
        return false;
    }
    return true;
}

}  // namespace kiln
