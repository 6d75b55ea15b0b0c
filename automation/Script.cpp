#include "automation/Script.h"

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
        if (args != 1) return wrongCount("key NAME");
        static const char* const kKeys[] = {"fullscreen", "pause", "zoomin", "zoomout", "left", "right", "up", "down"};
        if (words[1] == "back") {
            c.kind = ScriptCommand::Kind::KeyBack;
        } else if (std::find(std::begin(kKeys), std::end(kKeys), words[1]) != std::end(kKeys)) {
            c.kind = ScriptCommand::Kind::Key;
            c.key = words[1];
        } else {
            error =
                "unknown key '" + words[1] + "' (back, fullscreen, pause, zoomin, zoomout, left, right, up or down)";
            return std::nullopt;
        }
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
