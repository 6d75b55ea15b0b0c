#include "automation/ScriptRunner.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "automation/Gestures.h"
#include "automation/NodeDump.h"
#include "engine/nodes/Node.h"
#include "engine/store/KeyValueStore.h"
#include "host/SdlHost.h"

namespace tarnwick {

namespace {

bool writeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.close();
    return bool(out);
}

bool isInside(const std::filesystem::path& path, const std::filesystem::path& folder) {
    const std::filesystem::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

ScriptRunner::Outcome ScriptRunner::runFile(const std::string& path) {
    // Opened without blocking and checked before it is read: a FIFO or a device given as the
    // script would otherwise hold the run or feed it without end.
    auto failed = [&](const std::string& what) { return Outcome{kFailedExitStatus, "script " + path + ": " + what}; };
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failed(std::string("cannot read the file: ") + std::strerror(errno));
    struct stat st {};
    const bool known = ::fstat(fd, &st) == 0;
    std::string text;
    std::string problem;
    if (!known) {
        problem = std::string("cannot read the file: ") + std::strerror(errno);
    } else if (S_ISDIR(st.st_mode)) {
        problem = "is a folder, not a file";
    } else if (!S_ISREG(st.st_mode)) {
        problem = "is not a regular file (a FIFO, a device or a socket)";
    } else if (uint64_t(st.st_size) > ScriptParser::kMaxScriptBytes) {
        problem = "the script is larger than " + std::to_string(ScriptParser::kMaxScriptBytes >> 20) + " MiB";
    } else {
        // At most one byte past the limit, in case the file grew since it was looked at.
        char buffer[1 << 14];
        while (text.size() <= ScriptParser::kMaxScriptBytes) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got > 0) {
                text.append(buffer, size_t(got));
            } else if (got == 0) {
                break;
            } else if (errno != EINTR) {
                problem = std::string("cannot read the file: ") + std::strerror(errno);
                break;
            }
        }
    }
    ::close(fd);
    if (!problem.empty()) return failed(problem);
    ScriptParser::Result parsed = ScriptParser::parse(text, path);
    if (parsed.error) {
        const auto& e = *parsed.error;
        if (e.line == 0) return failed(e.message);
        return {kFailedExitStatus, ScriptParser::formatError(path, e.line, e.text, e.message)};
    }
    return run(*parsed.script);
}

std::string ScriptRunner::outputPath(const std::string& file, std::string& path) const {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path folder = fs::canonical(workingFolder_.empty() ? fs::current_path(ec) : fs::path(workingFolder_), ec);
    if (ec) return "cannot find the working folder: " + ec.message();
    // The parser let through only relative names without "..": what is left to check is where
    // the folders on the way and the file itself lead.
    const fs::path named = folder / fs::path(file);
    const fs::path parent = fs::canonical(named.parent_path(), ec);
    if (ec) {
        path = named.string();  // no such folder: the write fails and says so
        return "";
    }
    if (!isInside(parent, folder)) return "\"" + file + "\" leads outside the script's folder";
    const fs::path target = parent / named.filename();
    const fs::file_status status = fs::symlink_status(target, ec);
    if (fs::is_symlink(status)) return "\"" + file + "\" is a link; a script writes only plain files";
    if (fs::exists(status) && !fs::is_regular_file(status)) return "\"" + file + "\" is not a regular file";
    const std::string store = tw::KeyValueStore::getStoreFile();
    if (!store.empty()) {
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            if (fs::weakly_canonical(fs::path(store + suffix), ec) == target)
                return "\"" + file + "\" is the game's live store; write the copy under another name";
        }
    }
    path = target.string();
    return "";
}

void ScriptRunner::padCommand(const ScriptCommand& c) {
    SDL_Event e{};
    if (heldAxis_ >= 0) {
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = Uint8(heldAxis_);
        e.caxis.value = 0;
        heldAxis_ = -1;
        host_.handleEvent(e);
    }
    if (c.padButton >= 0) {
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            e = SDL_Event{};
            e.type = type;
            e.cbutton.button = Uint8(c.padButton);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            host_.handleEvent(e);
        }
        return;
    }
    if (c.padAxis < 0) return;
    e = SDL_Event{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(c.padAxis);
    e.caxis.value = Sint16(std::lround(double(c.axisValue) * 32767.0));
    host_.handleEvent(e);
    if (e.caxis.value != 0) heldAxis_ = c.padAxis;
}

ScriptRunner::Outcome ScriptRunner::run(const Script& script) {
    for (const ScriptCommand& command : script.commands) {
        if (command.kind == ScriptCommand::Kind::Quit) return {};
        const std::string problem = execute(command);
        if (!problem.empty()) {
            return {kFailedExitStatus, ScriptParser::formatError(script.fileName, command.line, command.text, problem)};
        }
        const std::string fatal = host_.fatalLoadError();
        if (!fatal.empty()) {
            return {SdlHost::kFatalLoadExitStatus,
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
            Gestures(host_, Gestures::Pace::Instant).tap(tw::Vec2(c.x, c.y));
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
            const long moves = std::lround(double(c.seconds) / double(SdlHost::kStep));
            Gestures(host_, Gestures::Pace::Instant).drag(tw::Vec2(c.x, c.y), tw::Vec2(c.x2, c.y2), moves);
            return "";
        }
        case Kind::TapNode: {
            tw::Node* scene = host_.getRunningScene();
            if (!scene) return "no scene is running";
            tw::Node* node = c.selector->findIn(scene);
            if (!node) return "no visible node matches " + c.selector->toString();
            const tw::Rect rect = host_.windowRectOf(node);
            Gestures(host_, Gestures::Pace::Instant).tap(tw::Vec2(rect.getMidX(), rect.getMidY()));
            return "";
        }
        case Kind::KeyBack:
            host_.pressBack();
            return "";
        // Through the window's own events, as a player's key or window manager sends them: down,
        // then up.
        case Kind::Key: {
            SDL_Event e{};
            e.key.keysym.sym = c.sdlKey;
            e.key.keysym.mod = c.modifiers;
            for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
                e.type = type;
                e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                host_.handleEvent(e);
            }
            return "";
        }
        // A pad's button goes down and up; an axis stays where it was put until the next pad
        // command, which first lets it go back to rest.
        case Kind::Pad:
            padCommand(c);
            return "";
        case Kind::Resize:
            host_.resizeWindow(c.width, c.height);
            return "";
        case Kind::Background:
            host_.enterBackground();
            return "";
        case Kind::Foreground:
            host_.enterForeground();
            return "";
        case Kind::Screenshot:
        case Kind::Dump:
        case Kind::Store: {
            std::string path;
            if (std::string problem = outputPath(c.file, path); !problem.empty()) return problem;
            if (c.kind == Kind::Screenshot) {
                std::string error;
                return host_.screenshot(path, error) ? "" : error;
            }
            const std::string json = c.kind == Kind::Dump
                                         ? NodeDump::dumpNodeTree(host_.getRunningScene(), host_.getView())
                                         : NodeDump::dumpStore(tw::KeyValueStore::instance()->allEntries());
            return writeText(path, json) ? "" : "cannot write \"" + c.file + "\"";
        }
        case Kind::Quit:
            host_.requestQuit();
            return "";
    }
    return "unknown command";
}

}  // namespace tarnwick
