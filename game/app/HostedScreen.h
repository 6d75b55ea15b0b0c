#pragma once

#include <functional>

#include "game/app/FocusScope.h"

namespace tw {
class Node;
class Scene;
}  // namespace tw

namespace tarnwick {

struct _levelInfo_;

// What a screen of the game tells whatever runs it (the host, the relayout, the level demand),
// so that none of them needs to know which screen is up: each screen answers for itself. The
// home screen, the level chooser, the mode choice and the play scene are such screens; the
// loading screen is not, and waits for whatever asks. Each is also the focus scope of its
// keyboard and controller focus while no dialog lies over it.
class HostedScreen : public FocusScope {
public:
    // Builds the screen anew for the shape the screen adapter now has, showing what was captured
    // from the old one; nullptr when it cannot be built.
    using Rebuild = std::function<tw::Scene*()>;

    // The running scene's screen (its first layer) when it is one of these, else nullptr.
    static HostedScreen* running();

    // Whether rebuilding the screen now would lose nothing of its own state (an open dialog, an
    // advertisement or a scene change on the way are for the caller to rule out).
    virtual bool canRebuild() const = 0;
    // Captures what the rebuilt screen must show again (a chooser's page, a level's clock, pan
    // and zoom), while the old shape is still set up, and returns how to build it once the
    // adapter has the new one. Called only when canRebuild().
    virtual Rebuild captureForRebuild() = 0;

    // Opens the settings dialog again, as its button would but without its entrance, on a screen
    // rebuilt while it was open (a new language, ScreenRelayout::rebuildForLanguage); called on
    // the rebuilt screen before it runs. A screen without settings does nothing.
    virtual void reopenSettings() {}

    // The level a button of the screen opens, which must be at hand before a tap may go through
    // (`current`: the level chosen, nullptr when none); nullptr when no button opens one.
    virtual const _levelInfo_* levelItsButtonsOpen(const _levelInfo_* current) const { return nullptr; }

    // Whether a level is being played and its picture takes the pan and zoom gestures.
    virtual bool takesPictureGestures() const { return false; }
    // The button the pause key taps, when there is one that a tap would press now; else nullptr.
    virtual tw::Node* pauseKeyButton() const { return nullptr; }
    // The button the hint key taps, when there is one that a tap would press now; else nullptr.
    virtual tw::Node* hintKeyButton() const { return nullptr; }

protected:
    HostedScreen() = default;
    ~HostedScreen() = default;
};

}  // namespace tarnwick
