#pragma once

#include <functional>
#include <string>
#include <vector>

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

// A line kept back instead of written (see LogHold).
struct HeldLogLine {
    LogLevel level;
    std::string tag, message;
};
// While one exists on a thread, the lines that thread logs are kept in it instead of written:
// a worker holds what its work logs, and the thread that takes the work writes it
// (writeHeldLogLines), so that the log reads as if the work were done there. One at a time per
// thread.
class LogHold {
public:
    LogHold();
    ~LogHold();
    LogHold(const LogHold&) = delete;
    LogHold& operator=(const LogHold&) = delete;
    // The lines held so far, in order; the hold goes on empty.
    std::vector<HeldLogLine> take();

private:
    std::vector<HeldLogLine> lines_;
};
// Writes held lines as logMessage would have.
void writeHeldLogLines(const std::vector<HeldLogLine>& lines);

}  // namespace tw

#define TW_LOGD(tag, ...) ::tw::logMessage(::tw::LogLevel::Debug, tag, __VA_ARGS__)
#define TW_LOGI(tag, ...) ::tw::logMessage(::tw::LogLevel::Info, tag, __VA_ARGS__)
#define TW_LOGW(tag, ...) ::tw::logMessage(::tw::LogLevel::Warning, tag, __VA_ARGS__)
#define TW_LOGE(tag, ...) ::tw::logMessage(::tw::LogLevel::Error, tag, __VA_ARGS__)
