// The browser entry point: the host, driven by the browser's animation frames instead of a
// blocking loop, with the page's lifecycle (hidden, shown, closed, the back gesture) and
// the automation scripts reachable from the page's JavaScript (web/page/app.js).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "automation/ScriptRunner.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "game/app/LanguageChange.h"
#include "game/app/LevelDemand.h"
#include "game/helper/LanguageHelper.h"
#include "host/FixedStepClock.h"
#include "host/SdlHost.h"

namespace {

constexpr const char* kTag = "web";
constexpr const char* kAssetDir = "/assets";
constexpr const char* kSaveDir = "/saves";
// The page brings only the home screen's files with it; the rest of the interface comes as a
// pack of its own, wanted before any level, without which no other screen can open.
constexpr const char* kInterfacePack = ":interface";
// The page's name for a language's pack of pictures: this, then the language's tag.
const std::string kLanguagePack = "lang:";

struct WebApp {
    std::unique_ptr<tarnwick::SdlHost> host;
    tarnwick::FixedStepClock clock;
    bool hidden = false;
    bool stopped = false;
    std::string scriptMessage;
    // Milliseconds the frames took (steps and drawing), for the benchmark figures.
    double busyMs = 0.0;
    double frames = 0.0;
    // The levels asked of the page, and the one a tap waits for ("" when none).
    std::string wantedLevels;
    std::string awaitedLevel;
    // The language the page was last told the game speaks.
    std::string toldLanguage;
};

WebApp& app() {
    static WebApp instance;
    return instance;
}

// clang-format off
EM_JS(void, twPageMessage, (const char* kind, const char* text), {
    if (Module.tarnwickPage) Module.tarnwickPage.message(UTF8ToString(kind), UTF8ToString(text));
});
EM_JS(void, twPageStopped, (), {
    if (Module.tarnwickPage) Module.tarnwickPage.stopped();
});
EM_JS(void, twPageSaved, (), {
    if (Module.tarnwickPage) Module.tarnwickPage.syncSaves();
});
// Web pages open in a new tab; a mail address goes to the browser's mail handler without
// leaving the page.
EM_JS(int, twOpenAddress, (const char* address), {
    var url = UTF8ToString(address);
    if (url.startsWith("mailto:")) {
        var link = document.createElement("a");
        link.href = url;
        link.rel = "noopener";
        document.body.appendChild(link);
        link.click();
        link.remove();
        return 1;
    }
    window.open(url, "_blank", "noopener");
    return 1;
});
EM_JS(int, twCanvasPixels, (int wantHeight), {
    var dpr = window.devicePixelRatio || 1;
    var size = wantHeight ? window.innerHeight : window.innerWidth;
    return Math.max(1, Math.round(size * dpr));
});
// Levels' files and the rest of the interface come with the page on demand (web/page/app.js):
// the page fetches the wanted packs in order, and says whether one is present in the file
// system yet.
EM_JS(void, twLevelsWant, (const char* folders), {
    if (Module.tarnwickPage) Module.tarnwickPage.wantLevels(UTF8ToString(folders));
});
EM_JS(int, twLevelPresent, (const char* folder), {
    return Module.tarnwickPage ? Module.tarnwickPage.levelPresent(UTF8ToString(folder)) : 1;
});
EM_JS(void, twLevelAwaited, (const char* folder), {
    if (Module.tarnwickPage) Module.tarnwickPage.levelAwaited(UTF8ToString(folder));
});
// The page picks the language before the game starts (the one last chosen, else the browser's)
// and fetches its pictures; the game speaks it first, and tells the page when the player
// chooses another (the page keeps it for the next visit and speaks it too).
EM_JS(void, twPageLanguage, (char* buffer, int size), {
    var tag = Module.tarnwickPage && Module.tarnwickPage.language ? Module.tarnwickPage.language() : "";
    stringToUTF8(tag || "", buffer, size);
});
EM_JS(void, twLanguageChosen, (const char* tag), {
    if (Module.tarnwickPage && Module.tarnwickPage.languageChosen) Module.tarnwickPage.languageChosen(UTF8ToString(tag));
});
EM_JS(int, twPrefersReducedMotion, (), {
    return window.matchMedia && window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
EM_JS(double, twPageSeed, (), {
    var seed = new URLSearchParams(location.search).get("seed");
    return seed !== null && /^[0-9]+$/.test(seed) ? Number(seed) : -1;
});
// clang-format on

void stop() {
    WebApp& a = app();
    if (a.stopped) return;
    a.stopped = true;
    emscripten_cancel_main_loop();
    twPageSaved();
    twPageStopped();
}

// Asks the page for the rest of the interface and the levels the game may open soon and, while
// one that a button of the running screen opens is missing, holds the player's taps, keys and
// pad buttons (the page shows the download): a key on a mode button would otherwise open a level
// whose files have not come, which then reads as damaged. A language chosen whose pictures are
// on their way comes before everything else and holds them the same way.
void followLevelDemand(WebApp& a) {
    const tarnwick::LevelDemand demand = tarnwick::LevelDemand::ofRunningGame();
    const std::string& language = tarnwick::LanguageChange::pending();
    const std::string languagePack = language.empty() ? "" : kLanguagePack + language;
    std::string wanted = languagePack.empty() ? "" : languagePack + "\n";
    wanted += std::string(kInterfacePack) + "\n";
    for (const std::string& folder : demand.wanted) wanted += folder + "\n";
    if (wanted != a.wantedLevels) {
        a.wantedLevels = wanted;
        twLevelsWant(wanted.c_str());
    }
    std::string awaited;
    if (!languagePack.empty() && !twLevelPresent(languagePack.c_str())) awaited = languagePack;
    if (awaited.empty() && !twLevelPresent(kInterfacePack)) awaited = kInterfacePack;
    for (const std::string& folder : demand.needed) {
        if (!awaited.empty()) break;
        if (!twLevelPresent(folder.c_str())) awaited = folder;
    }
    if (awaited != a.awaitedLevel) {
        a.awaitedLevel = awaited;
        twLevelAwaited(awaited.c_str());
        if (awaited == kInterfacePack) TW_LOGI(kTag, "taps and keys wait for the rest of the interface to arrive");
        else if (awaited == languagePack) TW_LOGI(kTag, "taps and keys wait for the pictures of %s", language.c_str());
        else if (!awaited.empty()) TW_LOGI(kTag, "taps and keys wait for the level %s to arrive", awaited.c_str());
    }
    a.host->holdNewTouches(!awaited.empty());
    a.host->holdNewKeys(!awaited.empty());
    const std::string& spoken = tarnwick::LanguageHelper::getInstance()->getLanguage();
    if (spoken != a.toldLanguage) {
        a.toldLanguage = spoken;
        twLanguageChosen(spoken.c_str());
    }
}

void frame() {
    WebApp& a = app();
    if (!a.host || a.stopped) return;
    followLevelDemand(a);
    const double now = emscripten_get_now() / 1000.0;
    a.clock.tick(now);
    const int steps = a.clock.takeSteps();
    a.host->frame(a.hidden ? 0 : steps);
    // Without threads, the pictures a screen asked for ahead are decoded here, one a frame.
    if (!a.hidden) tw::TextureCache::instance().decodeNextAhead();
    a.busyMs += emscripten_get_now() - now * 1000.0;
    a.frames += 1.0;
    const std::string fatal = a.host->fatalLoadError();
    if (!fatal.empty()) {
        twPageMessage("stopped", fatal.c_str());
        stop();
        return;
    }
    if (a.host->shouldQuit()) {
        a.host->saveBeforeExit();
        stop();
    }
}

}  // namespace

extern "C" {

void tw_web_link_audio_helpers();

// The page was hidden (another tab, the phone's home screen) or shown again. Hidden is the
// background: the game pauses and saves, and the page then writes the saves to IndexedDB.
EMSCRIPTEN_KEEPALIVE void tw_web_set_hidden(int hidden) {
    WebApp& a = app();
    if (!a.host || a.stopped) return;
    a.hidden = hidden != 0;
    if (a.hidden) {
        a.host->enterBackground();
        twPageSaved();
    } else {
        a.host->enterForeground();
        a.clock.start(emscripten_get_now() / 1000.0);
    }
}

// The browser's back gesture (or button), which the page keeps from leaving it; held as the
// keys are.
EMSCRIPTEN_KEEPALIVE void tw_web_back() {
    WebApp& a = app();
    if (a.host && !a.stopped && !a.host->areNewKeysHeld()) a.host->pressBack();
}

// The page has written a pack's files: a sound asked for before its file came can play now.
EMSCRIPTEN_KEEPALIVE void tw_web_files_arrived() { tw::AudioEngine::instance().filesArrived(); }

// Runs an automation script file to its end (synchronously: the page stands still meanwhile).
// Files it writes are relative to the current directory. Returns the exit status, with
// tw_web_script_message() saying what went wrong.
EMSCRIPTEN_KEEPALIVE int tw_web_run_script(const char* path) {
    WebApp& a = app();
    if (!a.host || a.stopped) {
        a.scriptMessage = "the game is not running";
        return tarnwick::ScriptRunner::kFailedExitStatus;
    }
    const unsigned long stepsBefore = a.host->getStepCount();
    tarnwick::ScriptRunner runner(*a.host);
    const tarnwick::ScriptRunner::Outcome outcome = runner.runFile(path);
    a.scriptMessage = outcome.message;
    // The script's time has passed in game steps; the real time it took is not caught up. One
    // that only looked (a dump, a screenshot) took no step, and the game's time runs on through
    // it, so that a page watched by scripts keeps its pace.
    if (a.host->getStepCount() != stepsBefore) a.clock.start(emscripten_get_now() / 1000.0);
    twPageSaved();
    return outcome.exitStatus;
}

EMSCRIPTEN_KEEPALIVE const char* tw_web_script_message() { return app().scriptMessage.c_str(); }

EMSCRIPTEN_KEEPALIVE double tw_web_step_count() { return app().host ? double(app().host->getStepCount()) : 0.0; }

// Frames drawn, and the milliseconds they took, since the last call.
EMSCRIPTEN_KEEPALIVE double tw_web_take_frame_ms() {
    WebApp& a = app();
    const double average = a.frames > 0 ? a.busyMs / a.frames : 0.0;
    a.busyMs = 0.0;
    a.frames = 0.0;
    return average;
}

}  // extern "C"

int main() {
    tw_web_link_audio_helpers();
    WebApp& a = app();
    tarnwick::SdlHost::Config config;
    config.assetDir = kAssetDir;
    config.saveDir = kSaveDir;
    // The game starts at the shape and pixel density of the browser window.
    config.width = twCanvasPixels(0);
    config.height = twCanvasPixels(1);
    config.window.highDpi = true;
    config.window.fitScreen = false;
    config.window.showEveryStep = false;
    config.opener = [](const std::string& address) { return twOpenAddress(address.c_str()) != 0; };
    config.prefersReducedMotion = twPrefersReducedMotion() != 0;
    char language[64] = {};
    twPageLanguage(language, int(sizeof language));
    config.language = language;
    config.languageFilesCheck = [](const std::string& tag) {
        return twLevelPresent((kLanguagePack + tag).c_str()) != 0;
    };
    const double seed = twPageSeed();
    if (seed >= 0) config.seed = uint64_t(seed);
    TW_LOGI(kTag, "canvas %dx%d pixels", config.width, config.height);

    a.host = std::make_unique<tarnwick::SdlHost>(config);
    if (!a.host->open()) {
        twPageMessage("could_not_load", a.host->getError().c_str());
        return 1;
    }
    if (!a.host->launchGame()) {
        twPageMessage("could_not_load", a.host->getError().c_str());
        return tarnwick::SdlHost::kFatalLoadExitStatus;
    }
    if (chdir("/run") != 0) TW_LOGW(kTag, "no /run folder for script files");
    a.clock.start(emscripten_get_now() / 1000.0);
    twPageMessage("ready", "");
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}
