#pragma once

#include <string>

#include "engine/base/Log.h"

namespace tw::testing {

// Collects the log lines ("[tag] message\n") while alive; the log goes back to its default
// sink when it goes.
class LogCapture {
public:
    LogCapture() {
        tw::setLogSink([this](tw::LogLevel, const std::string& tag, const std::string& message) {
            lines_ += "[" + tag + "] " + message + "\n";
        });
    }
    ~LogCapture() { tw::setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& text() const { return lines_; }

private:
    std::string lines_;
};

}  // namespace tw::testing
