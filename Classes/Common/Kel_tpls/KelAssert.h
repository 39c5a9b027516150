#pragma once
// Soft assertions: a broken expectation is logged as "Assert failed: <message>"
// and the game goes on (the caller skips the step).
#include "kiln/base/log.h"

namespace kel {
inline void assertFailed(const char* message) { kiln::logError("Assert failed: %s", message); }
}  // namespace kel

#define KEL_ASSERT(condition, message)              \
    do {                                            \
        if (!(condition)) kel::assertFailed(message); \
    } while (0)
