#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/nodes/ButtonGroup.h"

namespace tw {
class PictureButton;
}

namespace tarnwick {

// The button group every screen uses. A press gives the button a short bounce (down to 0.8
// and back over 0.2 s); the button's action runs only when the finger is lifted over the
// button it went down on. A release during the bounce defers the action until 0.2 s later,
// and until then the group claims no new touch, so a quick second tap passes to whatever lies
// beneath and can never run a second action before the first has run.
//
// Buttons become children of the group in the given order (z-order 0, 1, 2, ...). The group
// takes the screen's size and its origin starts at the screen's centre; callers normally
// move it to (0, 0) of its parent so that button positions are in the parent's coordinates.
class KMenu : public tw::ButtonGroup {
public:
    // The buttons, optionally ended by nullptr (entries after the first nullptr are ignored):
    // KMenu::create(play, settings, more, nullptr) or KMenu::create(play, settings, more).
    template <class... Items>
    static KMenu* create(Items... items) {
        std::vector<tw::PictureButton*> list;
        (list.push_back(items), ...);
        if (list.empty()) return createWithArray(list);
        tw::PictureButton* first = list.front();
        list.erase(list.begin());
        return createWithItems(first, list);
    }
    // The first button and the rest of the list (up to its first nullptr).
    static KMenu* createWithItems(tw::PictureButton* firstItem, const std::vector<tw::PictureButton*>& rest);
    // An auto-released group of the buttons, or nullptr when initialisation fails.
    static KMenu* createWithArray(const std::vector<tw::PictureButton*>& items);
    bool initWithArray(const std::vector<tw::PictureButton*>& items) override;
    ~KMenu() override;

    bool onTouchBegan(tw::Touch* touch, tw::Event* event) override;
    void onTouchMoved(tw::Touch* touch, tw::Event* event) override;
    void onTouchEnded(tw::Touch* touch, tw::Event* event) override;
    void onTouchCancelled(tw::Touch* touch, tw::Event* event) override;

    // End of the press bounce.
    void playAniamtionEnd();
    // The deferred action: accepts touches again, then activates the pending button.
    void excuteFunc();

    // Called when a press goes down on one of the buttons, before it bounces: what the button
    // will open can get ready meanwhile. nullptr: nothing is called.
    void setPressHandler(std::function<void(tw::PictureButton*)> handler) { pressHandler_ = std::move(handler); }

    // The button the tracked touch went down on (nullptr before the first press).
    tw::PictureButton* getPressedItem() const { return pressedItem_; }
    bool isAnimating() const { return animating_; }
    // false while a deferred action waits.
    bool isReady() const { return ready_; }

    const char* getTypeName() const override { return "KMenu"; }

protected:
    KMenu() = default;
    // Forgets the pressed item when it is removed from the group.
    void childrenChanged() override;

    tw::PictureButton* pressedItem_ = nullptr;
    // Held while its action waits, so that removing the button meanwhile cannot leave a
    // dangling pointer behind.
    tw::RefPtr<tw::PictureButton> pendingItem_;
    bool animating_ = false;
    bool ready_ = false;
    std::function<void(tw::PictureButton*)> pressHandler_;
};

}  // namespace tarnwick
