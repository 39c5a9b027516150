#include "kiln/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <cstring>
#include <mutex>

namespace kiln {
namespace {

LogLevel initialLevel() {
    const char* env = std::getenv("BRINDLEBAKE_LOG");
    // Only the exact text "debug" lowers the level; an unset variable or another spelling such as
    // "DEBUG" leaves it at Info.
    return env && std::strcmp(env, "debug") == 0 ? LogLevel::Debug : LogLevel::Info;
}

// Workers (the HTTP client, a photo being written, a skeleton read ahead) log
// too: the level is read without the lock, the rest under it, one line at a time.
std::atomic<LogLevel> g_level{initialLevel()};
bool g_stderr = true;
LogSink g_sink;

std::mutex& logLock() {
    static std::mutex mutex;
    return mutex;
}

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void logMessageV(LogLevel level, const char* format, va_list args) {
    if (level < g_level) return;
    char buffer[2048];
    std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard<std::mutex> lock(logLock());
    if (g_stderr) std::fprintf(stderr, "[%s] %s\n", levelName(level), buffer);
    if (g_sink) g_sink(level, buffer);
}

void logMessage(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logMessageV(level, format, args);
    va_end(args);
}

#define KILN_LOG_FN(name, level)                \
    void name(const char* format, ...) {        \
        va_list args;                           \
        va_start(args, format);                 \
        logMessageV(level, format, args);       \
        va_end(args);                           \
    }
KILN_LOG_FN(logDebug, LogLevel::Debug)
KILN_LOG_FN(logInfo, LogLevel::Info)
KILN_LOG_FN(logWarning, LogLevel::Warning)
KILN_LOG_FN(logError, LogLevel::Error)
#undef KILN_LOG_FN

void setLogLevel(LogLevel level) { g_level = level; }
LogLevel logLevel() { return g_level; }
void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(logLock());
    g_stderr = on;
}
void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logLock());
    g_sink = std::move(sink);
}

}  // namespace kiln
