#pragma once

#include <string>

#include "automation/Script.h"

namespace tarnwick {

class SdlHost;

// Carries out an automation script on a running host, line by line. Files the script names
// (screenshots, dumps) are relative to its working folder (the current directory unless given)
// and must stay inside it: a name that leads out through a link, that names a link, something
// other than a regular file or the game's live store (its file or the SQLite files beside it)
// is refused. A line that cannot be carried out (no visible node matches, a file cannot be
// written) stops the run with exit status 1 and the message "script FILE:LINE: <the line>:
// <what is wrong>". Reaching the end of the script is the same as `quit`. Dumps give rectangles
// in pixels of the game's canvas, which are the window's own unless the window was resized
// after launch. A pad command acts as one game controller plugged in.
class ScriptRunner {
public:
    static constexpr int kFailedExitStatus = 1;
    struct Outcome {
        int exitStatus = 0;
        std::string message;  // "" when the script ran to its end or quit
    };

    explicit ScriptRunner(SdlHost& host, std::string workingFolder = "")
        : host_(host), workingFolder_(std::move(workingFolder)) {}

    // Reads, checks and runs a script file; a file that cannot be read, is not a regular file
    // (a folder, a FIFO, a device), is larger than ScriptParser::kMaxScriptBytes or is malformed
    // fails before any line runs.
    Outcome runFile(const std::string& path);
    Outcome run(const Script& script);
    // One command; "" on success, otherwise what is wrong.
    std::string execute(const ScriptCommand& command);

private:
    // Where a script's file name leads in the working folder; "" with `path` set when it may be
    // written there, otherwise why not.
    std::string outputPath(const std::string& file, std::string& path) const;

    // A pad command through the window's own controller events: first the axis held by the last
    // one goes back to rest, then the button goes down and up, or the axis is held.
    void padCommand(const ScriptCommand& command);

    SdlHost& host_;
    std::string workingFolder_;  // "" for the current directory
    int heldAxis_ = -1;          // the SDL_GameControllerAxis a pad command holds, or -1
};

}  // namespace tarnwick
