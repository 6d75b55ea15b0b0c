#pragma once

#include <vector>

#include "engine/nodes/Layer.h"

namespace tw {

class EventListenerTouchOneByOne;
class Event;
class PictureButton;
class Touch;

// A layer of picture buttons that tracks one touch at a time. Waiting: a touch that begins on
// a visible, enabled button (group visible and enabled, every ancestor visible) is claimed
// and that button selected (tracking). Moving selects the button under the finger (none when
// off every button). Releasing over the selected button activates it. The group takes the
// design size and its origin is placed at the screen centre until moved. Its listener has
// scene-graph priority and swallows the touches it claims; it is registered when the group
// enters the running scene and removed when it leaves. The four handlers are virtual:
// subclasses replace them and may call these to keep the base behaviour.
class ButtonGroup : public Layer {
public:
    enum class State { Waiting, TrackingTouch };

    static ButtonGroup* create();
    static ButtonGroup* createWithArray(const std::vector<PictureButton*>& buttons);
    virtual bool initWithArray(const std::vector<PictureButton*>& buttons);
    ~ButtonGroup() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    State getState() const { return state_; }
    PictureButton* getSelectedItem() const { return selectedItem_; }
    // The top-most visible, enabled button under the touch, or nullptr.
    PictureButton* getItemForTouch(const Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    const char* getTypeName() const override { return "ButtonGroup"; }

protected:
    // Visible itself and every ancestor visible.
    bool isShownWithAncestors() const;
    // Forgets the selected button when it is no longer a child.
    void childrenChanged() override;

    State state_ = State::Waiting;
    PictureButton* selectedItem_ = nullptr;
    bool enabled_ = true;
    EventListenerTouchOneByOne* listener_ = nullptr;
};

}  // namespace tw
