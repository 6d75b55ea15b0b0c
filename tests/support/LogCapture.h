#pragma once

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace tw::testing {

// Collects the log lines while alive; the log goes back to its default sink when it goes.
class LogCapture {
public:
    struct Line {
        tw::LogLevel level;
        std::string tag;
        std::string message;
    };

    LogCapture() {
        tw::setLogSink([this](tw::LogLevel level, const std::string& tag, const std::string& message) {
            lines_.push_back({level, tag, message});
        });
    }
    ~LogCapture() { tw::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line as "[tag] message\n", in order.
    std::string text() const {
        std::string all;
        for (const Line& line : lines_) all += "[" + line.tag + "] " + line.message + "\n";
        return all;
    }
    const std::vector<Line>& lines() const { return lines_; }
    // The messages at `atLeast` or above, in order.
    std::vector<std::string> messages(tw::LogLevel atLeast = tw::LogLevel::Debug) const {
        std::vector<std::string> out;
        for (const Line& line : lines_)
            if (line.level >= atLeast) out.push_back(line.message);
        return out;
    }
    // The messages logged under `tag`, in order.
    std::vector<std::string> messagesTagged(const std::string& tag) const {
        std::vector<std::string> out;
        for (const Line& line : lines_)
            if (line.tag == tag) out.push_back(line.message);
        return out;
    }
    // Whether a message at `atLeast` or above holds `text`.
    bool contains(const std::string& text, tw::LogLevel atLeast = tw::LogLevel::Debug) const {
        for (const Line& line : lines_)
            if (line.level >= atLeast && line.message.find(text) != std::string::npos) return true;
        return false;
    }
    // The warnings and errors, one message a line, each ended by "\n".
    std::string warningText() const {
        std::string all;
        for (const std::string& message : messages(tw::LogLevel::Warning)) all += message + "\n";
        return all;
    }
    void clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
};

}  // namespace tw::testing
