#pragma once

#include <string>

#include "game/app/FocusScope.h"
#include "game/dialogs/TargetDialog.h"

namespace tw {
class Sprite;
class Label;
}  // namespace tw

namespace tarnwick {

class KMenu;

// A ready-made confirmation or notice: a message on the popup picture and one or two buttons.
// The first button (tag 15, left text) calls the left listener, the second (tag 16, right
// text) the right one; an empty right text gives a single centred button. After one press the
// buttons stay inert; the back key still calls the right listener. The dialog never removes
// itself: the listener does. The popup frames are loaded on demand from "pop-window.plist" or
// "choose-map.plist" when no loaded sheet has them.
class OrmAlertDialog : public TargetDialog, public FocusScope {
public:
    static constexpr int kLeftButtonTag = 15;
    static constexpr int kRightButtonTag = 16;

    // nullptr when the popup frames are missing.
    static OrmAlertDialog* create(const std::string& content, const std::string& leftText,
                                  const std::string& rightText);
    using TargetDialog::init;
    bool init(const std::string& content, const std::string& leftText, const std::string& rightText);

    void doAction(tw::Ref* sender) override;

    KMenu* getMenu() const { return menu_; }
    tw::Sprite* getPopup() const { return popup_; }
    tw::Label* getContentLabel() const { return contentLabel_; }

    // The focus starts on the right button (the one that declines), or the only one.
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "OrmAlertDialog"; }

protected:
    OrmAlertDialog() = default;

    KMenu* menu_ = nullptr;

private:
    tw::Sprite* popup_ = nullptr;
    tw::Label* contentLabel_ = nullptr;
};

}  // namespace tarnwick
