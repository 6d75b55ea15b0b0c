#pragma once

#include <cstddef>
#include <map>

struct _SDL_GameController;

namespace tarnwick {

// The game controllers plugged in while a window is open, through SDL's game controller
// interface and the mappings SDL ships (any pad SDL knows reports the common layout). A pad
// plugged in at start or later is opened when SDL says it was added, and closed when it goes;
// their input arrives as SDL's controller events, which the host translates. A headless host
// opens none: tests feed it the events themselves.
class GameControllers {
public:
    GameControllers() = default;
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // Starts SDL's controller subsystem (which then reports the pads already there as added).
    // False when it cannot start; the game then plays without pads.
    bool start();
    // SDL_CONTROLLERDEVICEADDED's device index: opens that pad.
    void added(int deviceIndex);
    // SDL_CONTROLLERDEVICEREMOVED's instance id: closes that pad.
    void removed(int instanceId);
    size_t count() const { return open_.size(); }

private:
    bool started_ = false;
    std::map<int, _SDL_GameController*> open_;  // instance id -> pad
};

}  // namespace tarnwick
