#pragma once
#include <string>

class KelString {
public:
    // The decimal text of the value (at most 15 characters, as "%lld" in a 16-byte buffer).
    static std::string int2String(long long value);
};
