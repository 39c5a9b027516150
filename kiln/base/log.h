#pragma once
// printf-style logging with levels. Lines go to stderr and to an optional sink
// (the game keeps a debug file; tests capture lines to check error messages).
#include <cstdarg>
#include <functional>
#include <string>

namespace kiln {

enum class LogLevel { Debug, Info, Warning, Error };

void logMessage(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logMessageV(LogLevel level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
// logInfo("Config %s: row %d", ...) formats like printf; the compiler checks the
// arguments against the format. To log text that is not a literal, pass it as
// an argument: logInfo("%s", text).
#define KILN_LOG_FN(name) void name(const char* format, ...) __attribute__((format(printf, 1, 2)));
KILN_LOG_FN(logDebug)
KILN_LOG_FN(logInfo)
KILN_LOG_FN(logWarning)
KILN_LOG_FN(logError)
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
