#include "host/InputMap.h"

#include <SDL.h>

#include <algorithm>

namespace tarnwick::InputMap {

std::optional<tw::KeyCode> keyFor(int32_t sdlKey, uint16_t modifiers) {
    using tw::KeyCode;
    // The desktop's shortcuts are not the game's keys.
    if (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return std::nullopt;
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) return KeyCode(int(KeyCode::A) + (sdlKey - SDLK_a));
    switch (sdlKey) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_RETURN2:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_TAB:
        case SDLK_KP_TAB:
            return (modifiers & KMOD_SHIFT) ? KeyCode::BackTab : KeyCode::Tab;
        case SDLK_LEFT:
        case SDLK_KP_4:
            return KeyCode::Left;
        case SDLK_RIGHT:
        case SDLK_KP_6:
            return KeyCode::Right;
        case SDLK_UP:
        case SDLK_KP_8:
            return KeyCode::Up;
        case SDLK_DOWN:
        case SDLK_KP_2:
            return KeyCode::Down;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            return KeyCode::Plus;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            return KeyCode::Minus;
        default:
            return std::nullopt;
    }
}

std::optional<tw::ControllerButton> buttonFor(int sdlButton) {
    using tw::ControllerButton;
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return ControllerButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return ControllerButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return ControllerButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return ControllerButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return ControllerButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return ControllerButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return ControllerButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return ControllerButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return ControllerButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return ControllerButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return ControllerButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return ControllerButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return ControllerButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return ControllerButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return ControllerButton::DpadRight;
        default:
            return std::nullopt;
    }
}

std::optional<tw::ControllerAxis> axisFor(int sdlAxis) {
    using tw::ControllerAxis;
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return ControllerAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return ControllerAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return ControllerAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return ControllerAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return ControllerAxis::TriggerLeft;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return ControllerAxis::TriggerRight;
        default:
            return std::nullopt;
    }
}

float axisValue(tw::ControllerAxis axis, int16_t raw) {
    const bool trigger = axis == tw::ControllerAxis::TriggerLeft || axis == tw::ControllerAxis::TriggerRight;
    // SDL's range is -32768..32767: both ends reach 1 in size.
    const float value = std::clamp(float(raw) / 32767.f, -1.f, 1.f);
    return trigger ? std::max(0.f, value) : value;
}

}  // namespace tarnwick::InputMap
