#pragma once
// Reading JSON text that may be damaged or hostile. The nesting is measured
// before parsing and anything deeper than `maxDepth` is refused, then the text is
// parsed without recursion, so no file can overflow the stack of the parser or
// of a reader that walks the document afterwards.
#include <rapidjson/document.h>

#include <cstddef>
#include <string>

#include "kiln/files/files_settings.h"

namespace kiln {

constexpr int kMaxJsonDepth = files_settings::kMaxJsonDepth;

// The deepest nesting of arrays and objects in `text` (strings skipped); stops
// counting once past `limit` and returns limit + 1.
int jsonNestingDepth(const char* text, size_t length, int limit = kMaxJsonDepth);

// Parses `text` into `doc`. False with `error` set ("nested deeper than 128
// levels", "offset 12: Missing a comma ...") when it is too deep or not JSON.
bool parseJsonDocument(rapidjson::Document& doc, const std::string& text, std::string& error,
                       int maxDepth = kMaxJsonDepth);

}  // namespace kiln
