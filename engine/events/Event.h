#pragma once

namespace tw {

// Passed to listeners; a listener may stop the event from reaching lower listeners.
class Event {
public:
    enum class Type { Touch, Keyboard, Controller };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

// Keys as the host reports them, apart from any keyboard layout: the letters by what they
// type, the keypad's keys as the main ones.
enum class KeyCode {
    None,
    Back,  // the device's back key; the desktop sends it for Escape and Backspace
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Tab,
    BackTab,  // Tab with Shift held
    Plus,     // also '=', the key '+' shares on most layouts
    Minus,
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // clang-format on
    Other,
};

// The buttons of a game controller by their place on a pad of the common layout (A the bottom
// face button, B the right one, X the left, Y the top), whatever the pad prints on them.
enum class ControllerButton {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
};

// A controller's axes: the sticks from -1 to 1 (x to the right, y down, as pads report them),
// the triggers from 0 (released) to 1.
enum class ControllerAxis {
    LeftX,
    LeftY,
    RightX,
    RightY,
    TriggerLeft,
    TriggerRight,
};

}  // namespace tw
