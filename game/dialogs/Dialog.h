#pragma once

#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"

namespace tw {
class ColorLayer;
class Ref;
}  // namespace tw

namespace tarnwick {

// The modal base of every pop-up: a black shade (its first child) fades to 180 over 1 s to
// dim the screen, and a swallowing touch listener claims every touch that begins, so nothing
// beneath the dialog receives a touch while it is shown. Buttons inside the dialog still work,
// being drawn above it. Subclasses call init() and may replace the three touch operations.
class Dialog : public tw::Layer {
public:
    // The tag of a dialog opened over a screen or over another dialog (one at a time): what opened
    // it finds it by this tag, and whatever looks for an open dialog (the back key, a relayout).
    static constexpr int kDialogTag = 999;
    static constexpr int kShadeOpacity = 180;
    static constexpr float kShadeFadeSeconds = 1.0f;

    bool init() override;

    // true registers the touch capture, false removes it.
    virtual void setToucEnable(bool enabled);
    // Registers the touch capture (any earlier one is removed first).
    virtual void addTouchListener();
    // Removes the touch capture this dialog registered.
    virtual void removeTocuhListener();

    // Plays the button sound; subclasses' button handlers call it before acting.
    virtual void doAction(tw::Ref* sender);

    bool isToucEnable() const { return touchEnabled_; }
    tw::ColorLayer* getShade() const { return shade_; }

    const char* getTypeName() const override { return "Dialog"; }

protected:
    Dialog() = default;

    bool touchEnabled_ = false;
    tw::ColorLayer* shade_ = nullptr;

private:
    // Held so that forgetting it after the node's clean-up already removed it stays safe.
    tw::RefPtr<tw::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace tarnwick
