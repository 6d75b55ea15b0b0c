#pragma once

#include "engine/base/Geometry.h"

namespace tarnwick {

// Fits the launch-time frame (the game's fixed pixel canvas) into a window of any size:
// uniform scale, centred, bars on the two sides that are too long. All points in pixels with
// the origin top-left.
struct Letterbox {
    tw::Size frame;   // the canvas the game draws, in pixels
    tw::Size window;  // the window's current size, in pixels

    // The canvas for a window: its own pixels when the layouts support its shape
    // (kSupportedScreenShapes), else the largest canvas of the nearest supported shape, which
    // shows centred between bars.
    static tw::Size frameForWindow(const tw::Size& windowPixels);

    float scale() const;
    // Where the canvas's top-left corner lies in the window.
    tw::Vec2 offset() const;
    // A window point to the canvas point under it (outside the canvas when on a bar).
    tw::Vec2 windowToFrame(const tw::Vec2& windowPoint) const;
    tw::Vec2 frameToWindow(const tw::Vec2& framePoint) const;
};

}  // namespace tarnwick
