#include "desktop/CommandLine.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>

#include "host/SdlHost.h"

#ifndef TARNWICK_VERSION
#define TARNWICK_VERSION "0.0.0"
#endif
#ifndef TARNWICK_LICENSE_NAME
#define TARNWICK_LICENSE_NAME "not stated"
#endif

namespace tarnwick {

namespace {

// Options that take a value.
bool takesValue(const std::string& name) {
    return name == "--assets" || name == "--save-dir" || name == "--size" || name == "--script" || name == "--seed" ||
           name == "--frames" || name == "--autoplay" || name == "--monkey" || name == "--stats" ||
           name == "--language";
}

bool isFlag(const std::string& name) {
    // A new flag needs its own branch in parse() ahead of the last one there, which takes whatever
    // flag is left to mean --version.
    return name == "--headless" || name == "--gallery" || name == "--help" || name == "-h" || name == "--version" ||
           name == "--fullscreen" || name == "--verbose";
}

// Letters, then parts of letters and digits after hyphens or underscores ("de", "pt-BR", "pt_BR").
bool isLanguageTag(const std::string& tag) {
    if (tag.empty() || tag.size() > 35 || !std::isalpha(static_cast<unsigned char>(tag.front()))) return false;
    bool separated = false;
    for (char c : tag) {
        const bool separator = c == '-' || c == '_';
        if (separator && separated) return false;
        if (!separator && !std::isalnum(static_cast<unsigned char>(c))) return false;
        separated = separator;
    }
    return !separated;
}

// The result starts from default Options, so nothing parsed before the mistake reaches the caller.
CommandLine::Result error(const std::string& message) {
    CommandLine::Result r;
    r.outcome = CommandLine::Outcome::Error;
    r.output = "tarnwick: " + message + "\nTry 'tarnwick --help' for the options.\n";
    return r;
}

}  // namespace

// On failure `value` keeps what it held. Digits are checked by hand first because strtoull by
// itself would accept leading spaces and a sign, and would turn "-1" into a huge number.
bool CommandLine::parseUnsigned(const std::string& text, unsigned long long& value) {
    // The largest 64-bit value, 18446744073709551615, has 20 digits. Leading zeros count towards
    // the limit too.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // make a good number look too large. A 20-digit text such as 99999999999999999999 gets this
    // far and is refused by the ERANGE test.
    errno = 0;
    char* end = nullptr;
    unsigned long long v = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE || !end || *end != '\0') return false;
    value = v;
    return true;
}

// Splits at the first x of either case: "800X600" gives 800 and 600, while "800x600x2" leaves
// "600x2" for the height, which fails the digit check. Both outputs are written only after both
// sides pass.
bool CommandLine::parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return false;
    unsigned long long w = 0, h = 0;
    if (!parseUnsigned(text.substr(0, x), w) || !parseUnsigned(text.substr(x + 1), h)) return false;
    // The limit is checked while the numbers are still unsigned long long, so the casts to int
    // below cannot overflow.
    if (w == 0 || h == 0 || w > kMaxFrameSide || h > kMaxFrameSide) return false;
    width = int(w);
    height = int(h);
    return true;
}

// The flag wins over the environment. Values are matched exactly, so "DEBUG" or an unknown word
// gives the same Warning level as no value.
tw::LogLevel CommandLine::logLevel(bool verbose, const char* envValue) {
    if (verbose) return tw::LogLevel::Debug;
    const std::string v = envValue ? envValue : "";
    if (v == "debug") return tw::LogLevel::Debug;
    if (v == "info") return tw::LogLevel::Info;
    if (v == "error") return tw::LogLevel::Error;
    return tw::LogLevel::Warning;
}

// Tries three places in turn. A relative XDG_DATA_HOME is passed over, and with no HOME either the
// result is a directory relative to the current one.
std::string CommandLine::defaultSaveDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tarnwick";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.local/share/tarnwick";
    return "tarnwick-data";
}

std::string CommandLine::defaultConfigDir() {
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/tarnwick";
    const char* home = std::getenv("HOME");
    if (home && home[0]) return std::string(home) + "/.config/tarnwick";
    // With no home the settings stay beside the saves, as they do in a given --save-dir.
    return defaultSaveDir();
}

std::string CommandLine::usage() {
    return "Usage: tarnwick [options] [--]\n"
           "\n"
           "  --assets DIR     asset root (default: the installed asset pack)\n"
           "  --save-dir DIR   where saved games live (default: $XDG_DATA_HOME/tarnwick)\n"
           "  --size WxH       frame size in pixels (default: 1024x768)\n"
           "  --headless       no window and no audio device; offscreen rendering;\n"
           "                   fixed 1/60 s steps as fast as possible\n"
           "  --script FILE    run an automation script, then exit\n"
           "  --seed N         seed every random draw, for reproducible runs\n"
           "  --frames N       headless run without a script: steps of 1/60 s (default: " +
           std::to_string(SdlHost::kDefaultHeadlessSteps) +
           ")\n"
           "  --autoplay N     play N levels through the menus as a player would, then exit\n"
           "  --monkey N       headless: N random input events on every screen, then check\n"
           "                   the saved game's invariants (exit 1 naming a broken one)\n"
           "  --stats FILE     write the run's figures to FILE as JSON at exit: each frame's\n"
           "                   screen, draw calls and wall and CPU ms of its update and\n"
           "                   drawing (the first " +
           std::to_string(RunStats::kFrameCap) +
           " frames listed, every frame in its\n"
           "                   screen's summary), and each screen's build, from the action\n"
           "                   that opened it to its first frame (with the level played);\n"
           "                   a headless run then draws every step\n"
           "  --gallery        show the engine's node gallery instead of the game\n"
           "  --fullscreen     start in fullscreen (kept in settings.ini for the next start)\n"
           "  --language TAG   speak this language (a tag such as de or pt-BR) whatever\n"
           "                   the settings chose; the default is the choice made there,\n"
           "                   else the system's (LANG, LANGUAGE), else English\n"
           "  --verbose        log the debug lines too (as TARNWICK_LOG=debug does); the\n"
           "                   default shows warnings and errors only\n"
           "  --help           show this text\n"
           "  --version        show the version and the licence\n"
           "  --               end of the options\n"
           "\n"
           "Keys:\n"
           "  F11, Alt+Enter          fullscreen on or off\n"
           "  Tab, Shift+Tab          the focus to the next or previous button\n"
           "  arrow keys, W A S D     the focus to the button that way; in a level they\n"
           "                          move the search cursor (the scene pans at the edges)\n"
           "  Enter, Space            press the focused button; in a level Enter taps at\n"
           "                          the cursor, and Space pauses\n"
           "  + and - (keypad too)    zoom the scene about the cursor\n"
           "  H                       a hint\n"
           "  P                       pause the level, and resume it\n"
           "  Escape, Backspace       back\n"
           "A game controller: the left stick or the d-pad moves the focus or the cursor,\n"
           "the right stick looks around, the triggers zoom, A presses, B is back, Start\n"
           "pauses, Y is a hint, X and the right shoulder are Tab, the left one Shift+Tab.\n"
           "The mouse: click to tap, drag to look around, the wheel zooms.\n"
           "\n"
           "settings.ini in $XDG_CONFIG_HOME/tarnwick (usually ~/.config/tarnwick), or in the\n"
           "--save-dir DIR when one is given (key=value lines, all optional):\n"
           "  fullscreen=0|1          start in fullscreen unless --size is given (written\n"
           "                          when fullscreen is switched)\n"
           "  store_url=URL           the rating page\n"
           "  more_games_url=URL      the page of other games\n"
           "  email_recipient=ADDR    who a tell-a-friend mail goes to\n"
           "  ads_provider=none|test  advertisements (test: a local stand-in)\n";
}

std::string CommandLine::versionText() {
    return std::string("tarnwick ") + TARNWICK_VERSION + "\nLicence: " + TARNWICK_LICENSE_NAME +
           "\nThe object pictures are drawn from Noto Color Emoji (Google), SIL Open Font License 1.1.\n";
}

CommandLine::Result CommandLine::parse(int argc, char** argv) {
    std::vector<std::string> args;
    // A null entry becomes an empty string, since a std::string must not be built from a null
    // pointer.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return parse(args);
}

CommandLine::Result CommandLine::parse(const std::vector<std::string>& args) {
    Result result;
    Options& o = result.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        // "--" ends the options, as wrappers and launchers expect; tarnwick takes no operands,
        // so anything after it is refused by name rather than read as an option.
        if (name == "--") {
            if (i + 1 < args.size())
                return error("unexpected argument '" + args[i + 1] + "' after '--' (tarnwick takes only options)");
            break;
        }
        std::optional<std::string> value;
        if (name.rfind("--", 0) == 0) {
            size_t eq = name.find('=');
            if (eq != std::string::npos) {
                value = name.substr(eq + 1);
                name = name.substr(0, eq);
            }
        }
        if (isFlag(name)) {
            if (value) return error("option '" + name + "' takes no value");
            if (name == "--headless") o.headless = true;
            else if (name == "--gallery") o.gallery = true;
            else if (name == "--fullscreen") o.fullscreen = true;
            else if (name == "--verbose") o.verbose = true;
            else if (name == "--help" || name == "-h") o.help = true;
            else o.version = true;
            continue;
        }
        if (!takesValue(name)) return error("unknown option '" + args[i] + "'");
        if (!value) {
            if (i + 1 >= args.size()) return error("option '" + name + "' needs a value");
            value = args[++i];
        }
        const std::string& v = *value;
        if (name == "--assets" || name == "--save-dir" || name == "--script" || name == "--stats") {
            if (v.empty()) return error("option '" + name + "' needs a non-empty value");
            if (name == "--assets") o.assetDir = v;
            else if (name == "--save-dir") o.saveDir = v;
            else if (name == "--stats") o.statsFile = v;
            else o.scriptFile = v;
        } else if (name == "--size") {
            o.sizeGiven = true;
            if (!parseSize(v, o.width, o.height)) {
                return error("bad --size '" + v + "': expected WxH, for example 1024x768 (each side 1 to " +
                             std::to_string(kMaxFrameSide) + ")");
            }
        } else if (name == "--language") {
            if (!isLanguageTag(v))
                return error("bad --language '" + v + "': expected a language tag such as de or pt-BR");
            o.language = v;
        } else if (name == "--seed") {
            unsigned long long seed = 0;
            if (!parseUnsigned(v, seed)) return error("bad --seed '" + v + "': expected a non-negative integer");
            o.seed = seed;
        } else if (name == "--frames") {
            unsigned long long frames = 0;
            if (!parseUnsigned(v, frames) || frames > (unsigned long long)std::numeric_limits<int>::max()) {
                return error("bad --frames '" + v + "': expected a non-negative integer");
            }
            o.frames = long(frames);
        } else if (name == "--autoplay") {
            unsigned long long levels = 0;
            if (!parseUnsigned(v, levels) || levels < 1 || levels > kMaxAutoplayLevels) {
                return error("bad --autoplay '" + v + "': expected a number of levels from 1 to " +
                             std::to_string(kMaxAutoplayLevels));
            }
            o.autoplay = int(levels);
        } else if (name == "--monkey") {
            unsigned long long events = 0;
            if (!parseUnsigned(v, events) || events < 1 || events > kMaxMonkeyEvents) {
                return error("bad --monkey '" + v + "': expected a number of events from 1 to " +
                             std::to_string(kMaxMonkeyEvents));
            }
            o.monkey = long(events);
            o.headless = true;
        }
    }
    if (o.help) {
        result.outcome = Outcome::Exit;
        result.output = usage();
    } else if (o.version) {
        result.outcome = Outcome::Exit;
        result.output = versionText();
    } else if (o.frames && !o.scriptFile.empty()) {
        return error("--frames and --script cannot be used together (a script says how long it runs)");
    } else if (o.autoplay && (!o.scriptFile.empty() || o.frames || o.gallery)) {
        return error("--autoplay cannot be used with --script, --frames or --gallery");
    } else if (o.monkey && (o.autoplay || !o.scriptFile.empty() || o.frames || o.gallery || !o.statsFile.empty())) {
        return error("--monkey cannot be used with --autoplay, --script, --frames, --gallery or --stats");
    }
    return result;
}

}  // namespace tarnwick
