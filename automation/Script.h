#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "automation/NodeSelector.h"

namespace tarnwick {

// One line of an automation script, checked and ready to run. Points are window pixels with
// the origin at the top-left, as a pointer gives them; times are game seconds.
struct ScriptCommand {
    enum class Kind {
        Wait,        // wait S
        Tap,         // tap X Y
        Down,        // down N X Y
        Move,        // move N X Y
        Up,          // up N X Y
        Drag,        // drag X1 Y1 X2 Y2 S
        TapNode,     // tapnode SELECTOR
        KeyBack,     // key back
        Key,         // key NAME: fullscreen|pause|zoomin|zoomout|left|right|up|down, or SDL's key name
        Pad,         // pad BUTTON, or pad AXIS VALUE
        Resize,      // resize W H (the window's new size in pixels)
        Background,  // background
        Foreground,  // foreground
        Screenshot,  // screenshot FILE.png
        Dump,        // dump FILE.json
        Store,       // store FILE.json
        Quit,        // quit
    };
    Kind kind = Kind::Quit;
    int line = 0;                          // 1-based line number in the file
    std::string text;                      // the line as written (without the line end)
    int touchId = 0;                       // Down, Move, Up
    float x = 0.f, y = 0.f;                // Tap, Down, Move, Up; Drag's start
    float x2 = 0.f, y2 = 0.f;              // Drag's end
    float seconds = 0.f;                   // Wait, Drag
    std::string file;                      // Screenshot, Dump, Store
    std::string key;                       // Key: the key's name as written; Pad: the button or axis
    int32_t sdlKey = 0;                    // Key: the SDL_Keycode it sends
    uint16_t modifiers = 0;                // Key: the SDL_Keymod held with it (Shift+, Ctrl+, Alt+)
    int padButton = -1;                    // Pad: the SDL_GameControllerButton pressed, or -1
    int padAxis = -1;                      // Pad: the SDL_GameControllerAxis held, or -1
    float axisValue = 0.f;                 // Pad: where the axis is held (sticks -1..1, triggers 0..1)
    int width = 0, height = 0;             // Resize
    std::optional<NodeSelector> selector;  // TapNode
};

struct Script {
    std::string fileName;  // as given, for messages
    std::vector<ScriptCommand> commands;
};

// Reads automation scripts. One command per line; '#' at the start of a line or after a space
// starts a comment; blank lines are skipped. File names and selectors are the rest of the line
// (they may hold spaces); a file name is relative to the folder the script runs in and stays in
// it (no absolute path, no ".."). The whole script is checked before anything runs, so a bad
// line never leaves a half-run behind.
class ScriptParser {
public:
    // Longest wait or drag one line may ask for, in seconds (guards against typos that would
    // make a run seem to hang).
    static constexpr float kMaxSeconds = 3600.f;
    // Touch ids a script may use (the mouse wheel's pinch uses 100 and 101).
    static constexpr int kMaxTouchId = 99;
    // A resize beyond this side is refused (the canvas would not fit in memory).
    static constexpr int kMaxWindowSide = 16384;
    // Larger scripts are refused.
    static constexpr size_t kMaxScriptBytes = 1u << 20;

    struct Error {
        int line = 0;
        std::string text;     // the line as written
        std::string message;  // what is wrong
    };
    struct Result {
        std::optional<Script> script;
        std::optional<Error> error;
    };

    static Result parse(const std::string& source, const std::string& fileName);
    // One line alone; nullopt for a blank or comment line; `error` set when the line is bad.
    static std::optional<ScriptCommand> parseLine(const std::string& line, int lineNumber, std::string& error);

    // "script FILE:LINE: <the line>: <what is wrong>" (also used for lines that fail when run).
    static std::string formatError(const std::string& fileName, int line, const std::string& text,
                                   const std::string& message);
};

}  // namespace tarnwick
