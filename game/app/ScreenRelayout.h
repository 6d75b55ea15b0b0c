#pragma once

#include "engine/base/Geometry.h"

namespace tw {
class Node;
class View;
}  // namespace tw

namespace tarnwick {

// Lays the running game out again for a new frame size (a resized window, fullscreen on or
// off) as a fresh start at that size would, by rebuilding the running screen from its state:
// the menus come back on the same screen and chooser page; a level comes back with the same
// targets left, score, clock, hint cooldown, pan and zoom, paused behind the pause layer. What
// each screen keeps is its own business (HostedScreen).
//
// A screen whose state a rebuild would lose waits: the loading screen, any open dialog (a
// notice, the settings, the quit question, an end-of-level dialog), the tutorial, an
// advertisement or its wait, a level whose last find is fading, or a scene change already
// asked for. The caller asks again later.
class ScreenRelayout {
public:
    ScreenRelayout() = delete;

    // Whether the running screen can be rebuilt now without losing state.
    static bool canRebuild();
    // Sets the view and the screen adapter for `frame` and replaces the running screen with one
    // rebuilt for it. False, with nothing changed, when the screen must wait (canRebuild).
    static bool apply(tw::View& view, const tw::Size& frame);

    // Rebuilds the running screen as it stands, for the language now spoken: as apply, without a
    // new shape, and an open settings dialog does not hold it back but opens again on the rebuilt
    // screen (a dialog opened from the settings, or any other dialog, still does). False, with
    // nothing changed, when the screen must wait.
    static bool rebuildForLanguage();

    // The game's own screen: the running scene's first layer (nullptr without a scene).
    static tw::Node* runningScreen();
};

}  // namespace tarnwick
