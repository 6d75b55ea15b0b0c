#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/base/Geometry.h"
#include "engine/core/View.h"
#include "host/FixedStepClock.h"
#include "host/HostPlatformBridge.h"
#include "host/RunStats.h"
#include "host/WindowSurface.h"

namespace tw {
class Node;
class SdlRenderer;
}  // namespace tw

union SDL_Event;

namespace tarnwick {

class GameControllers;
class HostSurface;

// What both front ends run the game on: makes the surface (an SDL window, or headless none
// with an offscreen canvas), the audio backend, the store in the save directory and the file
// root, installs the host's platform bridge, starts the game, and turns SDL's input and window
// events into the engine's touches, keys, game controllers and lifecycle calls. The desktop's main drives it with
// run(); the web page calls frame() on each of the browser's animation frames.
//
// Time is the engine's step: every step is exactly 1/60 s of game time. A windowed run steps
// on real time (FixedStepClock, vsync); a headless run and a script step as fast as they can.
// Points given to the input calls are window pixels with the origin top-left, as a pointer
// gives them; the host maps them through the letterbox (bars where the window's shape is
// outside what the layouts support, or while a new shape waits to be laid out) and the view
// to world points. A resized window, or fullscreen on or off, lays the game out again for the
// new shape once the size has settled.
//
// One host per process at a time: it sets up and tears down the engine's singletons.
class SdlHost {
public:
    static constexpr float kStep = FixedStepClock::kStep;
    // Steps a headless run without a script or a --frames limit lasts (3 seconds).
    static constexpr long kDefaultHeadlessSteps = 180;
    // The mouse wheel's pinch: two fingers with these ids, this far either side of the
    // pointer, moved apart (wheel up) or together by kPinchStepPixels each per notch.
    static constexpr int kPinchTouchA = 100;
    static constexpr int kPinchTouchB = 101;
    static constexpr float kPinchHalfSpanPixels = 40.f;
    static constexpr float kPinchStepPixels = 4.f;
    // A fatal load error of the game's data at start-up ends the run with this status.
    static constexpr int kFatalLoadExitStatus = 3;
    // Steps without a further resize before the game is laid out for the window's new shape.
    static constexpr unsigned long kSettleSteps = 12;
    struct Config {
        std::string assetDir;  // the asset root (must exist)
        std::string saveDir;   // created when missing
        // Where settings.ini lives; "" = the save directory. When it is another folder, a
        // settings.ini left in the save directory (its older home) is moved there once.
        std::string settingsDir;
        int width = 1024;  // frame size in pixels
        int height = 768;
        bool headless = false;
        WindowSurface::Options window;  // how the window behaves (not headless)
        // How web and mail addresses open; empty: the system's URL opener.
        HostPlatformBridge::Opener opener;
        // The player asked the system for less motion (the page's prefers-reduced-motion).
        bool prefersReducedMotion = false;
        // The language to speak whatever the player chose (a tag the pack lists), "" for none.
        std::string language;
        // Whether a language's pictures are at hand (the web page fetches them on demand); none:
        // they always are.
        HostPlatformBridge::LanguageFilesCheck languageFilesCheck;
        std::optional<uint64_t> seed;
        bool sizeGiven = false;   // the size was asked for (a window shrunk to fit says so)
        bool fullscreen = false;  // start in fullscreen (settings.ini may also ask for it)
        // The screen a headless run pretends to have, for fullscreen.
        int screenWidth = 1920;
        int screenHeight = 1080;
        // Times every frame and every screen's build (getStats). A headless run then draws
        // every step on its offscreen canvas, so that its frames are drawn as a window's are.
        bool recordStats = false;
    };

    explicit SdlHost(Config config);
    // Tears down what open() set up (engine, caches, store, bridge, audio, surface).
    ~SdlHost();
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    // Sets everything up short of starting the game. False with getError() when the asset
    // root is missing, the save directory cannot be made, or SDL cannot make the window.
    bool open();
    // The game's initialisation entry, then the application's launch. False with getError()
    // when the game's data failed to load.
    bool launchGame();
    // Shows the engine gallery (every kind of node) instead of the game.
    bool launchGallery();
    const std::string& getError() const { return error_; }
    // The game's fatal load error, "" when none (it may show up on a later step).
    std::string fatalLoadError() const;

    // ---- time
    // One engine step of 1/60 s (a windowed host also handles its window events and shows the
    // frame).
    void step();
    // Whole steps covering `seconds` (rounded to the nearest step).
    void advance(float seconds);
    unsigned long getStepCount() const { return steps_; }
    // One frame of a windowed loop that something else drives (a browser's animation frames):
    // the window's events, `steps` engine steps, then the frame shown once.
    void frame(int steps);

    // ---- input, in window pixels
    void touchDown(int id, const tw::Vec2& windowPoint);
    void touchMove(int id, const tw::Vec2& windowPoint);
    void touchUp(int id, const tw::Vec2& windowPoint);
    void tap(const tw::Vec2& windowPoint);
    // The mouse wheel: `notches` > 0 zooms in (fingers apart), < 0 out; a two-finger pinch
    // about `windowPoint`, down, one move per notch, up, with no step in between.
    void wheel(const tw::Vec2& windowPoint, int notches);
    void pressBack();
    // While held, the player's new touches, clicks and wheel turns are ignored (those already
    // down still move and end): the host holds them while something the running screen's
    // buttons open is not there yet. Keys, and touches sent by scripts, still go through.
    void holdNewTouches(bool held) { newTouchesHeld_ = held; }
    bool areNewTouchesHeld() const { return newTouchesHeld_; }
    // While held, the player's new key and pad-button presses are ignored too, the back key's
    // among them, and so is the release of each (a key or button already down still comes up):
    // for a wait in which no screen may open at all. Pad sticks and scripts' keys go through.
    void holdNewKeys(bool held) { newKeysHeld_ = held; }
    bool areNewKeysHeld() const { return newKeysHeld_; }
    // Fullscreen on or off (F11, Alt+Enter); the choice is stored in settings.ini. The game is
    // laid out again for the new shape once the window has settled.
    void toggleFullscreen();
    bool isFullscreen() const { return fullscreen_; }
    // Asks for a window of that many pixels (headless: the pretend window takes that size at
    // once, as a window manager's resize event would give it).
    void resizeWindow(int width, int height);
    // A laying out for a new window shape waits (for the window to settle, or for the screen).
    bool isRelayoutPending() const { return relayoutPending_; }

    // ---- lifecycle
    // Entered background / will enter foreground, each only once per transition.
    void enterBackground();
    void enterForeground();
    bool isInBackground() const { return inBackground_; }
    // Asks the run to end (window closed, script quit); the loop ends after the current step.
    void requestQuit() { quitRequested_ = true; }
    // The window was closed, quit was asked, or the game ended itself.
    bool shouldQuit() const;
    // Saves as going to the background does (unless the game already ended or is in the
    // background, where the save has been made) so that closing never loses progress.
    void saveBeforeExit();

    // ---- looking at the game
    tw::Node* getRunningScene() const;
    const tw::View& getView() const { return view_; }
    // Where a world point is in the window (through the view and the letterbox).
    tw::Vec2 worldToWindow(const tw::Vec2& world) const;
    tw::Vec2 windowToWorld(const tw::Vec2& windowPoint) const;
    // The node's content rectangle in window pixels (top-left origin).
    tw::Rect windowRectOf(const tw::Node* node) const;
    // Draws the running scene offscreen and writes it as PNG. False with `error` set.
    bool screenshot(const std::string& path, std::string& error);
    bool isHeadless() const { return config_.headless; }
    const Config& getConfig() const { return config_; }
    // The run's figures so far; nullptr unless Config::recordStats.
    const RunStats* getStats() const { return stats_.get(); }

    // ---- loops
    // Windowed: runs until the window is closed or the game ends; headless: `frames` steps
    // (kDefaultHeadlessSteps when not given; when given, the windowed loop also stops after
    // that many). Returns the exit status.
    int run(std::optional<long> frames);

    // One SDL event as the window loop hands it over (input, window focus and state, quit).
    // Public so that tests can feed events to a headless host.
    void handleEvent(const SDL_Event& event);

private:
    // One engine step of game time, after laying out again for a new shape if it has settled:
    // the body of every loop.
    void stepOnce();
    void pumpEvents();
    // Draws the frame and shows it (not while minimised).
    void present();
    // ---- the run's figures (nothing unless they are recorded)
    RunStats::Mark statsMark() const;
    // A frame's work (its events, steps and drawing) begins now.
    void beginFrame();
    // The frame has been drawn with `renderer` (nullptr: nothing was drawn).
    void frameDrawn(const tw::SdlRenderer* renderer);
    // Whether what ran since `from` asked for a new screen, or opened another level in the
    // running one (the next level from a level's end).
    void noteAskedScreen(const RunStats::Mark& from);
    // The running screen's class ("" with none), and the level it plays ("" when it plays none).
    void describeScreen(std::string& screen, std::string& level) const;
    // A key went down (not a held key's repeat) or up.
    void handleKey(int32_t key, uint16_t modifiers, bool down);
    void controllerEvent(const SDL_Event& event);
    // The window's pixels changed (a resize, fullscreen on or off): lay out again once settled.
    void noteWindowPixels(const tw::Size& pixels);
    void relayoutIfSettled();
    void updateWindowState(bool minimised, bool focused);
    // The touch and pinch paths in frame pixels (what the mouse and fingers give once SDL has
    // taken the letterbox off).
    void frameTouch(int phase, int id, const tw::Vec2& framePoint);
    void framePinch(const tw::Vec2& framePoint, int notches);
    tw::Vec2 windowToFrame(const tw::Vec2& windowPoint) const;
    tw::Vec2 frameToWindow(const tw::Vec2& framePoint) const;
    int touchIdForFinger(int64_t finger, bool allocate);
    void teardown();

    Config config_;
    std::string error_;
    tw::View view_;
    std::unique_ptr<HostSurface> surface_;
    std::unique_ptr<GameControllers> controllers_;  // a window's pads (none headless)
    std::string settingsDir_;                       // the folder whose settings.ini this run reads and writes
    bool opened_ = false;
    bool gameLaunched_ = false;
    bool inBackground_ = false;
    bool quitRequested_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    bool mouseDown_ = false;
    bool newTouchesHeld_ = false;
    bool newKeysHeld_ = false;
    // Keys (SDL key symbols) and pad buttons (pad, button) whose press was held: their release is too.
    std::set<int32_t> heldKeys_;
    std::set<std::pair<int32_t, int>> heldButtons_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> touch id
    bool fullscreen_ = false;
    bool relayoutPending_ = false;
    unsigned long settleAt_ = 0;
    unsigned long steps_ = 0;
    std::unique_ptr<RunStats> stats_;
    RunStats::Mark frameStart_;
    // The screen and level of the last frame drawn, to see a level opened in place.
    const tw::Node* shownScene_ = nullptr;
    std::string shownLevel_;
};

}  // namespace tarnwick
