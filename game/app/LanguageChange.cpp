#include "game/app/LanguageChange.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Scene.h"
#include "game/app/ScreenRelayout.h"
#include "game/helper/LanguageHelper.h"
#include "game/platform/PlatformBridge.h"

namespace tarnwick {

namespace {
const char* const kTag = "LanguageChange";
const char* const kPollKey = "language_change";

struct State {
    std::string pending;
    // The screen that still speaks the old language, and whether the one on its way does too.
    bool rebuildWanted = false;
    // Only compared, never followed: a scene replaced since may be gone (and one at the same
    // address would merely be rebuilt once more).
    const void* staleScene = nullptr;
    bool staleIncoming = false;
};
State& state() {
    static State s;
    return s;
}
// The poll's timer belongs to no node: this is its target.
int gPollTarget = 0;

void stopPolling() {
    if (tw::Engine* engine = tw::Engine::instanceIfExists()) engine->getScheduler()->unschedule(kPollKey, &gPollTarget);
}

void poll() {
    State& s = state();
    tw::Engine* engine = tw::Engine::instance();
    if (!s.pending.empty()) {
        if (!PlatformBridge::current().languageFilesReady(s.pending)) return;
        const std::string tag = std::move(s.pending);
        s.pending.clear();
        if (LanguageHelper::getInstance()->apply(tag)) {
            s.rebuildWanted = true;
            s.staleScene = engine->getRunningScene();
            s.staleIncoming = engine->hasPendingScene();
        }
    }
    if (s.rebuildWanted) {
        if (s.staleIncoming) {
            if (engine->hasPendingScene()) return;
            // The screen that was on its way was built in the old language too.
            s.staleScene = engine->getRunningScene();
            s.staleIncoming = false;
        }
        // A screen built since speaks the new language already.
        if (engine->getRunningScene() != s.staleScene || ScreenRelayout::rebuildForLanguage()) {
            s.rebuildWanted = false;
            s.staleScene = nullptr;
        }
    }
    if (s.pending.empty() && !s.rebuildWanted) stopPolling();
}
}  // namespace

void LanguageChange::request(const std::string& tag) {
    LanguageHelper* language = LanguageHelper::getInstance();
    if (!language->isShipped(tag)) {
        TW_LOGW(kTag, "the language \"%s\" is not in the pack", tag.c_str());
        return;
    }
    language->storeChoice(tag);
    State& s = state();
    if (tag == language->getLanguage() && s.pending.empty()) return;
    s.pending = tag == language->getLanguage() ? "" : tag;
    tw::Engine::instance()->getScheduler()->schedule([](float) { poll(); }, &gPollTarget, 0.f, false, kPollKey);
}

void LanguageChange::awaitPicturesOfLanguage() {
    const std::string& tag = LanguageHelper::getInstance()->getLanguage();
    if (PlatformBridge::current().languageFilesReady(tag)) return;
    TW_LOGI(kTag, "the pictures of %s are on their way", tag.c_str());
    state().pending = tag;
    tw::Engine::instance()->getScheduler()->schedule([](float) { poll(); }, &gPollTarget, 0.f, false, kPollKey);
}

const std::string& LanguageChange::pending() { return state().pending; }

bool LanguageChange::rebuildWaiting() { return state().rebuildWanted; }

void LanguageChange::reset() {
    stopPolling();
    state() = State{};
}

}  // namespace tarnwick
