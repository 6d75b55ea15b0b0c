// The desktop entry point: reads the command line, opens the host and runs the game, the
// gallery or a script.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/AutoPlayer.h"
#include "automation/Monkey.h"
#include "automation/ScriptRunner.h"
#include "desktop/CommandLine.h"
#include "engine/base/Log.h"
#include "host/SdlHost.h"

#ifndef TARNWICK_ASSET_DIR
#define TARNWICK_ASSET_DIR "assets"
#endif
// The installed pack, relative to the binary's directory; or absolute, and then only for a
// binary in TARNWICK_INSTALLED_BIN_DIR.
#ifndef TARNWICK_INSTALLED_ASSET_DIR
#define TARNWICK_INSTALLED_ASSET_DIR "../share/tarnwick/assets"
#endif
#ifndef TARNWICK_INSTALLED_BIN_DIR
#define TARNWICK_INSTALLED_BIN_DIR ""
#endif

namespace {

const char* const kTag = "main";

// An installed binary finds its pack where the install rules put it (by default
// <bindir>/../share/tarnwick/assets); a binary in the build tree uses the pack the build
// generated. The log says which one is used.
std::string defaultAssetDir() {
    namespace fs = std::filesystem;
    // With an error code these calls return false instead of throwing, so a folder that cannot be
    // examined leads to the build's pack.
    std::error_code ec;
    char buffer[PATH_MAX];
    // readlink writes no terminator, so one byte is kept back for it. A failure gives -1 and also
    // leads to the build's pack.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n > 0) {
        buffer[n] = '\0';
        const fs::path binDir = fs::path(buffer).parent_path();
        const fs::path asset(TARNWICK_INSTALLED_ASSET_DIR);
        // Stays empty when the pack's path is absolute and the binary runs from some other folder.
        fs::path installed;
        if (!asset.is_absolute()) {
            installed = binDir / asset;
        } else if (fs::equivalent(binDir, fs::path(TARNWICK_INSTALLED_BIN_DIR), ec)) {
            installed = asset;
        }
        if (!installed.empty() && fs::is_directory(installed, ec)) {
            // Folds the ".." away: /usr/bin/../share/tarnwick/assets becomes
            // /usr/share/tarnwick/assets.
            const std::string dir = installed.lexically_normal().string();
            TW_LOGI(kTag, "the installed asset pack: %s", dir.c_str());
            return dir;
        }
    }
    TW_LOGI(kTag, "the build's asset pack: %s", TARNWICK_ASSET_DIR);
    return TARNWICK_ASSET_DIR;
}

// Opens the host and runs the game, the gallery, the automatic player or a script; the exit status.
int run(tarnwick::SdlHost& host, const tarnwick::CommandLine::Options& options) {
    if (!host.open()) {
        std::fprintf(stderr, "tarnwick: %s\n", host.getError().c_str());
        return 1;
    }
    if (options.gallery) {
        if (!host.launchGallery()) {
            std::fprintf(stderr, "tarnwick: %s\n", host.getError().c_str());
            return 1;
        }
    } else if (!host.launchGame()) {
        std::fprintf(stderr, "tarnwick: the game cannot start: %s\n", host.getError().c_str());
        return tarnwick::SdlHost::kFatalLoadExitStatus;
    }

    if (options.autoplay) {
        tarnwick::AutoPlayer player(host, *options.autoplay);
        const int status = player.run();
        host.saveBeforeExit();
        std::fprintf(stdout, "%s\n", player.summary().c_str());
        if (status != 0) std::fprintf(stderr, "tarnwick: autoplay: %s\n", player.getReport().error.c_str());
        return status;
    }
    if (!options.scriptFile.empty()) {
        tarnwick::ScriptRunner runner(host);
        const tarnwick::ScriptRunner::Outcome outcome = runner.runFile(options.scriptFile);
        if (outcome.exitStatus != tarnwick::SdlHost::kFatalLoadExitStatus) host.saveBeforeExit();
        if (!outcome.message.empty()) std::fprintf(stderr, "tarnwick: %s\n", outcome.message.c_str());
        return outcome.exitStatus;
    }
    return host.run(options.frames);
}

// Writes the run's figures when they were asked for, whatever ended the run; figures that
// cannot be written turn a run that went well into a failed one.
int writeStats(const tarnwick::SdlHost& host, const std::string& path, int status) {
    const tarnwick::RunStats* stats = host.getStats();
    if (path.empty() || !stats) return status;
    std::string error;
    if (stats->writeFile(path, error)) return status;
    std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
    return status == 0 ? 1 : status;
}

}  // namespace

int main(int argc, char** argv) {
    using tarnwick::CommandLine;
    const CommandLine::Result parsed = CommandLine::parse(argc, argv);
    if (parsed.outcome == CommandLine::Outcome::Error) {
        std::fputs(parsed.output.c_str(), stderr);
        return CommandLine::kBadUsageExitStatus;
    }
    if (parsed.outcome == CommandLine::Outcome::Exit) {
        std::fputs(parsed.output.c_str(), stdout);
        return 0;
    }
    const CommandLine::Options& options = parsed.options;
    tw::setMinimumLogLevel(CommandLine::logLevel(options.verbose, std::getenv("TARNWICK_LOG")));

    tarnwick::SdlHost::Config config;
    config.assetDir = options.assetDir.empty() ? defaultAssetDir() : options.assetDir;
    config.saveDir = options.saveDir.empty() ? CommandLine::defaultSaveDir() : options.saveDir;
    // A save folder given on the command line keeps its own settings.ini, so that a run there
    // stays apart from the player's settings; else they live in the configuration folder.
    config.settingsDir = options.saveDir.empty() ? CommandLine::defaultConfigDir() : options.saveDir;
    config.width = options.width;
    config.height = options.height;
    config.headless = options.headless;
    config.sizeGiven = options.sizeGiven;
    config.fullscreen = options.fullscreen;
    config.language = options.language;
    if (options.seed) config.seed = *options.seed;
    if (!options.statsFile.empty()) {
        // Known before the run, so that no hour of play ends in figures that cannot be kept.
        std::string error;
        if (!tarnwick::RunStats::canWrite(options.statsFile, error)) {
            std::fprintf(stderr, "tarnwick: %s\n", error.c_str());
            return 1;
        }
        config.recordStats = true;
    }

    if (options.monkey) {
        tarnwick::Monkey monkey(config, *options.monkey);
        const int status = monkey.run();
        std::fprintf(stdout, "%s\n", monkey.summary().c_str());
        if (status != 0) std::fprintf(stderr, "tarnwick: monkey: %s\n", monkey.firstProblem().c_str());
        return status;
    }

    tarnwick::SdlHost host(config);
    const int status = run(host, options);
    return writeStats(host, options.statsFile, status);
}
