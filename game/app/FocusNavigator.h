#pragma once

#include <set>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/FocusNavigation.h"

namespace tw {
class Node;
class Scene;
}  // namespace tw

namespace tarnwick {

class FocusRing;
class FocusScope;
class SearchCursor;

// The keyboard's and game controller's way through the game. On every screen a ring marks one
// of the things a tap could press there (the buttons of the top-most dialog, or of the screen
// when none is open, and what the screen adds: a chooser page's level boxes); Tab and Shift+Tab
// walk them in reading order, the arrows (W A S D, the d-pad, the left stick) lead to the nearest
// one that way, and Enter, Space or the pad's A taps it, exactly as a finger would. A dialog with
// nothing to press (the tutorial) takes that tap anywhere.
//
// In a level the search cursor (SearchCursor) has the focus first and takes the arrows and the
// left stick; Enter taps at it, + and - (the triggers) zoom about it, the right stick pans, and
// Tab leads on to the tray's buttons and back. H (the pad's Y) presses the hint button, P and
// Space (Start) the pause button, and on the pause menu its resume button; the pad's B is the
// back key, X and the right shoulder are Tab, the left shoulder Shift+Tab.
//
// The ring and the cursor show only while the keyboard or a pad is in use: the first of their
// keys after a touch only shows them; a touch hides them again. Which one is in use is posted as
// kDeviceNotification. A held arrow repeats; the cursor glides while one is held.
//
// GameApp owns the one navigator; it listens to the engine's keys, controller and touches
// (fixed priorities, ahead of the screens, taking nothing from them) and steps with its timer.
class FocusNavigator {
public:
    enum class Device { Pointer, Keyboard, Controller };

    static constexpr const char* kDeviceNotification = "input_device_changed";
    // The sheet of the ring, the cursor and the key and button pictures.
    static constexpr const char* kControlsSheet = "controls.plist";
    // The id of the taps it sends (the script's touches are 0..99, the wheel's pinch 100 and 101).
    static constexpr int kTouchId = 102;
    // The ring's tag and z-order in the running scene (above a save notice).
    static constexpr int kRingTag = 0x5f0c;
    static constexpr int kRingZ = 10010;

    // A held arrow moves the focus again after kRepeatDelay, then every kRepeatInterval seconds.
    static constexpr float kRepeatDelay = 0.4f;
    static constexpr float kRepeatInterval = 0.12f;
    // The cursor: a press moves it kCursorNudge points; held longer than kCursorHoldDelay it
    // glides at kCursorSpeed points a second (the left stick at kStickCursorSpeed, full tilt).
    static constexpr float kCursorNudge = 16.f;
    static constexpr float kCursorHoldDelay = 0.15f;
    static constexpr float kCursorSpeed = 480.f;
    static constexpr float kStickCursorSpeed = 720.f;
    // The right stick pans this many points a second at full tilt.
    static constexpr float kPanSpeed = 900.f;
    // A press of + or - zooms by this factor; a trigger pressed fully zooms by kZoomPerSecond a second.
    static constexpr float kZoomStep = 1.08f;
    static constexpr float kZoomPerSecond = 2.f;
    // A stick's tilt below the dead zone counts as rest; beyond kStickStep it moves the focus.
    static constexpr float kStickDeadZone = 0.2f;
    static constexpr float kStickStep = 0.5f;

    FocusNavigator();
    ~FocusNavigator();
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;

    // The navigator of the running game, nullptr when none.
    static FocusNavigator* current();
    // The device in use: the current navigator's, Pointer when there is none.
    static Device currentDevice();
    // Loads kControlsSheet once; false (logged) when it is missing.
    static bool loadControlsSheet();

    // Registers its listeners and its timer with the engine now running (again after a new one).
    void start();
    // Forgets every key, button and stick held (the application went to the background, where
    // their release is never heard).
    void releaseAll();

    Device getDevice() const { return device_; }
    // What the ring marks on the running screen now (the search cursor when it has the focus);
    // nullptr when nothing is focused.
    tw::Node* getFocused();

    // One step: held keys and sticks act, the ring follows what it marks.
    void update(float dt);

private:
    enum class Action { None, Press, Next, Previous, Left, Right, Up, Down, ZoomIn, ZoomOut, Pause, Hint, Back };
    // What the focus may mark on the running screen now.
    struct Context {
        tw::Scene* scene = nullptr;
        tw::Node* scope = nullptr;         // the top-most dialog, or the screen
        FocusScope* focusScope = nullptr;  // what the scope says about its focus, if anything
        bool modal = false;                // the scope is a dialog (or the tutorial)
        SearchCursor* cursor = nullptr;    // in a level being played
        std::vector<tw::Node*> targets;    // in Tab order
        FocusRing* ring = nullptr;
    };

    static Action actionForKey(tw::KeyCode code);
    static Action actionForButton(tw::ControllerButton button);
    static bool isDirection(Action action);
    static tw::FocusNavigation::Direction directionOf(Action action);

    void onKey(tw::KeyCode code, bool pressed);
    void onButton(tw::ControllerButton button, bool pressed);
    void onAxis(tw::ControllerAxis axis, float value);
    // An action's key or button went down (`source` tells held keys and buttons apart).
    void begin(Action action, int source, Device device);
    void end(Action action, int source);
    void noteDevice(Device device);

    Context context(bool makeRing);
    // Checks the ring's target against the scope's targets, choosing anew when the scope
    // changed or the target went.
    void settleFocus(Context& c);
    void act(Context& c, Action action);
    void moveFocus(Context& c, tw::FocusNavigation::Direction direction);
    void stepFocus(Context& c, int by);
    void press(Context& c);
    void tapAt(const tw::Vec2& world);
    void tapNode(const tw::Node* node);
    void draw(Context& c);
    bool isCursorFocused(const Context& c) const;

    Device device_ = Device::Pointer;
    tw::RefPtr<tw::EventListenerKeyboard> keyListener_;
    tw::RefPtr<tw::EventListenerController> controllerListener_;
    tw::RefPtr<tw::EventListenerTouchOneByOne> touchListener_;
    bool started_ = false;

    // What is held: each action with the keys and buttons holding it, and for how long.
    struct Held {
        std::set<int> sources;
        float seconds = 0.f;
        float nextRepeat = 0.f;
    };
    Held held_[int(Action::Back) + 1];
    float axes_[6] = {};
    // The left stick used as an arrow: the way it points (Action::None at rest).
    Action stickAction_ = Action::None;
    float stickSeconds_ = 0.f;
    float stickNextRepeat_ = 0.f;
};

}  // namespace tarnwick
