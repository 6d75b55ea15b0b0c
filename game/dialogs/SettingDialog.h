#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/events/EventListener.h"
#include "game/app/FocusScope.h"
#include "game/data/DataRecords.h"
#include "game/dialogs/TargetDialog.h"
#include "game/widgets/OrmSlider.h"

namespace tw {
class Label;
class Sprite;
class Touch;
}  // namespace tw

namespace tarnwick {

class KMenu;
class OrmMenuItemSprite;

// The settings panel: music and sound volume sliders, three options that a tap on their row
// turns on or off (relaxed mode, larger text, reduced motion; each stored at once), the language
// (a button showing the language's own name, which opens the list of languages, LanguageDialog),
// tell-a-friend (an e-mail recommending the game), delete-all-saved-data (after a confirmation)
// and close.
// Volumes are applied when the finger leaves a slider. Close and the back key call the right listener, which the opener
// sets to remove the dialog; the opener adds it with tag Dialog::kDialogTag. The panel drops in, then the
// slider rows and the buttons rise into place one row after another.
class SettingDialog : public TargetDialog, public OrmSliderDelegate, public FocusScope {
public:
    static constexpr int kCloseTag = 10;
    static constexpr int kTellAFriendTag = 11;
    static constexpr int kDeleteTag = 12;
    static constexpr int kMusicSliderTag = 13;
    static constexpr int kSoundSliderTag = 14;
    static constexpr int kRelaxedModeTag = 15;
    static constexpr int kLargeTextTag = 16;
    static constexpr int kReducedMotionTag = 17;
    static constexpr int kLanguageTag = 18;
    // The language's button, as scripts find it.
    static constexpr const char* kLanguageName = "option_language";
    static constexpr const char* kLanguageFrame = "ui07_language.png";
    // The options' rows, by tag, as scripts find them (name:option_relaxed_mode, ...).
    static constexpr const char* kRelaxedModeName = "option_relaxed_mode";
    static constexpr const char* kLargeTextName = "option_large_text";
    static constexpr const char* kReducedMotionName = "option_reduced_motion";
    // The rows' pictures: a switch at the right end, off or on.
    static constexpr const char* kOptionOffFrame = "ui07_option_off.png";
    static constexpr const char* kOptionOnFrame = "ui07_option_on.png";

    // nullptr when a frame of "pop-window.plist" is missing (a panel picture that cannot be
    // shown gives a plain panel).
    static SettingDialog* create();
    // The same, shown in place at once with the language's button focused first: the dialog
    // opened again on a screen rebuilt for a new language.
    static SettingDialog* createInPlace();
    bool init() override;

    // false hides the delete button and moves tell-a-friend half-way towards its place (for
    // the pause layer); true does nothing.
    void setDeleteDataItemVisible(bool visible);

    void doAction(tw::Ref* sender) override;
    void sliderChangeValue(OrmSlider* slider) override;
    // The confirmation's "yes": erases the saved state, restores full volume, goes home.
    void deleteAllSavedData(tw::Node* sender);

    // The touch handling drags the slider whose knob the touch began on.
    void setToucEnable(bool enabled) override;
    void addTouchListener() override;
    void removeTocuhListener() override;

    // Second stage of the entrance: the rows rise into place.
    void delayTimeAnimation(float elapsed);

    // The text of the share e-mail (subject comes from the message table).
    static std::string shareEmailBody();

    tw::Sprite* getPanel() const { return panel_; }
    KMenu* getMenu() const { return menu_; }
    OrmSlider* getMusicSlider() const { return sliders_.size() > 0 ? sliders_[0] : nullptr; }
    OrmSlider* getSoundSlider() const { return sliders_.size() > 1 ? sliders_[1] : nullptr; }
    // An option's row (kRelaxedModeTag, kLargeTextTag, kReducedMotionTag), nullptr for another tag.
    OrmMenuItemSprite* getOptionRow(int tag) const;
    // The note under relaxed mode that the level in progress keeps its relaxed play.
    tw::Label* getRelaxedNote() const { return relaxedNote_; }
    OrmMenuItemSprite* getLanguageButton() const { return languageButton_; }
    // The name of the language spoken, on its button.
    tw::Label* getLanguageLabel() const { return languageLabel_; }

    // Opened in place, the language's button; else the first in reading order.
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "SettingDialog"; }

protected:
    SettingDialog() = default;

private:
    bool loadResource();
    bool loadUI();
    // Places `node` at the layout point `name`; for a child of the panel, in panel space.
    void placeAt(tw::Node* node, const std::string& name, bool insidePanel);
    tw::Vec2 screenPointOf(const std::string& name);
    // An option's row: its switch picture with the option's text on it.
    OrmMenuItemSprite* makeOptionRow(int tag);
    // Shows every row's switch and text as the options now stand.
    void refreshOptionRows();
    void toggleOption(int tag);
    // The button that shows the language spoken and opens the list of languages.
    OrmMenuItemSprite* makeLanguageButton();
    void openLanguageList();

    bool onTouchBegan(tw::Touch* touch);
    void onTouchMoved(tw::Touch* touch);
    void onTouchEnded(tw::Touch* touch);

    NameVecTable layout_;
    tw::Sprite* panel_ = nullptr;
    KMenu* menu_ = nullptr;
    std::vector<OrmSlider*> sliders_;
    OrmSlider* activeSlider_ = nullptr;
    tw::Vec2 lastPoint_;
    tw::RefPtr<tw::EventListenerTouchOneByOne> settingTouchListener_;
    std::vector<tw::Node*> animatedItems_;
    std::vector<OrmMenuItemSprite*> optionRows_;
    tw::Label* relaxedNote_ = nullptr;
    OrmMenuItemSprite* languageButton_ = nullptr;
    tw::Label* languageLabel_ = nullptr;
    bool deleteHidden_ = false;
    bool inPlace_ = false;
};

}  // namespace tarnwick
