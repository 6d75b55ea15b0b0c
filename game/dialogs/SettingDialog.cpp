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
#include "game/dialogs/OrmAlertDialog.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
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
const char* const kPanelFile = "ui05_box.png";
const char* const kDelayedStageKey = "delayTimeAnimation";

constexpr float kPanelDropPoints = 120.f;
constexpr float kPanelEntranceSeconds = 0.4f;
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
}  // namespace

SettingDialog* SettingDialog::create() { return tw::autoreleaseAfterInit(new SettingDialog(), &SettingDialog::init); }

bool SettingDialog::init() {
    if (!TargetDialog::init()) return false;
    deleteHidden_ = false;
    if (!loadResource() || !loadUI()) return false;
    setToucEnable(true);
    return true;
}

bool SettingDialog::loadResource() {
    tw::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet);
    layout_ = DataManager::getInstance()->getSettingsTmxPosition();
    return true;
}

tw::Vec2 SettingDialog::screenPointOf(const std::string& name) {
    return ScreenAdapterHelper::getTargetPoint(layout_[name].point);
}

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
    menu_ = KMenu::create(close, remove, tell);
    if (!menu_) return false;
    panel_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);

    const tw::Vec2 place = panel_->getPosition();
    AnimationHelper::playAnimationFadeIn(panel_, place + tw::Vec2(0.f, kPanelDropPoints), place, kPanelEntranceSeconds);

    animatedItems_ = {musicLabel, music, soundLabel, sound, remove, tell};
    for (tw::Node* item : animatedItems_) item->setVisible(false);
    scheduleOnce([this](float elapsed) { delayTimeAnimation(elapsed); }, kRowsDelaySeconds, kDelayedStageKey);
    return true;
}

void SettingDialog::delayTimeAnimation(float) {
    for (size_t i = 0; i < animatedItems_.size(); ++i) {
        tw::Node* item = animatedItems_[i];
        item->setPositionY(item->getPositionY() - kRowRisePoints);
        const bool staysHidden = deleteHidden_ && item->getTag() == kDeleteTag;
        std::vector<tw::FiniteTimeAction*> steps{tw::DelayTime::create(static_cast<float>(i / 2) * kRowStaggerSeconds)};
        if (!staysHidden) steps.push_back(tw::Show::create());
        steps.push_back(tw::MoveBy::create(kRowRiseSeconds, tw::Vec2(0.f, kRowRisePoints)));
        item->runAction(tw::Sequence::create(steps));
    }
}

void SettingDialog::setDeleteDataItemVisible(bool visible) {
    if (visible) return;
    deleteHidden_ = true;
    tw::Node* remove = menu_->getChildByTag(kDeleteTag);
    tw::Node* tell = menu_->getChildByTag(kTellAFriendTag);
    if (!remove || !tell) return;
    remove->setVisible(false);
    tell->setPosition(tell->getPosition().midpoint(remove->getPosition()));
}

std::string SettingDialog::shareEmailBody() {
    return std::string("Hey!\n") + "\nI am playing this awesome hidden object game - " + "Tarnwick" +
           "!\nI think you will like this also!\n" + "Get it NOW!\n" + PlatformBridge::current().getStorePageLink() +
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
    getEventDispatcher()->removeEventListener(settingTouchListener_.get());
    settingTouchListener_ = nullptr;
}

bool SettingDialog::onTouchBegan(tw::Touch* touch) {
    activeSlider_ = nullptr;
    for (OrmSlider* slider : sliders_) {
        // A slider still hidden by the entrance cannot be grabbed.
        if (slider->isVisible() && slider->isContainPosition(touch->getLocation())) {
            activeSlider_ = slider;
            break;
        }
    }
    lastPoint_ = touch->getLocation();
    return true;
}

void SettingDialog::onTouchMoved(tw::Touch* touch) {
    if (!activeSlider_) return;
    const tw::Vec2 point = touch->getLocation();
    activeSlider_->moveX(point.x - lastPoint_.x);
    lastPoint_ = point;
}

void SettingDialog::onTouchEnded(tw::Touch* touch) {
    if (activeSlider_) activeSlider_->excuteBackData();
}

}  // namespace tarnwick
