// The automatic player as `tarnwick --headless --autoplay N` runs it, watched at every step so
// that the campaign scripts learn what a player saw and when:
//   "WIN <level> <mode> stored=<0|1> best=<score>"
//                                      the level-complete dialog is in the running scene (the
//                                      step it first shows), whether the store file already
//                                      holds that mode as finished, and the best score it holds;
//   "LOST <level>"                     the game-over dialog shows;
//   "NOTICE <text>"                    a save notice shows (once per appearance);
//   "PLAY <level> <mode>"              a level's play scene comes up;
//   "ALERT <text>"                     a notice dialog shows (a locked or damaged level, a question);
//   "BOUNCED <level>"                  the same level came up three times with no end (it goes
//                                      back to the chooser when it cannot be played); the run
//                                      stops there instead of retrying until it is declared stuck;
//   "STUCK"                            no level came up for two minutes of game time (the player
//                                      taps a level that does not open); the run stops there too;
// each on its own line on stderr as it happens, so that a process killed a moment later has
// said everything it saw. The last line on stdout is the player's summary. With SHOT_DIR, the
// screens are also kept as pictures there: home.png a second after the home screen first
// shows, chooser.png and modes.png the level chooser and the mode choice as last seen before
// they were left (taken every half second), play-N.png a second and a half into the N-th level
// played (the first three), end-N.png half a second after its level-complete or game-over
// dialog shows.
//
// With CAMPAIGN_AUDIO=1 in the environment the sounds go to SDL's mixer (as in a window; with
// SDL_AUDIODRIVER=dummy no device is needed), so that the sound files are read and checked
// as a player's game does, instead of the headless run's recording stand-in.
//
//   watched_autoplay ASSET_DIR SAVE_DIR SEED LEVELS [SHOT_DIR]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "automation/AutoPlayer.h"
#include "automation/NodeFinder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scheduler.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Node.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "host/SdlHost.h"

namespace {

using tarnwick::NodeFinder::firstShownOfType;

const char* modeKey(int mode) {
    switch (mode) {
        case tarnwick::GAME_MODE_PICTURE:
            return "_saveleveldata_picture_model";
        case tarnwick::GAME_MODE_SILHOUETTE:
            return "_saveleveldata_silhouette_mode";
        case tarnwick::GAME_MODE_WORD:
            return "_saveleveldata_word_model";
        default:
            return nullptr;
    }
}

// The text of the first label under `node`, for the notice line.
std::string textUnder(tw::Node* node) {
    tw::Node* found = tarnwick::NodeFinder::firstShown(node, [](tw::Node* n) { return dynamic_cast<tw::Label*>(n); });
    return found ? static_cast<tw::Label*>(found)->getString() : std::string();
}

struct Watch {
    tarnwick::SdlHost& host;
    std::string shotDir;
    tw::Node* winDialog = nullptr;
    tw::Node* lostDialog = nullptr;
    tw::Node* notice = nullptr;
    tw::Node* screen = nullptr;
    bool homeShot = false;
    int levelsPlayed = 0;
    bool inLevel = false;      // a level is being played: its end is still to come
    int startsWithoutEnd = 0;  // of the same level, one after another
    unsigned long lastStartStep = 0;
    tw::Node* alert = nullptr;
    unsigned long shotAtStep = 0;  // 0: none due
    std::string shotName = "";

    void shootIn(unsigned long steps, const std::string& name) {
        if (shotDir.empty()) return;
        shotAtStep = host.getStepCount() + steps;
        shotName = name;
    }

    void look() {
        tw::Node* scene = host.getRunningScene();
        if (shotAtStep && host.getStepCount() >= shotAtStep) {
            std::string error;
            if (!host.screenshot(shotDir + "/" + shotName, error))
                std::fprintf(stderr, "SHOT %s failed: %s\n", shotName.c_str(), error.c_str());
            shotAtStep = 0;
        }
        tw::Node* layer = scene && !scene->getChildren().empty() ? scene->getChildren().front() : nullptr;
        const std::string type = layer ? layer->getTypeName() : "";
        if (layer != screen) inLevel = false;
        // A level starts with its play scene, or in the same scene after the last one ended
        // (next level, replay).
        if (type == "GameScene" && !inLevel && !firstShownOfType(scene, "GameCompleteDialog") &&
            !firstShownOfType(scene, "GameOverDialog")) {
            tarnwick::_gameInfo_* now = tarnwick::DataManager::getInstance()->shareGameInfo();
            std::fprintf(stderr, "PLAY %s %d\n", now->currentLevel->resid.c_str(), int(now->mode));
            inLevel = true;
            if (++levelsPlayed <= 3) shootIn(90, "play-" + std::to_string(levelsPlayed) + ".png");
            lastStartStep = host.getStepCount();
            if (++startsWithoutEnd >= 3) {
                std::fprintf(stderr, "BOUNCED %s\n", now->currentLevel->resid.c_str());
                host.requestQuit();
            }
        }
        if (layer != screen && layer) {
            if (type == "HomeScene" && !homeShot) {
                homeShot = true;
                shootIn(60, "home.png");
            }
        }
        screen = layer;
        // The choosers change as the player pages and taps: kept as last seen.
        if (!shotDir.empty() && (type == "ChooseMapScene" || type == "ChooseModeScene") &&
            host.getStepCount() % 30 == 0) {
            std::string error;
            host.screenshot(shotDir + (type == "ChooseMapScene" ? "/chooser.png" : "/modes.png"), error);
        }
        tarnwick::_gameInfo_* game = tarnwick::DataManager::getInstance()->shareGameInfo();
        const std::string level = game->currentLevel->resid;
        tw::Node* win = firstShownOfType(scene, "GameCompleteDialog");
        if (win && win != winDialog) {
            const char* key = modeKey(game->mode);
            tw::KeyValueStore* store = tw::KeyValueStore::instance();
            const bool stored = key && store->getBoolForKey(level + key, false);
            const int best = store->getIntegerForKey(level + "_saveleveldata_highestscore", 0);
            std::fprintf(stderr, "WIN %s %d stored=%d best=%d\n", level.c_str(), int(game->mode), int(stored), best);
            inLevel = false;
            startsWithoutEnd = 0;
            shootIn(30, "end-" + std::to_string(levelsPlayed) + ".png");
        }
        winDialog = win;
        tw::Node* lost = firstShownOfType(scene, "GameOverDialog");
        if (lost && lost != lostDialog) {
            std::fprintf(stderr, "LOST %s\n", level.c_str());
            inLevel = false;
            startsWithoutEnd = 0;
            shootIn(30, "end-" + std::to_string(levelsPlayed) + ".png");
        }
        lostDialog = lost;
        tw::Node* dialog = firstShownOfType(scene, "OrmAlertDialog");
        if (dialog && dialog != alert) std::fprintf(stderr, "ALERT %s\n", textUnder(dialog).c_str());
        alert = dialog;
        if (!inLevel && host.getStepCount() - lastStartStep > 120 * 60) {
            std::fprintf(stderr, "STUCK\n");
            lastStartStep = host.getStepCount();
            host.requestQuit();
        }
        tw::Node* shown = firstShownOfType(scene, "SaveNotice");
        if (shown && shown != notice) std::fprintf(stderr, "NOTICE %s\n", textUnder(shown).c_str());
        notice = shown;
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "usage: %s ASSET_DIR SAVE_DIR SEED LEVELS [SHOT_DIR]\n", argv[0]);
        return 2;
    }
    tarnwick::SdlHost::Config config;
    config.assetDir = argv[1];
    config.saveDir = argv[2];
    config.headless = true;
    config.seed = std::strtoull(argv[3], nullptr, 10);
    tarnwick::SdlHost host(config);
    if (!host.open()) {
        std::fprintf(stderr, "tarnwick: %s\n", host.getError().c_str());
        return 1;
    }
    const char* audio = std::getenv("CAMPAIGN_AUDIO");
    if (audio && std::string(audio) == "1") {
        auto mixer = tw::SdlMixerAudioBackend::create();
        if (!mixer) {
            std::fprintf(stderr, "tarnwick: no audio device for CAMPAIGN_AUDIO=1\n");
            return 1;
        }
        tw::AudioEngine::instance().setBackend(std::move(mixer));
    }
    if (!host.launchGame()) {
        std::fprintf(stderr, "tarnwick: the game cannot start: %s\n", host.getError().c_str());
        return tarnwick::SdlHost::kFatalLoadExitStatus;
    }
    Watch watch{host, ""};
    if (argc == 6) watch.shotDir = argv[5];
    static int target;
    tw::Engine::instance()->getScheduler()->schedule([&watch](float) { watch.look(); }, &target, 0.f, false,
                                                     "campaign_watch");
    tarnwick::AutoPlayer player(host, std::atoi(argv[4]));
    const int status = player.run();
    host.saveBeforeExit();
    std::fprintf(stdout, "%s\n", player.summary().c_str());
    if (status != 0) std::fprintf(stderr, "tarnwick: autoplay: %s\n", player.getReport().error.c_str());
    return status;
}
