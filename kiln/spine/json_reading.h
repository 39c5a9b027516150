#pragma once
// Helpers shared by the skeleton and animation readers (not part of the
// module's interface). A JsonError carries what was wrong; the reader turns
// it into one log line at the top and never lets it escape.
#include <stdexcept>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "kiln/base/color.h"

namespace kiln {

class SkeletonData;

namespace json_reading {

using Value = rapidjson::Value;

struct JsonError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

float number(const Value& obj, const char* key, float fallback);
int integer(const Value& obj, const char* key, int fallback);
bool boolean(const Value& obj, const char* key, bool fallback);
// Missing or null: fallback. Present but not a string: JsonError.
std::string string(const Value& obj, const char* key, const std::string& fallback);
// An array member (empty when missing); JsonError when not an array.
const Value& array(const Value& obj, const char* key);
// An object member; null pointer when missing; JsonError when not an object.
const Value* object(const Value& obj, const char* key);
// A list of numbers (empty when missing); JsonError when not all numbers
// or longer than the limit for one list.
std::vector<float> floats(const Value& obj, const char* key, const std::string& what);
// A JSON number as a float; JsonError when past the float range.
float toFloat(const Value& v, const char* what);
// JsonError "<what>: N is more than the L allowed" when count > limit.
void checkCount(size_t count, int limit, const std::string& what);
// "RRGGBBAA" (or "RRGGBB" with alpha 1).
Color4F color(const std::string& hex, const std::string& what);

// Reads "animations" into data (bones, slots and events already read).
void readAnimations(const Value& animations, SkeletonData& data, float scale);

}  // namespace json_reading
}  // namespace kiln
