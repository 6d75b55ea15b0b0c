#include "game/dialogs/SettingDialog.h"

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/dialogs/LanguageDialog.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/LanguageHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/PlatformBridge.h"
#include "game/platform/VarnInternalLibManager.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "SettingDialog";
const char* const kSheet = "pop-window.plist";
// The settings have a panel of their own, taller than the other dialogs' for the options.
const char* const kPanelFile = "ui07_box.png";
const char* const kFont = "fonts/Lucida Bright.ttf";
// An option's text on its row: left-aligned from this x, within this width, two lines at most.
constexpr int kOptionFontSize = 30;
constexpr int kNoteFontSize = 20;
constexpr float kOptionTextLeft = 18.f;
constexpr float kOptionTextWidth = 390.f;
constexpr float kNoteRise = 14.f;  // the text moves up this much to make room for the note
constexpr float kNoteDrop = 20.f;  // and the note lies this far below the row's middle
constexpr int kOptionTextTag = 7;
constexpr tw::Color4B kOptionTextColour{255, 241, 192, 255};
// The language's name on its button: right of the globe, clear of the rounded right end.
constexpr int kLanguageFontSize = 24;
constexpr float kLanguageNameLeft = 64.f;
constexpr float kLanguageNameRight = 14.f;
constexpr tw::Color4B kNoteColour{255, 214, 106, 255};
const char* const kDelayedStageKey = "delayTimeAnimation";

constexpr float kPanelDropPoints = 120.f;
constexpr float kPanelEntranceSeconds = 0.4f;
// Shorter than the 0.4 s panel entrance, so the first row starts to rise about 0.1 s before the
// panel settles.
constexpr float kRowsDelaySeconds = 0.3f;
constexpr float kRowRisePoints = 20.f;
constexpr float kRowRiseSeconds = 0.2f;
constexpr float kRowStaggerSeconds = 0.2f;

struct SliderLayout {
    int tag;
    const char* background;
    const char* bar;
    const char* knob;
};
constexpr SliderLayout kMusicLayout{SettingDialog::kMusicSliderTag, "ui07_bar_bg.png", "ui07_bar.png",
                                    "ui07_button.png"};
constexpr SliderLayout kSoundLayout{SettingDialog::kSoundSliderTag, "ui07_bar_bg_2.png", "ui07_bar_2.png",
                                    "ui07_button_2.png"};

struct OptionLayout {
    int tag;
    const char* name;     // the row's node name
    const char* point;    // its layout point
    const char* key;      // the stored option
    const char* message;  // its text
};
const OptionLayout kOptions[] = {
    {SettingDialog::kRelaxedModeTag, SettingDialog::kRelaxedModeName, "ui07_relaxed_mode.png",
     DataManager::kKeyRelaxedMode, "settings_relaxed_mode"},
    {SettingDialog::kLargeTextTag, SettingDialog::kLargeTextName, "ui07_large_text.png", DataManager::kKeyLargeText,
     "settings_large_text"},
    {SettingDialog::kReducedMotionTag, SettingDialog::kReducedMotionName, "ui07_reduced_motion.png",
     DataManager::kKeyReducedMotion, "settings_reduced_motion"},
};

const OptionLayout* optionOf(int tag) {
    for (const OptionLayout& option : kOptions)
        if (option.tag == tag) return &option;
    return nullptr;
}

bool optionIsOn(int tag) {
    const _playOptions_& options = DataManager::getInstance()->getPlayOptions();
    switch (tag) {
        case SettingDialog::kRelaxedModeTag:
            return options.relaxedMode;
        case SettingDialog::kLargeTextTag:
            return options.largeText;
        case SettingDialog::kReducedMotionTag:
            return options.reducedMotion;
        default:
            return false;
    }
}

// The pressed picture of a switch frame ("x.png" -> "x_h.png").
std::string pressedFrame(const std::string& frame) { return frame.substr(0, frame.size() - 4) + "_h.png"; }
}  // namespace

SettingDialog* SettingDialog::create() { return tw::autoreleaseAfterInit(new SettingDialog(), &SettingDialog::init); }

SettingDialog* SettingDialog::createInPlace() {
    auto* dialog = new SettingDialog();
    dialog->inPlace_ = true;
    return tw::autoreleaseAfterInit(dialog, &SettingDialog::init);
}

bool SettingDialog::init() {
    if (!TargetDialog::init()) return false;
    deleteHidden_ = false;
    // loadUI reads layout_ and the sheet's frames, so loadResource must come first.
    if (!loadResource() || !loadUI()) return false;
    setToucEnable(true);
    return true;
}

bool SettingDialog::loadResource() {
    ResourceHelper::addInterfaceSheet(kSheet);
    layout_ = DataManager::getInstance()->getSettingsTmxPosition();
    return true;
}

tw::Vec2 SettingDialog::screenPointOf(const std::string& name) {
    return ScreenAdapterHelper::getTargetPoint(layout_[name].point);
}

// Sets the node to its screen point first, then rereads that position and converts it into panel
// space. The panel must therefore already stand at its final place when a child is placed.
void SettingDialog::placeAt(tw::Node* node, const std::string& name, bool insidePanel) {
    ScreenAdapterHelper::setPosition(node, layout_[name].point);
    if (insidePanel) node->setPosition(panel_->convertToNodeSpace(node->getPosition()));
}

bool SettingDialog::loadUI() {
    panel_ = ControlHelper::AddPictureOrPanel(kPanelFile, this, 0, tw::Node::INVALID_TAG, layout_[kPanelFile].size,
                                              "settings.tmx");
    if (!panel_) return false;
    placeAt(panel_, kPanelFile, false);

    auto picture = [this](const char* frame) -> tw::Sprite* {
        tw::Sprite* sprite = ControlHelper::addSpriteWithFrame(frame, panel_, 0, tw::Node::INVALID_TAG);
        if (sprite) placeAt(sprite, frame, true);
        return sprite;
    };
    tw::Sprite* title = picture("ui07_settings.png");
    tw::Sprite* musicLabel = picture("ui07_music.png");
    tw::Sprite* soundLabel = picture("ui07_sound.png");
    if (!title || !musicLabel || !soundLabel) return false;

    auto slider = [this](const SliderLayout& layout, float value) -> OrmSlider* {
        // Both sliders share one look; the layout names only tell them apart.
        OrmSlider* s = OrmSlider::create(kMusicLayout.background, kMusicLayout.bar, kMusicLayout.knob);
        if (!s) return nullptr;
        s->setDelegate(this);
        s->setTag(layout.tag);
        s->setMinValue(0.f);
        s->setMaxValue(1.f);
        panel_->addChild(s);
        placeAt(s, layout.background, true);
        s->changePosition(screenPointOf(layout.bar), screenPointOf(layout.knob));
        s->changeValue(value);
        sliders_.push_back(s);
        return s;
    };
    OrmSlider* music = slider(kMusicLayout, AudioHelper::getInstance()->getMusicValue());
    OrmSlider* sound = slider(kSoundLayout, AudioHelper::getInstance()->getSoundValue());
    if (!music || !sound) return false;

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    auto button = [this, &action](const char* frame, const char* pressed, int tag) -> OrmMenuItemSprite* {
        OrmMenuItemSprite* b = ControlHelper::getMenuItemWithFrameName_NoSameSize(frame, pressed, tag, action);
        if (b) placeAt(b, frame, true);
        return b;
    };
    OrmMenuItemSprite* close = button("ui07_close.png", "ui07_close_h.png", kCloseTag);
    OrmMenuItemSprite* remove = button("ui07_delete.png", "ui07_delete_h.png", kDeleteTag);
    OrmMenuItemSprite* tell = button("ui07_tell_a_friend.png", "ui07_tell_a_friend_h.png", kTellAFriendTag);
    if (!close || !remove || !tell) return false;
    languageButton_ = makeLanguageButton();
    if (!languageButton_) return false;
    std::vector<tw::PictureButton*> buttons{close, languageButton_, remove, tell};
    for (const OptionLayout& option : kOptions) {
        OrmMenuItemSprite* row = makeOptionRow(option.tag);
        if (!row) return false;
        optionRows_.push_back(row);
        buttons.push_back(row);
    }
    menu_ = KMenu::createWithArray(buttons);
    if (!menu_) return false;
    panel_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    refreshOptionRows();

    // The options' rows come after the rows of old, so that those keep their timing.
    animatedItems_ = {musicLabel, music, soundLabel, sound, remove, tell};
    animatedItems_.insert(animatedItems_.end(), optionRows_.begin(), optionRows_.end());
    // Opened again in place, the dialog is there already: the player is looking at it.
    if (inPlace_) return true;
    const tw::Vec2 place = panel_->getPosition();
    AnimationHelper::playAnimationFadeIn(panel_, place + tw::Vec2(0.f, kPanelDropPoints), place, kPanelEntranceSeconds);
    for (tw::Node* item : animatedItems_) item->setVisible(false);
    scheduleOnce([this](float elapsed) { delayTimeAnimation(elapsed); }, kRowsDelaySeconds, kDelayedStageKey);
    return true;
}

void SettingDialog::delayTimeAnimation(float) {
    for (size_t i = 0; i < animatedItems_.size(); ++i) {
        tw::Node* item = animatedItems_[i];
        const bool staysHidden = deleteHidden_ && item->getTag() == kDeleteTag;
        AnimationHelper::appearInto(item, static_cast<float>(i / 2) * kRowStaggerSeconds, tw::Vec2(0.f, kRowRisePoints),
                                    kRowRiseSeconds, false, !staysHidden);
    }
}

OrmMenuItemSprite* SettingDialog::makeOptionRow(int tag) {
    const OptionLayout* option = optionOf(tag);
    if (!option) return nullptr;
    OrmMenuItemSprite* row = ControlHelper::getMenuItemWithFrameName_NoSameSize(
        kOptionOffFrame, pressedFrame(kOptionOffFrame), tag, [this](tw::Ref* sender) { doAction(sender); });
    if (!row) return nullptr;
    row->setName(option->name);
    placeAt(row, option->point, true);
    return row;
}

OrmMenuItemSprite* SettingDialog::makeLanguageButton() {
    OrmMenuItemSprite* button = ControlHelper::getMenuItemWithFrameName_NoSameSize(
        kLanguageFrame, pressedFrame(kLanguageFrame), kLanguageTag, [this](tw::Ref* sender) { doAction(sender); });
    if (!button) return nullptr;
    button->setName(kLanguageName);
    placeAt(button, kLanguageFrame, true);
    const LanguageHelper* language = LanguageHelper::getInstance();
    languageLabel_ = ControlHelper::getLabel(kFont, language->nameOf(language->getLanguage()),
                                             ControlHelper::readableFontSize(kLanguageFontSize));
    if (languageLabel_) {
        // Right of the globe at the button's left end.
        const tw::Size size = button->getContentSize();
        const float left = kLanguageNameLeft, width = size.width - kLanguageNameLeft - kLanguageNameRight;
        tw::TextFitRule fit;
        fit.maxWidth = width;
        fit.maxHeight = size.height - 20.f;
        fit.minScale = ControlHelper::readableFitFloor(kLanguageFontSize, 0.7f);
        fit.maxLines = 2;
        languageLabel_->setFit(fit);
        languageLabel_->setTextColor(tw::Color4B::WHITE);
        languageLabel_->setPosition(left + width / 2.f, size.height / 2.f + 2.f);
        button->addChild(languageLabel_, 1);
    }
    return button;
}

void SettingDialog::openLanguageList() {
    stopListener();
    LanguageDialog* list = LanguageDialog::create();
    if (!list) {
        TW_LOGE(kTag, "the list of languages cannot be built");
        startListener();
        return;
    }
    list->setRightListener(this, &TargetDialog::removeDialog);
    addChild(list, 1);
}

tw::Node* SettingDialog::preferredFocus() const { return inPlace_ ? languageButton_ : nullptr; }

OrmMenuItemSprite* SettingDialog::getOptionRow(int tag) const {
    for (OrmMenuItemSprite* row : optionRows_)
        if (row->getTag() == tag) return row;
    return nullptr;
}

void SettingDialog::refreshOptionRows() {
    DataManager* data = DataManager::getInstance();
    TextTable& messages = data->getMessages();
    relaxedNote_ = nullptr;
    for (OrmMenuItemSprite* row : optionRows_) {
        const OptionLayout* option = optionOf(row->getTag());
        const std::string frame = optionIsOn(row->getTag()) ? kOptionOnFrame : kOptionOffFrame;
        tw::Sprite* normal = tw::Sprite::createWithSpriteFrameName(frame);
        tw::Sprite* pressed = tw::Sprite::createWithSpriteFrameName(pressedFrame(frame));
        if (normal && pressed) {
            row->setNormalImage(normal);
            row->setSelectedImage(pressed);
        }
        // Built anew each time: the text size follows the larger-text option at once.
        while (tw::Node* old = row->getChildByTag(kOptionTextTag)) old->removeFromParentAndCleanup(true);
        const float middle = row->getContentSize().height / 2.f;
        // A level played relaxed stays relaxed when the option is turned off; the note says so.
        const bool note = row->getTag() == kRelaxedModeTag && !data->getPlayOptions().relaxedMode &&
                          data->shareGameInfo()->relaxed && data->shareSaveGameData()->isHaveSavedGame;
        auto text = [&](const std::string& words, int size, const tw::Color4B& colour, float y, int lines,
                        float least) -> tw::Label* {
            tw::Label* label =
                ControlHelper::getLabel(kFont, words, ControlHelper::readableFontSize(size), tw::Size::ZERO,
                                        tw::TextHAlignment::Left, tw::TextVAlignment::Center);
            if (!label) return nullptr;
            tw::TextFitRule fit;
            fit.maxWidth = kOptionTextWidth;
            fit.maxHeight = row->getContentSize().height;
            fit.minScale = ControlHelper::readableFitFloor(size, least);
            fit.maxLines = lines;
            label->setFit(fit);
            label->setTextColor(colour);
            label->setAnchorPoint(tw::Vec2(0.f, 0.5f));
            label->setPosition(kOptionTextLeft, y);
            row->addChild(label, 1, kOptionTextTag);
            return label;
        };
        // With the note both keep to one line each, the note under the option's text.
        // Kept to one line over the note, it may be drawn as small as the note.
        text(messages[option->message], kOptionFontSize, kOptionTextColour, note ? middle + kNoteRise : middle,
             note ? 1 : 2, note ? 0.6f : 0.7f);
        if (note)
            relaxedNote_ =
                text(messages["settings_relaxed_next_level"], kNoteFontSize, kNoteColour, middle - kNoteDrop, 1, 0.6f);
    }
}

void SettingDialog::toggleOption(int tag) {
    const OptionLayout* option = optionOf(tag);
    if (!option) return;
    DataManager::getInstance()->setPlayOption(option->key, !optionIsOn(tag));
    refreshOptionRows();
}

void SettingDialog::setDeleteDataItemVisible(bool visible) {
    if (visible) return;
    // Recorded as well as hiding the button, because the second entrance stage shows its items
    // later and has to know which one to skip.
    deleteHidden_ = true;
    tw::Node* remove = menu_->getChildByTag(kDeleteTag);
    tw::Node* tell = menu_->getChildByTag(kTellAFriendTag);
    if (!remove || !tell) return;
    remove->setVisible(false);
    // With tell-a-friend at x 100 and delete at x 300, the button lands at x 200. Another call
    // with false would halve the remaining distance again, to x 250.
    tell->setPosition(tell->getPosition().midpoint(remove->getPosition()));
}

std::string SettingDialog::shareEmailBody() {
    return DataManager::getInstance()->getMessages()["email_body"] + PlatformBridge::current().getStorePageLink() +
           "\n";
}

void SettingDialog::doAction(tw::Ref* sender) {
    Dialog::doAction(sender);
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    TextTable& messages = DataManager::getInstance()->getMessages();
    switch (button->getTag()) {
        case kCloseTag:
            callRightListener();
            break;
        case kTellAFriendTag:
            VarnInternalLibManager::getInstance()->sendEmail(messages["email_subject"], shareEmailBody());
            break;
        case kRelaxedModeTag:
        case kLargeTextTag:
        case kReducedMotionTag:
            toggleOption(button->getTag());
            break;
        case kLanguageTag:
            openLanguageList();
            break;
        case kDeleteTag: {
            stopListener();
            OrmAlertDialog* confirmation =
                OrmAlertDialog::create(messages["delete_content"], messages["button_yes"], messages["button_no"]);
            if (!confirmation) {
                startListener();
                break;
            }
            confirmation->setLeftListener(this, &SettingDialog::deleteAllSavedData);
            confirmation->setRightListener(this, &TargetDialog::removeDialog);
            addChild(confirmation, 1);
            break;
        }
        default:
            break;
    }
}

void SettingDialog::sliderChangeValue(OrmSlider* slider) {
    if (slider->getTag() == kMusicSliderTag) AudioHelper::getInstance()->setMusicValue(slider->getValue());
    else if (slider->getTag() == kSoundSliderTag) AudioHelper::getInstance()->setSoundValue(slider->getValue());
}

void SettingDialog::deleteAllSavedData(tw::Node* sender) {
    DataManager::getInstance()->deleteAllSavedData();
    // Runs after the deletion, so the full volumes are written once the old data has been erased.
    AudioHelper::getInstance()->reset(1.f, 1.f);
    tw::Scene* home = HomeScene::scene();
    if (!home) {
        // The data is gone either way; without a home screen, at least close the question.
        TW_LOGE(kTag, "the home scene could not be built after deleting the saved data");
        removeDialog(sender);
        return;
    }
    tw::Engine::instance()->replaceScene(home);
}

void SettingDialog::setToucEnable(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) addTouchListener();
    else removeTocuhListener();
}

void SettingDialog::addTouchListener() {
    // Dropping the earlier listener first means repeated calls never leave two registered.
    removeTocuhListener();
    auto* listener = tw::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tw::Touch* touch, tw::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](tw::Touch* touch, tw::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](tw::Touch* touch, tw::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [](tw::Touch*, tw::Event*) {};
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    settingTouchListener_ = listener;
}

void SettingDialog::removeTocuhListener() {
    if (!settingTouchListener_) return;
    // Unregister before clearing the member, which holds the reference used in this call.
    getEventDispatcher()->removeEventListener(settingTouchListener_.get());
    settingTouchListener_ = nullptr;
}

bool SettingDialog::onTouchBegan(tw::Touch* touch) {
    // Forgets the slider of the previous touch; onTouchEnded and the cancel handler leave it set.
    activeSlider_ = nullptr;
    for (OrmSlider* slider : sliders_) {
        // A slider still hidden by the entrance cannot be grabbed.
        if (slider->isVisible() && slider->isContainPosition(touch->getLocation())) {
            activeSlider_ = slider;
            break;
        }
    }
    lastPoint_ = touch->getLocation();
    // Claims the touch even when no slider was hit; as the listener swallows touches, it goes no
    // further to listeners behind this one.
    return true;
}

void SettingDialog::onTouchMoved(tw::Touch* touch) {
    if (!activeSlider_) return;
    const tw::Vec2 point = touch->getLocation();
    // Only the horizontal step since the last event counts: from x 200 to x 215 the knob is moved
    // by 15, whatever the vertical movement.
    activeSlider_->moveX(point.x - lastPoint_.x);
    lastPoint_ = point;
}

void SettingDialog::onTouchEnded(tw::Touch* touch) {
    if (activeSlider_) activeSlider_->excuteBackData();
}

}  // namespace tarnwick
