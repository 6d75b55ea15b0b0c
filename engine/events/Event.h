#pragma once

namespace tw {

// Passed to listeners; a listener may stop the event from reaching lower listeners.
class Event {
public:
    enum class Type { Touch, Keyboard };
    explicit Event(Type type) : type_(type) {}
    Type getType() const { return type_; }
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

enum class KeyCode {
    None,
    Back,  // the device's back key; the desktop sends it for Escape and Backspace
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
    Other,
};

}  // namespace tw
