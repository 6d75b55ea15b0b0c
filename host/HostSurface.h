#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace tw {
class SdlRenderer;
}

union SDL_Event;

namespace tarnwick {

// Where the host shows the game: a window on the screen (WindowSurface) or nowhere at all
// (HeadlessSurface: tests, scripts, soak runs). The game draws a canvas of fixed pixels, which
// the surface shows scaled into its window, centred between bars where the shapes differ.
//
// Sizes are pixels, except the window's size in its own units (points on a display of higher
// pixel density, as pointer positions come).
class HostSurface {
public:
    virtual ~HostSurface() = default;

    // The window's size in its own units.
    virtual tw::Size windowSize() const = 0;
    // The pixels the window shows (its size at the display's density).
    virtual tw::Size outputPixels() const = 0;
    // The game draws a canvas of `frame` pixels from now on. False, with `error`, when the
    // surface cannot hold it.
    virtual bool setCanvas(const tw::Size& frame, std::string& error) = 0;
    // Draws the running scene (black without one) into the window's next frame and returns the
    // renderer it drew with; a headless surface draws nothing and returns nullptr.
    virtual tw::SdlRenderer* draw() = 0;
    // Shows the frame drawn (with vsync, after waiting for the display's refresh).
    virtual void show() = 0;
    // Whether every engine step shows its frame (a windowed script can then be watched).
    virtual bool showsEveryStep() const = 0;
    // An offscreen canvas of the canvas's size to take screenshots on (made when first asked
    // for after a change of canvas); nullptr when it cannot be made.
    virtual tw::SdlRenderer* screenshotCanvas() = 0;

    // Fullscreen on (the whole screen) or off (back to the window it was). False, with nothing
    // changed, when the system refuses.
    virtual bool setFullscreen(bool on) = 0;
    // Asks for a window of `size` (its units). True when it has that size at once (headless);
    // a window's new size comes later, as its resize event (resized).
    virtual bool requestSize(const tw::Size& size) = 0;
    // The window says it now has `size` (a resize event's, in its units): the pixels it shows
    // from now on.
    virtual tw::Size resized(const tw::Size& size) = 0;

    // The next waiting event of the window (input, focus, size, closing); false when none.
    virtual bool pollEvent(SDL_Event& event) = 0;
    // Waits at most `milliseconds` for the window's next event.
    virtual void waitForEvent(int milliseconds) = 0;

    // Draws the engine's running scene (black without one) into `renderer`.
    static void drawRunningScene(tw::SdlRenderer& renderer);
};

}  // namespace tarnwick
