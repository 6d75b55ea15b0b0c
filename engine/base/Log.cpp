#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace tw {

namespace {
LogSink& sink() {
    static LogSink s;
    return s;
}
// The hold of this thread, when it has one.
thread_local std::vector<HeldLogLine>* heldLines = nullptr;

LogLevel& minimumLevel() {
    static LogLevel level = LogLevel::Debug;
    return level;
}
const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "D";
        case LogLevel::Info:
            return "I";
        case LogLevel::Warning:
            return "W";
        case LogLevel::Error:
            return "E";
    }
    return "?";
}
}  // namespace

void logMessage(LogLevel level, const char* tag, const char* format, ...) {
    if (level < minimumLevel()) return;
    va_list args;
    va_start(args, format);
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string message;
    if (length > 0) {
        std::vector<char> buffer(static_cast<size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        message.assign(buffer.data(), static_cast<size_t>(length));
    }
    va_end(args);
    if (heldLines) {
        heldLines->push_back(HeldLogLine{level, tag ? tag : "", std::move(message)});
        return;
    }
    if (sink()) {
        sink()(level, tag ? tag : "", message);
    } else {
        writeLogLineToStderr(level, tag ? tag : "", message);
    }
}

void writeLogLineToStderr(LogLevel level, const std::string& tag, const std::string& message) {
    std::fprintf(stderr, "%s [%s] %s\n", levelName(level), tag.c_str(), message.c_str());
}

LogSink setLogSink(LogSink s) {
    LogSink previous = std::move(sink());
    sink() = std::move(s);
    return previous;
}
void setMinimumLogLevel(LogLevel level) { minimumLevel() = level; }

LogHold::LogHold() { heldLines = &lines_; }

LogHold::~LogHold() { heldLines = nullptr; }

std::vector<HeldLogLine> LogHold::take() { return std::exchange(lines_, {}); }

void writeHeldLogLines(const std::vector<HeldLogLine>& lines) {
    for (const HeldLogLine& line : lines) logMessage(line.level, line.tag.c_str(), "%s", line.message.c_str());
}

}  // namespace tw
