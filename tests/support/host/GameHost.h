#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "game/app/ScreenRelayout.h"
#include "host/SdlHost.h"
#include "tests/support/TempDir.h"

namespace tarnwick {
class GameApp;
class GameScene;
}  // namespace tarnwick

namespace tw::testing {

// The real game (the generated asset pack) in a headless host on a fresh save directory, kept
// across hosts of one test so that a second start sees what the first stored. Input goes in as
// SDL events, as a window hands them over.
class GameHost {
public:
    GameHost();
    ~GameHost();

    // A fresh host and game, run past the loading screen; false when it cannot start.
    bool start(int width = 1024, int height = 768, bool fullscreen = false, bool sizeGiven = false);
    void close();

    tarnwick::SdlHost& host() { return *host_; }
    const std::string& dir() const { return dir_; }
    void send(const SDL_Event& e) { host_->handleEvent(e); }
    // A key pressed and released at once, with the modifiers held.
    void tapKey(SDL_Keycode key, Uint16 modifiers = KMOD_NONE);
    // A key held down for `seconds` of game time, then released.
    void holdKey(SDL_Keycode key, float seconds);
    // A pad button pressed and released at once.
    void tapButton(SDL_GameControllerButton button);
    // A pad axis moved to `value` (sticks -1..1, triggers 0..1) and held there.
    void moveAxis(SDL_GameControllerAxis axis, float value);
    // The window settles, the screen is laid out again, and its entrance has run.
    void settle() { host_->advance(1.f); }

    template <class T>
    T* screen() const {
        return dynamic_cast<T*>(tarnwick::ScreenRelayout::runningScreen());
    }
    Size frame() const { return host_->getView().getFrameSize(); }

    // The first level in picture mode (or the one asked), with the tutorial seen (unless asked),
    // running for a second.
    tarnwick::GameScene* playLevel(bool tutorialSeen = true, int mode = 1);

    // Called with the host's configuration before each start (a language, a way of fetching).
    std::function<void(tarnwick::SdlHost::Config&)> configure;

private:
    TempDir temp_;
    std::string dir_;
    std::unique_ptr<tarnwick::GameApp> app_;
    std::unique_ptr<tarnwick::SdlHost> host_;
};

// An SDL key event (down unless `up`).
SDL_Event keyEvent(SDL_Keycode key, Uint16 modifiers = KMOD_NONE, bool up = false);

}  // namespace tw::testing
