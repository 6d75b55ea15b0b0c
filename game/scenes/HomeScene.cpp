#include "game/scenes/HomeScene.h"

#include <iterator>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/VarnInternalLibManager.h"
#include "game/play/GameScene.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "game/widgets/SaveNotice.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {
const char* const kTag = "HomeScene";
const char* const kBackground = "ui01_menu_bg.jpg";
const char* const kLogo = "ui01_logo.png";
const char* const kTapSound = "sounds/tap_button.mp3";
constexpr float kNoticeFootY = 24.f;  // design points above the screen's bottom edge

// The normal picture's name is also the key of the button's layout point, so renaming a picture
// means renaming its point.
struct MenuButton {
    int tag;
    const char* normal;
    const char* pressed;
};
// The order is the order of the entrance, and more games has to stay last, because moreGamesButton
// looks only at the last button.
const MenuButton kResumeMenu[] = {
    {HomeScene::kResumeTag, "ui01_btn_resume.png", "ui01_btn_resume_h.png"},
    {HomeScene::kNewGameTag, "ui01_btn_new_game.png", "ui01_btn_new_game.png"},
    {HomeScene::kSettingsTag, "ui01_btn_settings.png", "ui01_btn_settings_h.png"},
    {HomeScene::kMoreGamesTag, "ui01_btn_more.png", "ui01_btn_more_h.png"},
};
// The settings picture has another name here than in kResumeMenu. As names are layout keys, this
// set goes with getHomeTmxPosition and the other with getHome1TmxPosition.
const MenuButton kNewGameMenu[] = {
    {HomeScene::kPlayTag, "ui01_btn_play.png", "ui01_btn_play_h.png"},
    {HomeScene::kSettingsTag, "ui01_btn_setting.png", "ui01_btn_setting_h.png"},
    {HomeScene::kMoreGamesTag, "ui01_btn_more.png", "ui01_btn_more_h.png"},
};

// Set when the first home screen of the process has finished its entrance.
bool gEnteredOnce = false;
// Good for one entrance: onEnterTransitionDidFinish clears it when it next runs.
bool gSkipNextEntranceExtras = false;
}  // namespace

bool HomeScene::hasEnteredOnce() { return gEnteredOnce; }

// The flags live as long as the process, so a new scene alone does not bring back the
// first-entrance behaviour.
void HomeScene::resetForTests() {
    gEnteredOnce = false;
    gSkipNextEntranceExtras = false;
}

void HomeScene::skipNextEntranceExtras() { gSkipNextEntranceExtras = true; }

tw::Scene* HomeScene::scene() { return tw::Scene::createWithLayer(create()); }

HostedScreen::Rebuild HomeScene::captureForRebuild() {
    return [] {
        skipNextEntranceExtras();
        return scene();
    };
}

const _levelInfo_* HomeScene::levelItsButtonsOpen(const _levelInfo_* current) const {
    return DataManager::getInstance()->shareSaveGameData()->isHaveSavedGame ? current : nullptr;
}

HomeScene* HomeScene::create() { return tw::autoreleaseAfterInit(new HomeScene(), &HomeScene::init); }

bool HomeScene::init() {
    if (!tw::Layer::init()) return false;
    cascadeIndex_ = 0;
    auto& frames = tw::SpriteFrameCache::instance();
    ResourceHelper::addInterfaceSheet("load-home.plist");
    frames.addSpriteFramesWithFile("choose-map.plist");
    if (!loadUI()) return false;
    startListener();
    return true;
}

bool HomeScene::loadUI() {
    if (tw::Sprite* background = ControlHelper::AddSprite(kBackground, this, 0, tw::Node::INVALID_TAG)) {
        ScreenAdapterHelper::setPosition(background, GameApp::kDesignCentre);
        background->setScale(ScreenAdapterHelper::getRealDesignScale());
    }

    addNotSavingNotice();

    DataManager* data = DataManager::getInstance();
    resumeMenu_ = data->shareSaveGameData()->isHaveSavedGame;
    layout_ = resumeMenu_ ? data->getHome1TmxPosition() : data->getHomeTmxPosition();

    // The home screen is the way on to everything else: a missing picture is left out
    // (logged by the factory) rather than leaving the player without a menu.
    logo_ = ControlHelper::addSpriteWithFrame(kLogo, this, 0, tw::Node::INVALID_TAG);
    const tw::Vec2 logoPlace = ScreenAdapterHelper::getTargetPoint(layout_[kLogo].point);
    if (logo_) logo_->setPosition(logoPlace);

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    const MenuButton* entries = resumeMenu_ ? kResumeMenu : kNewGameMenu;
    const size_t count = resumeMenu_ ? std::size(kResumeMenu) : std::size(kNewGameMenu);
    std::vector<tw::PictureButton*> items;
    for (size_t i = 0; i < count; ++i) {
        const MenuButton& entry = entries[i];
        OrmMenuItemSprite* button =
            ControlHelper::getMenuItemWithFrameName_NoSameSize(entry.normal, entry.pressed, entry.tag, action);
        if (!button) continue;
        const bool pinnedRight = entry.tag == kMoreGamesTag;
        ScreenAdapterHelper::setPosition(button, layout_[entry.normal].point, false, false, false, pinnedRight);
        buttons_.push_back(button);
        items.push_back(button);
    }
    menu_ = KMenu::createWithArray(items);
    if (!menu_) return false;
    addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    menu_->setAnchorPoint(tw::Vec2(0.f, 0.f));

    startPositions_.clear();
    startPositions_.push_back(logoPlace);
    for (OrmMenuItemSprite* button : buttons_) {
        startPositions_.push_back(button->getPosition());
        button->setOpacity(0);
    }

    if (logo_) {
        AnimationHelper::playAnimationFadeIn(logo_, logoPlace + tw::Vec2(0.f, kLogoDrop), logoPlace, kLogoSeconds,
                                             nullptr, this, [this]() { executeAniamtion(); });
    } else {
        runAction(tw::Sequence::create(
            {tw::DelayTime::create(kLogoSeconds / 2.f), tw::CallFunc::create([this]() { executeAniamtion(); })}));
    }
    if (OrmMenuItemSprite* more = moreGamesButton()) {
        const tw::Vec2 morePlace = more->getPosition();
        AnimationHelper::playAnimationFadeIn(more, tw::Vec2(morePlace.x, kMoreGamesStartY), morePlace, kLogoSeconds);
    }
    return true;
}

// Each call brings in one button and hands itself on as the callback for the next. With the full
// resume set, cascaded is 4 - 1 = 3: calls one to three show resume, new game and settings, and
// the fourth returns.
void HomeScene::executeAniamtion() {
    // The last button, more games, has its own entrance.
    const int cascaded = static_cast<int>(buttons_.size()) - (moreGamesButton() ? 1 : 0);
    if (cascadeIndex_ >= cascaded) return;
    OrmMenuItemSprite* button = buttons_[cascadeIndex_];
    button->setOpacity(0);
    // Each button sets out from the place of the one before it: button 0 from the logo's, button 1
    // from button 0's.
    AnimationHelper::playAnimationFadeIn(button, startPositions_[cascadeIndex_], startPositions_[cascadeIndex_ + 1],
                                         kCascadeSeconds, nullptr, this, [this]() { executeAniamtion(); });
    ++cascadeIndex_;
}

// Gives nullptr when more games was left out for want of its picture; the chain then covers all
// the buttons there are.
OrmMenuItemSprite* HomeScene::moreGamesButton() const {
    if (buttons_.empty() || buttons_.back()->getTag() != kMoreGamesTag) return nullptr;
    return buttons_.back();
}

void HomeScene::doAction(tw::Ref* sender) {
    AudioHelper::getInstance()->playSound(kTapSound, false);
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    DataManager* data = DataManager::getInstance();
    switch (button->getTag()) {
        case kPlayTag:
        case kNewGameTag: {
            // Only in memory: the next full save stores that there is no game to resume.
            data->shareSaveGameData()->isHaveSavedGame = false;
            data->clearGameLevelInfo();
            data->clearResumeGameInfo();
            if (tw::Scene* next = ChooseMapScene::scene()) tw::Engine::instance()->replaceScene(next);
            break;
        }
        case kResumeTag:
            if (tw::Scene* next = GameScene::scene()) tw::Engine::instance()->replaceScene(next);
            break;
        case kSettingsTag:
            openSettings(false);
            break;
        case kMoreGamesTag:
            VarnInternalLibManager::getInstance()->showMoreGames();
            break;
        default:
            break;
    }
}

void HomeScene::openSettings(bool inPlace) {
    if (getChildByTag(Dialog::kDialogTag)) return;
    stopListener();
    SettingDialog* dialog = inPlace ? SettingDialog::createInPlace() : SettingDialog::create();
    if (!dialog) {
        TW_LOGE(kTag, "the settings dialog cannot be built");
        startListener();
        return;
    }
    dialog->setRightListener(this, &HomeScene::removeDialog);
    addChild(dialog, 0, Dialog::kDialogTag);
}

void HomeScene::reopenSettings() {
    // After the screen's own entrance has set up its listeners, which the dialog then holds back.
    scheduleOnce([this](float) { openSettings(true); }, 0.f, "reopen_settings");
}

void HomeScene::removeDialog(tw::Node* dialog) {
    if (dialog) dialog->removeFromParentAndCleanup(true);
    if (!getChildByTag(Dialog::kDialogTag)) startListener();
}

void HomeScene::quit(tw::Node*) {
    // Saving has to come before the engine is told to end.
    DataManager::getInstance()->save();
    tw::Engine::instance()->end();
}

void HomeScene::addNotSavingNotice() {
    const char* message = SaveNotice::standingMessage();
    if (!message) return;
    // A player who cannot save should know it before playing, not after a lost win.
    SaveNotice* strip = SaveNotice::create(DataManager::getInstance()->getMessages()[message]);
    if (!strip) return;
    addChild(strip, 1, kNotSavingTag);
    strip->placeAtFoot(kNoticeFootY);
    notSavingNotice_ = strip->getLabel();
}

// Stopping first means that repeated calls leave one listener, not several. Clearing
// backPressSeen_ makes a press from before this moment count for nothing.
void HomeScene::startListener() {
    stopListener();
    backPressSeen_ = false;
    keyListener_ = tw::EventListenerKeyboard::create();
    keyListener_->onKeyPressed = [this](tw::KeyCode code, tw::Event*) { onKeyPressed(code); };
    keyListener_->onKeyReleased = [this](tw::KeyCode code, tw::Event*) { onKeyReleased(code); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(keyListener_.get(), this);
}

void HomeScene::stopListener() {
    if (!keyListener_) return;
    // A listener that is no longer registered is only let go, not removed a second time.
    if (keyListener_->isRegistered()) getEventDispatcher()->removeEventListener(keyListener_.get());
    keyListener_ = nullptr;
}

void HomeScene::onKeyPressed(tw::KeyCode code) {
    if (code == tw::KeyCode::Back) backPressSeen_ = true;
}

void HomeScene::onKeyReleased(tw::KeyCode code) {
    if (code != tw::KeyCode::Back) return;
    const bool seen = backPressSeen_;
    backPressSeen_ = false;
    if (!seen) return;
    if (getChildByTag(Dialog::kDialogTag)) return;
    showQuitDialog();
}

void HomeScene::showQuitDialog() {
    TextTable& messages = DataManager::getInstance()->getMessages();
    OrmAlertDialog* dialog =
        OrmAlertDialog::create(messages["quit_content"], messages["button_yes"], messages["button_no"]);
    if (!dialog) return;
    dialog->setLeftListener(this, &HomeScene::quit);
    dialog->setRightListener(this, &HomeScene::removeDialog);
    addChild(dialog, 0, Dialog::kDialogTag);
}

void HomeScene::onEnterTransitionDidFinish() {
    tw::Layer::onEnterTransitionDidFinish();
    // The first entrance of the process and an entrance marked to be skipped both stop here.
    // Either one settles both flags, so a skip requested before the first entrance is used up by
    // it.
    if (!gEnteredOnce || gSkipNextEntranceExtras) {
        gEnteredOnce = true;
        gSkipNextEntranceExtras = false;
        return;
    }
    const long r = tw::Random::instance().nonNegative31();
    // showLoading is called whatever r is; only its first argument varies, true for about one
    // entrance in four (r = 8 gives true, r = 9 false).
    AdLoadingLayerBase::showLoading<AdLoadingLayerDoll>(r % 4 == 0, nullptr, 0);
}

void HomeScene::onExit() {
    // The listener's callbacks point at this scene, so it is taken out before the layer exits.
    stopListener();
    tw::Layer::onExit();
}

}  // namespace tarnwick
