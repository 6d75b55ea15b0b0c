#pragma once

#include <optional>

#include "engine/base/Log.h"
#include <string>
#include <vector>

namespace tarnwick {

// The desktop host's command line: what to run and where its files are.
//
//   tarnwick [--assets DIR] [--save-dir DIR] [--size WxH] [--headless] [--script FILE]
//            [--seed N] [--frames N] [--autoplay N] [--monkey N] [--stats FILE] [--gallery]
//            [--fullscreen] [--language TAG] [--verbose] [--help] [--version] [--]
//
// Options take their value as the next argument or after '=' ("--size=800x600"); "--" ends
// the options (an option's value may still be "--", as in "--script --").
class CommandLine {
public:
    struct Options {
        std::string assetDir;  // "" = the built-in asset pack
        std::string saveDir;   // "" = $XDG_DATA_HOME/tarnwick (or ~/.local/share/tarnwick)
        int width = 1024;      // frame size in pixels
        int height = 768;
        bool sizeGiven = false;  // --size was given (else the window fits the screen)
        bool headless = false;   // no window, no audio device, offscreen rendering
        std::string scriptFile;  // "" = no script
        std::optional<unsigned long long> seed;
        // Steps of 1/60 s a headless run without a script lasts (default: the host's
        // SdlHost::kDefaultHeadlessSteps).
        std::optional<long> frames;
        // Levels the automatic player plays through the menus before the run ends.
        std::optional<int> autoplay;
        // Random input events the monkey sends (headless) before the saved game is checked.
        std::optional<long> monkey;
        // Where the run's figures (RunStats) are written as JSON at exit; "" = nowhere.
        std::string statsFile;
        bool gallery = false;     // show the engine's node gallery instead of the game
        bool fullscreen = false;  // start in fullscreen
        std::string language;     // "" = the settings' choice, else the system's
        bool verbose = false;     // log debug lines too
        bool help = false;
        bool version = false;
    };

    enum class Outcome {
        Run,    // options are good: run the host
        Exit,   // --help or --version: print `output` and exit 0
        Error,  // bad option or value: print `output` to stderr and exit with status 2
    };
    struct Result {
        Outcome outcome = Outcome::Run;
        Options options;
        std::string output;  // usage, version or the error message
    };

    static constexpr int kBadUsageExitStatus = 2;
    // Frame sizes beyond this are refused (the offscreen surface would not fit in memory).
    static constexpr int kMaxFrameSide = 16384;
    static constexpr int kMaxAutoplayLevels = 100000;
    static constexpr long kMaxMonkeyEvents = 100000000;

    // `args` without the program name.
    static Result parse(const std::vector<std::string>& args);
    static Result parse(int argc, char** argv);

    static std::string usage();
    static std::string versionText();

    // "WxH" with both sides positive integers up to kMaxFrameSide.
    static bool parseSize(const std::string& text, int& width, int& height);
    // A whole decimal number with no sign, spaces or trailing characters.
    static bool parseUnsigned(const std::string& text, unsigned long long& value);

    // The log's level: warnings and errors unless --verbose or TARNWICK_LOG (`envValue`, may be
    // null) asks for more ("debug", "info") or less ("error").
    static tw::LogLevel logLevel(bool verbose, const char* envValue);

    // Where the store lives when no --save-dir is given.
    static std::string defaultSaveDir();
    // Where settings.ini lives when no --save-dir is given: $XDG_CONFIG_HOME/tarnwick (an
    // absolute one), else ~/.config/tarnwick.
    static std::string defaultConfigDir();
};

}  // namespace tarnwick
