#pragma once
// printf-style logging with levels. Lines go to stderr and to an optional sink
// (the game keeps a debug file; tests capture lines to check error messages).
#include <functional>
#include <string>

namespace kiln {

enum class LogLevel { Debug, Info, Warning, Error };

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
#define KILN_LOG_FN(name, level) \
    template <class... A> void name(const char* f, A... a) { logMessage(level, f, a...); } \
    inline void name(const char* f) { logMessage(level, "%s", f); }
KILN_LOG_FN(logDebug, LogLevel::Debug)
KILN_LOG_FN(logInfo, LogLevel::Info)
KILN_LOG_FN(logWarning, LogLevel::Warning)
KILN_LOG_FN(logError, LogLevel::Error)
#undef KILN_LOG_FN

// Lines below this level are dropped (default: Info; BRINDLEBAKE_LOG=debug lowers it).
void setLogLevel(LogLevel level);
LogLevel logLevel();
// Echo to stderr on or off (tests turn it off to keep their output short).
void setLogToStderr(bool on);
// Every line that passes the level filter also goes here; empty to remove.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);

}  // namespace kiln
