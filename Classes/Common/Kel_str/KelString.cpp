/*
 * Formats a number in a stack buffer that snprintf cannot overrun.
 */
#include "Common/Kel_str/KelString.h"

#include <cstdio>

std::string KelString::int2String(long long value) {
    char text[16] = {0};
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}
