#pragma once

#include <string>

#include "desktop/Script.h"

namespace tarnwick {

class DesktopHost;

// Carries out an automation script on a running host, line by line. Files the script names
// (screenshots, dumps) are relative to the current directory. A line that cannot be carried
// out (no visible node matches, a file cannot be written) stops the run with exit status 1
// and the message "script FILE:LINE: <the line>: <what is wrong>". Reaching the end of the
// script is the same as `quit`. Dumps give rectangles in pixels of the game's canvas, which
// are the window's own unless the window was resized after launch.
class ScriptRunner {
public:
    static constexpr int kFailedExitStatus = 1;
    struct Outcome {
        int exitStatus = 0;
        std::string message;  // "" when the script ran to its end or quit
    };

    explicit ScriptRunner(DesktopHost& host) : host_(host) {}

    // Reads, checks and runs a script file; an unreadable or malformed file fails before any
    // line runs.
    Outcome runFile(const std::string& path);
    Outcome run(const Script& script);
    // One command; "" on success, otherwise what is wrong.
    std::string execute(const ScriptCommand& command);

private:
    DesktopHost& host_;
};

}  // namespace tarnwick
