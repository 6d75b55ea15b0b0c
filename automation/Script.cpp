#include "automation/Script.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tarnwick {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The line without its comment and surrounding blanks.
std::string stripComment(const std::string& line) {
    size_t end = line.size();
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || isSpace(line[i - 1]))) {
            end = i;
            break;
        }
    }
    size_t begin = 0;
    while (begin < end && isSpace(line[begin])) ++begin;
    while (end > begin && isSpace(line[end - 1])) --end;
    return line.substr(begin, end - begin);
}

std::vector<std::string> splitWords(const std::string& text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !isSpace(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

bool parseNumber(const std::string& word, float& out) {
    if (word.empty()) return false;
    const char* first = word.data();
    const char* last = first + word.size();
    if (*first == '+') ++first;
    float value = 0.f;
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != last || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseInteger(const std::string& word, int& out) {
    if (word.empty()) return false;
    int value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc() || ptr != word.data() + word.size()) return false;
    out = value;
    return true;
}

bool endsWithIgnoringCase(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i) {
        char a = text[text.size() - suffix.size() + i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (a != suffix[i]) return false;
    }
    return true;
}

bool hasControlCharacter(const std::string& text) {
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7f) return true;
    }
    return false;
}

// A file a script writes is named relative to the folder the script runs in and never leaves it.
std::string pathProblem(const std::string& name) {
    if (name.front() == '/') return "the file name must be relative to the script's folder, not an absolute path";
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return "the file name must stay in the script's folder: no '..'";
        start = end + 1;
    }
    return "";
}

// The desktop's own names for its keys, kept from before scripts took SDL's.
struct NamedKey {
    const char* name;
    SDL_Keycode key;
};
constexpr NamedKey kNamedKeys[] = {
    {"fullscreen", SDLK_F11}, {"pause", SDLK_p},     {"zoomin", SDLK_PLUS}, {"zoomout", SDLK_MINUS},
    {"left", SDLK_LEFT},      {"right", SDLK_RIGHT}, {"up", SDLK_UP},       {"down", SDLK_DOWN},
};

bool startsWithIgnoringCase(const std::string& text, const char* prefix) {
    const size_t n = std::char_traits<char>::length(prefix);
    if (text.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        char a = text[i];
        if (a >= 'A' && a <= 'Z') a = char(a - 'A' + 'a');
        if (a != prefix[i]) return false;
    }
    return true;
}

// "key NAME": one of the named keys, or SDL's name of a key after any of "Shift+", "Ctrl+" and
// "Alt+" (a name of one character is that key: "key h", "key =").
bool keyArgument(const std::string& word, ScriptCommand& c, std::string& error) {
    c.kind = ScriptCommand::Kind::Key;
    c.key = word;
    for (const NamedKey& named : kNamedKeys) {
        if (word == named.name) {
            c.sdlKey = named.key;
            return true;
        }
    }
    std::string name = word;
    struct Modifier {
        const char* prefix;
        uint16_t mod;
    };
    static constexpr Modifier kModifiers[] = {{"shift+", KMOD_LSHIFT}, {"ctrl+", KMOD_LCTRL}, {"alt+", KMOD_LALT}};
    for (bool found = true; found && name.size() > 1;) {
        found = false;
        for (const Modifier& m : kModifiers) {
            if (startsWithIgnoringCase(name, m.prefix) && name.size() > std::char_traits<char>::length(m.prefix)) {
                c.modifiers = uint16_t(c.modifiers | m.mod);
                name.erase(0, std::char_traits<char>::length(m.prefix));
                found = true;
            }
        }
    }
    // SDL's names hold no control characters; refusing them keeps odd bytes out of SDL.
    const SDL_Keycode key = hasControlCharacter(name) ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
    if (key == SDLK_UNKNOWN) {
        error = "unknown key '" + word +
                "' (back, fullscreen, pause, zoomin, zoomout, left, right, up, down, or SDL's name of a key such as "
                "Tab, Return, Left, Escape or H, after any of Shift+, Ctrl+ and Alt+)";
        return false;
    }
    c.sdlKey = key;
    return true;
}

// "pad BUTTON" (a b x y start back guide leftstick rightstick leftshoulder rightshoulder, the
// d-pad as up down left right) or "pad AXIS VALUE" (leftx lefty rightx righty from -1 to 1,
// lefttrigger righttrigger from 0 to 1).
bool padArgument(const std::vector<std::string>& words, ScriptCommand& c, std::string& error) {
    c.kind = ScriptCommand::Kind::Pad;
    const std::string& name = words[1];
    c.key = name;
    static const char* const kButtons =
        "a, b, x, y, start, back, guide, leftstick, rightstick, leftshoulder, "
        "rightshoulder, up, down, left or right";
    static const char* const kAxes = "leftx, lefty, rightx, righty, lefttrigger or righttrigger";
    if (words.size() == 2) {
        struct Dpad {
            const char* name;
            SDL_GameControllerButton button;
        };
        static constexpr Dpad kDpad[] = {{"up", SDL_CONTROLLER_BUTTON_DPAD_UP},
                                         {"down", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
                                         {"left", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
                                         {"right", SDL_CONTROLLER_BUTTON_DPAD_RIGHT}};
        for (const Dpad& d : kDpad) {
            if (name == d.name) c.padButton = d.button;
        }
        if (c.padButton < 0) {
            static const char* const kOthers[] = {"a",
                                                  "b",
                                                  "x",
                                                  "y",
                                                  "start",
                                                  "back",
                                                  "guide",
                                                  "leftstick",
                                                  "rightstick",
                                                  "leftshoulder",
                                                  "rightshoulder"};
            if (std::find(std::begin(kOthers), std::end(kOthers), name) != std::end(kOthers))
                c.padButton = SDL_GameControllerGetButtonFromString(name.c_str());
        }
        if (c.padButton < 0) {
            error = "unknown pad button '" + name + "' (" + kButtons + "; an axis takes a value: " + kAxes + ")";
            return false;
        }
        return true;
    }
    static const char* const kAxisNames[] = {"leftx", "lefty", "rightx", "righty", "lefttrigger", "righttrigger"};
    if (std::find(std::begin(kAxisNames), std::end(kAxisNames), name) == std::end(kAxisNames)) {
        error = "unknown pad axis '" + name + "' (" + kAxes + ")";
        return false;
    }
    c.padAxis = SDL_GameControllerGetAxisFromString(name.c_str());
    const bool trigger = c.padAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || c.padAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    const float low = trigger ? 0.f : -1.f;
    if (!parseNumber(words[2], c.axisValue) || c.axisValue < low || c.axisValue > 1.f) {
        error = "bad value '" + words[2] + "' for the axis " + name + ": expected a number from " +
                (trigger ? "0" : "-1") + " to 1";
        return false;
    }
    return true;
}

}  // namespace

std::string ScriptParser::formatError(const std::string& fileName, int line, const std::string& text,
                                      const std::string& message) {
    // Control characters (a stray NUL, a terminal escape) in the line or in a word the message
    // quotes are shown as '?' so the message stays one harmless, readable line.
    std::string out = "script " + fileName + ":" + std::to_string(line) + ": " + text + ": " + message;
    for (char& ch : out) {
        if ((unsigned char)ch < 0x20 || ch == 0x7f) ch = '?';
    }
    return out;
}

std::optional<ScriptCommand> ScriptParser::parseLine(const std::string& rawLine, int lineNumber, std::string& error) {
    error.clear();
    std::string line = rawLine;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find('\0') != std::string::npos) {
        error = "the line holds a NUL byte";
        return std::nullopt;
    }
    const std::string body = stripComment(line);
    if (body.empty()) return std::nullopt;

    const std::vector<std::string> words = splitWords(body);
    const std::string& verb = words[0];
    // The rest of the line after the command word, for names that may hold spaces.
    std::string rest = body.substr(verb.size());
    while (!rest.empty() && isSpace(rest.front())) rest.erase(rest.begin());
    const size_t args = words.size() - 1;

    ScriptCommand c;
    c.line = lineNumber;
    c.text = line;

    auto wrongCount = [&](const char* usage) {
        error = std::string("expected '") + usage + "'";
        return std::nullopt;
    };
    auto number = [&](size_t index, float& out, const char* what) {
        if (!parseNumber(words[index], out)) {
            error = std::string("bad ") + what + " '" + words[index] + "': expected a number";
            return false;
        }
        return true;
    };
    auto seconds = [&](size_t index) {
        if (!number(index, c.seconds, "seconds")) return false;
        if (c.seconds < 0.f || c.seconds > kMaxSeconds) {
            error = "seconds '" + words[index] + "' must be between 0 and " + std::to_string(int(kMaxSeconds));
            return false;
        }
        return true;
    };
    auto fileArgument = [&](const char* usage, const char* extension) -> bool {
        if (rest.empty()) {
            error = std::string("expected '") + usage + "'";
            return false;
        }
        if (hasControlCharacter(rest)) {
            error = "the file name holds a control character";
            return false;
        }
        if (const std::string problem = pathProblem(rest); !problem.empty()) {
            error = problem;
            return false;
        }
        if (extension && !endsWithIgnoringCase(rest, extension)) {
            error = std::string("the file name must end in ") + extension;
            return false;
        }
        c.file = rest;
        return true;
    };

    if (verb == "wait") {
        if (args != 1) return wrongCount("wait S");
        c.kind = ScriptCommand::Kind::Wait;
        if (!seconds(1)) return std::nullopt;
    } else if (verb == "tap") {
        if (args != 2) return wrongCount("tap X Y");
        c.kind = ScriptCommand::Kind::Tap;
        if (!number(1, c.x, "x") || !number(2, c.y, "y")) return std::nullopt;
    } else if (verb == "down" || verb == "move" || verb == "up") {
        if (args != 3) {
            error = "expected '" + verb + " N X Y'";
            return std::nullopt;
        }
        c.kind = verb == "down"   ? ScriptCommand::Kind::Down
                 : verb == "move" ? ScriptCommand::Kind::Move
                                  : ScriptCommand::Kind::Up;
        if (!parseInteger(words[1], c.touchId) || c.touchId < 0 || c.touchId > kMaxTouchId) {
            error = "bad touch id '" + words[1] + "': expected a whole number from 0 to " + std::to_string(kMaxTouchId);
            return std::nullopt;
        }
        if (!number(2, c.x, "x") || !number(3, c.y, "y")) return std::nullopt;
    } else if (verb == "drag") {
        if (args != 5) return wrongCount("drag X1 Y1 X2 Y2 S");
        c.kind = ScriptCommand::Kind::Drag;
        if (!number(1, c.x, "x1") || !number(2, c.y, "y1") || !number(3, c.x2, "x2") || !number(4, c.y2, "y2") ||
            !seconds(5)) {
            return std::nullopt;
        }
    } else if (verb == "tapnode") {
        if (rest.empty()) return wrongCount("tapnode SELECTOR");
        c.kind = ScriptCommand::Kind::TapNode;
        std::string selectorError;
        c.selector = NodeSelector::parse(rest, selectorError);
        if (!c.selector) {
            error = selectorError;
            return std::nullopt;
        }
    } else if (verb == "key") {
        // SDL's names may hold a space ("Keypad +"): the name is the rest of the line.
        if (args == 0) return wrongCount("key NAME");
        if (rest == "back") {
            c.kind = ScriptCommand::Kind::KeyBack;
        } else if (!keyArgument(rest, c, error)) {
            return std::nullopt;
        }
    } else if (verb == "pad") {
        if (args != 1 && args != 2) return wrongCount("pad BUTTON' or 'pad AXIS VALUE");
        if (!padArgument(words, c, error)) return std::nullopt;
    } else if (verb == "resize") {
        if (args != 2) return wrongCount("resize W H");
        c.kind = ScriptCommand::Kind::Resize;
        for (int i : {1, 2}) {
            int& side = i == 1 ? c.width : c.height;
            if (!parseInteger(words[size_t(i)], side) || side < 1 || side > kMaxWindowSide) {
                error = "bad " + std::string(i == 1 ? "width" : "height") + " '" + words[size_t(i)] +
                        "': expected a whole number from 1 to " + std::to_string(kMaxWindowSide);
                return std::nullopt;
            }
        }
    } else if (verb == "background" || verb == "foreground" || verb == "quit") {
        if (args != 0) {
            error = "'" + verb + "' takes nothing after it";
            return std::nullopt;
        }
        c.kind = verb == "background"   ? ScriptCommand::Kind::Background
                 : verb == "foreground" ? ScriptCommand::Kind::Foreground
                                        : ScriptCommand::Kind::Quit;
    } else if (verb == "screenshot") {
        c.kind = ScriptCommand::Kind::Screenshot;
        if (!fileArgument("screenshot FILE.png", ".png")) return std::nullopt;
    } else if (verb == "dump") {
        c.kind = ScriptCommand::Kind::Dump;
        if (!fileArgument("dump FILE.json", nullptr)) return std::nullopt;
    } else if (verb == "store") {
        c.kind = ScriptCommand::Kind::Store;
        if (!fileArgument("store FILE.json", nullptr)) return std::nullopt;
    } else {
        error = "unknown command '" + verb + "'";
        return std::nullopt;
    }
    return c;
}

ScriptParser::Result ScriptParser::parse(const std::string& source, const std::string& fileName) {
    Result result;
    if (source.size() > kMaxScriptBytes) {
        result.error = Error{0, "", "the script is larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB"};
        return result;
    }
    Script script;
    script.fileName = fileName;
    size_t start = 0;
    int lineNumber = 0;
    while (start < source.size()) {
        size_t end = source.find('\n', start);
        if (end == std::string::npos) end = source.size();
        ++lineNumber;
        std::string line = source.substr(start, end - start);
        std::string error;
        std::optional<ScriptCommand> command = parseLine(line, lineNumber, error);
        if (!error.empty()) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            result.error = Error{lineNumber, line, error};
            return result;
        }
        if (command) script.commands.push_back(std::move(*command));
        start = end + 1;
    }
    result.script = std::move(script);
    return result;
}

}  // namespace tarnwick
