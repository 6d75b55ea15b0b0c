#pragma once

#include <cstdint>
#include <optional>

#include "engine/events/Event.h"

namespace tarnwick {

// How SDL's keys and game controllers become the engine's key codes, controller buttons and
// axes. The host sends them on; what they do is the game's affair.
namespace InputMap {

// The engine's key for an SDL key (an SDL_Keycode) with the modifiers held (SDL_Keymod), or
// nullopt for keys the game is not given: the host's own (F11, Alt+Enter), keys held with Ctrl,
// Alt or the system key (shortcuts of the desktop), and keys with no meaning here. Escape,
// Backspace and Android's back are the back key; Shift+Tab is BackTab; '=' is Plus.
std::optional<tw::KeyCode> keyFor(int32_t sdlKey, uint16_t modifiers);

// The engine's button for an SDL_GameControllerButton, nullopt for those it does not know.
std::optional<tw::ControllerButton> buttonFor(int sdlButton);
// The engine's axis for an SDL_GameControllerAxis, nullopt for those it does not know.
std::optional<tw::ControllerAxis> axisFor(int sdlAxis);
// An axis's raw SDL value as the engine gives it: sticks -1..1, triggers 0..1.
float axisValue(tw::ControllerAxis axis, int16_t raw);

}  // namespace InputMap

}  // namespace tarnwick
