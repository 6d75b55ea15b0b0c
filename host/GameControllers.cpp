#include "host/GameControllers.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace tarnwick {

namespace {
constexpr const char* kTag = "host";
}

GameControllers::~GameControllers() {
    for (auto& [id, pad] : open_) SDL_GameControllerClose(pad);
    open_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

bool GameControllers::start() {
    if (started_) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        TW_LOGW(kTag, "no game controllers: %s", SDL_GetError());
        return false;
    }
    started_ = true;
    return true;
}

void GameControllers::added(int deviceIndex) {
    if (!started_ || !SDL_IsGameController(deviceIndex)) return;
    const int id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (id < 0 || open_.count(id)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        TW_LOGW(kTag, "cannot open the game controller %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    open_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    TW_LOGI(kTag, "game controller connected: %s", name ? name : "(unnamed)");
}

void GameControllers::removed(int instanceId) {
    auto it = open_.find(instanceId);
    if (it == open_.end()) return;
    SDL_GameControllerClose(it->second);
    open_.erase(it);
    TW_LOGI(kTag, "game controller disconnected");
}

}  // namespace tarnwick
