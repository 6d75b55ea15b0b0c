#include "tests/support/host/GameHost.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/app/GameApp.h"
#include "game/app/LanguageChange.h"
#include "game/helper/LanguageHelper.h"
#include "game/data/DataManager.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/scenes/HomeScene.h"
#include "tests/support/EngineHarness.h"

namespace tw::testing {

SDL_Event keyEvent(SDL_Keycode key, Uint16 modifiers, bool up) {
    SDL_Event e{};
    e.type = up ? SDL_KEYUP : SDL_KEYDOWN;
    e.key.state = up ? SDL_RELEASED : SDL_PRESSED;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    return e;
}

GameHost::GameHost() : temp_("tarnwick-game-host"), dir_(temp_.path()) {}

GameHost::~GameHost() { close(); }

bool GameHost::start(int width, int height, bool fullscreen, bool sizeGiven) {
    close();
    app_ = std::make_unique<tarnwick::GameApp>();
    tarnwick::SdlHost::Config config;
    config.assetDir = assetPackDir();
    config.saveDir = dir_ + "/save";
    config.width = width;
    config.height = height;
    config.headless = true;
    config.fullscreen = fullscreen;
    config.sizeGiven = sizeGiven;
    config.seed = 1;
    if (configure) configure(config);
    host_ = std::make_unique<tarnwick::SdlHost>(config);
    if (!host_->open() || !host_->launchGame()) return false;
    host_->advance(2.f);  // past the loading screen
    return true;
}

void GameHost::close() {
    host_.reset();
    app_.reset();
    tarnwick::DataManager::resetForTests();
    tarnwick::HomeScene::resetForTests();
    tarnwick::ScreenAdapterHelper::resetForTests();
    tarnwick::LanguageChange::reset();
    tarnwick::LanguageHelper::resetForTests();
}

void GameHost::tapKey(SDL_Keycode key, Uint16 modifiers) {
    send(keyEvent(key, modifiers));
    send(keyEvent(key, modifiers, true));
}

void GameHost::holdKey(SDL_Keycode key, float seconds) {
    send(keyEvent(key));
    host_->advance(seconds);
    send(keyEvent(key, KMOD_NONE, true));
}

void GameHost::tapButton(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.button = Uint8(button);
        e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        send(e);
    }
}

void GameHost::moveAxis(SDL_GameControllerAxis axis, float value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = Uint8(axis);
    e.caxis.value = Sint16(std::lround(double(value) * 32767.0));
    send(e);
}

tarnwick::GameScene* GameHost::playLevel(bool tutorialSeen, int mode) {
    tarnwick::DataManager* data = tarnwick::DataManager::getInstance();
    data->shareSaveGameData()->isAlradyShowTutorial = tutorialSeen;
    tarnwick::_gameInfo_* game = data->shareGameInfo();
    game->currentLevel = &data->getLevelInfos().begin()->second;
    game->mode = tarnwick::_game_mode_(mode);
    game->time = tarnwick::DataManager::kLevelTime;
    tw::Engine::instance()->replaceScene(tarnwick::GameScene::scene());
    host_->advance(1.f);
    return screen<tarnwick::GameScene>();
}

}  // namespace tw::testing
