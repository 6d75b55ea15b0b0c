#pragma once

#include <functional>
#include <string>

namespace tw {

enum class LogLevel { Debug, Info, Warning, Error };

// Writes one line "<level> [<tag>] <message>" to the sink (stderr unless replaced).
void logMessage(LogLevel level, const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

// Replaces where log lines go; tests capture them, a watcher passes them on. nullptr restores
// stderr. Returns the sink it replaces (nullptr for stderr).
using LogSink = std::function<void(LogLevel, const std::string& tag, const std::string& message)>;
LogSink setLogSink(LogSink sink);
// Writes the line as the log does when no sink is set.
void writeLogLineToStderr(LogLevel level, const std::string& tag, const std::string& message);
// Lines below this level are dropped (default Debug).
void setMinimumLogLevel(LogLevel level);

}  // namespace tw

#define TW_LOGD(tag, ...) ::tw::logMessage(::tw::LogLevel::Debug, tag, __VA_ARGS__)
#define TW_LOGI(tag, ...) ::tw::logMessage(::tw::LogLevel::Info, tag, __VA_ARGS__)
#define TW_LOGW(tag, ...) ::tw::logMessage(::tw::LogLevel::Warning, tag, __VA_ARGS__)
#define TW_LOGE(tag, ...) ::tw::logMessage(::tw::LogLevel::Error, tag, __VA_ARGS__)
