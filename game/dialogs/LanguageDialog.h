#pragma once

#include <string>
#include <vector>

#include "game/app/FocusScope.h"
#include "game/dialogs/TargetDialog.h"

namespace tw {
class Label;
class Sprite;
}  // namespace tw

namespace tarnwick {

class KMenu;
class OrmMenuItemSprite;

// The list of the pack's languages, opened from the settings: a button per language showing
// its own name (the one spoken marked with a tick), in rows of two on the dialogs' panel under a
// globe, and a close button. A tap on a language closes the list and asks for that language
// (LanguageChange), which the game then speaks, rebuilding the screen under the settings. Close
// and the back key call the right listener, which the opener sets to remove the list.
class LanguageDialog : public TargetDialog, public FocusScope {
public:
    static constexpr int kCloseTag = 10;
    // The first language's button; the others follow in the list's order.
    static constexpr int kFirstLanguageTag = 20;
    // A language's button is named "language_" and its tag, as scripts find it.
    static constexpr const char* kNamePrefix = "language_";
    static constexpr const char* kItemFrame = "ui07_language_item.png";
    static constexpr const char* kChosenItemFrame = "ui07_language_item_on.png";
    static constexpr int kNameFontSize = 28;

    // nullptr when a frame of "pop-window.plist" or the panel is missing.
    static LanguageDialog* create();
    bool init() override;

    void doAction(tw::Ref* sender) override;

    KMenu* getMenu() const { return menu_; }
    tw::Sprite* getPanel() const { return panel_; }
    // The buttons of the languages, in the list's order.
    const std::vector<OrmMenuItemSprite*>& getItems() const { return items_; }

    // The focus starts on the language spoken.
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "LanguageDialog"; }

protected:
    LanguageDialog() = default;

private:
    tw::Sprite* panel_ = nullptr;
    KMenu* menu_ = nullptr;
    std::vector<OrmMenuItemSprite*> items_;
    OrmMenuItemSprite* spoken_ = nullptr;
    bool chosen_ = false;
};

}  // namespace tarnwick
