/*
 * Reads a script file, has the whole of it parsed, and then plays its commands one after another
 * against the host. Each command becomes host calls and gives back a text that is empty on
 * success; the first text that is not empty ends the run with a message naming the script line.
 * After a command that went well, the host is also asked about a fatal load error and, when it has
 * a window, about a request to quit. A script that reaches its end or a quit command gives the
 * default outcome.
 */
#include "desktop/ScriptRunner.h"

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/DesktopHost.h"
#include "desktop/NodeDump.h"
#include "engine/nodes/Node.h"
#include "engine/store/KeyValueStore.h"

namespace tarnwick {

namespace {

// Replaces the file's old content and writes the bytes without line-end translation. The stream is
// closed before it is tested, because buffered data may fail only when it is flushed.
bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    return bool(out);
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::runFile(const std::string& path) {
    // A folder opens as an empty stream on some systems and would run as an empty script.
    std::error_code error;
    // The error_code overload does not throw; a path that does not exist counts as no folder here
    // and fails at the open below.
    if (std::filesystem::is_directory(path, error))
        return {kFailedExitStatus, "script " + path + ": is a folder, not a file"};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {kFailedExitStatus, "script " + path + ": cannot read the file"};
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on text and not the bad bit on in, so it passes this test
    // and runs as an empty script.
    if (in.bad()) return {kFailedExitStatus, "script " + path + ": cannot read the file"};
    ScriptParser::Result parsed = ScriptParser::parse(text.str(), path);
    if (parsed.error) {
        const auto& e = *parsed.error;
        if (e.line == 0) return {kFailedExitStatus, "script " + path + ": " + e.message};
        return {kFailedExitStatus, ScriptParser::formatError(path, e.line, e.text, e.message)};
    }
    return run(*parsed.script);
}

ScriptRunner::Outcome ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        // Ends the run before execute is called, so commands after a quit are not played.
        if (command.kind == ScriptCommand::Kind::Quit) return {};
        const std::string problem = execute(command);
        if (!problem.empty()) {
            return {kFailedExitStatus, ScriptParser::formatError(script.fileName, command.line, command.text, problem)};
        }
        const std::string fatal = host_.fatalLoadError();
        if (!fatal.empty()) {
            return {DesktopHost::kFatalLoadExitStatus,
                    ScriptParser::formatError(script.fileName, command.line, command.text,
                                              "the game cannot go on: " + fatal)};
        }
        // The window was closed under the script.
        if (host_.shouldQuit() && !host_.isHeadless()) return {};
    }
    return {};
}

std::string ScriptRunner::execute(const ScriptCommand& c) {
    using Kind = ScriptCommand::Kind;
    switch (c.kind) {
        case Kind::Wait:
            host_.advance(c.seconds);
            return "";
        case Kind::Tap:
            host_.tap(tw::Vec2(c.x, c.y));
            return "";
        case Kind::Down:
            host_.touchDown(c.touchId, tw::Vec2(c.x, c.y));
            return "";
        case Kind::Move:
            host_.touchMove(c.touchId, tw::Vec2(c.x, c.y));
            return "";
        case Kind::Up:
            host_.touchUp(c.touchId, tw::Vec2(c.x, c.y));
            return "";
        case Kind::Drag: {
            const tw::Vec2 from(c.x, c.y), to(c.x2, c.y2);
            host_.touchDown(0, from);
            // The time is rounded to whole steps. With 4 steps t takes 0.25, 0.5, 0.75 and 1, so
            // the last move lands on the end point before the touch goes up. A time under half a
            // step gives 0 steps: one move goes straight to the end point and no step runs.
            const long steps = std::lround(double(c.seconds) / double(DesktopHost::kStep));
            for (long i = 1; i <= steps; ++i) {
                host_.step();
                const float t = float(i) / float(steps);
                host_.touchMove(0, from + (to - from) * t);
            }
            if (steps == 0) host_.touchMove(0, to);
            host_.touchUp(0, to);
            return "";
        }
        case Kind::TapNode: {
            tw::Node* scene = host_.getRunningScene();
            if (!scene) return "no scene is running";
            // Looked up when the command runs, so it sees the scene as the earlier commands left
            // it. The parser sets the selector for each TapNode, and a command built by other
            // means must have one too.
            tw::Node* node = c.selector->findIn(scene);
            if (!node) return "no visible node matches " + c.selector->toString();
            const tw::Rect rect = host_.windowRectOf(node);
            host_.tap(tw::Vec2(rect.getMidX(), rect.getMidY()));
            return "";
        }
        case Kind::KeyBack:
            host_.pressBack();
            return "";
        // Through the window's own events, as a player's key or window manager sends them.
        case Kind::Key: {
            SDL_Event e{};
            e.type = SDL_KEYDOWN;
            // Only the key press is sent, with no release. The last arm stands for down and also
            // takes any name not listed above it, so it relies on the parser's check of key names.
            e.key.keysym.sym = c.key == "fullscreen" ? SDLK_F11
                               : c.key == "pause"    ? SDLK_p
                               : c.key == "zoomin"   ? SDLK_PLUS
                               : c.key == "zoomout"  ? SDLK_MINUS
                               : c.key == "left"     ? SDLK_LEFT
                               : c.key == "right"    ? SDLK_RIGHT
                               : c.key == "up"       ? SDLK_UP
                                                     : SDLK_DOWN;
            host_.handleEvent(e);
            return "";
        }
        case Kind::Resize:
            host_.resizeWindow(c.width, c.height);
            return "";
        case Kind::Background:
            host_.enterBackground();
            return "";
        case Kind::Foreground:
            host_.enterForeground();
            return "";
        case Kind::Screenshot: {
            std::string error;
            return host_.screenshot(c.file, error) ? "" : error;
        }
        case Kind::Dump: {
            const std::string json = NodeDump::dumpNodeTree(host_.getRunningScene(), host_.getView());
            return writeText(c.file, json) ? "" : "cannot write \"" + c.file + "\"";
        }
        case Kind::Store: {
            const std::string json = NodeDump::dumpStore(tw::KeyValueStore::instance()->allEntries());
            return writeText(c.file, json) ? "" : "cannot write \"" + c.file + "\"";
        }
        case Kind::Quit:
            host_.requestQuit();
            return "";
    }
    return "unknown command";
}

}  // namespace tarnwick
