#include "game/dialogs/GamePauseLayer.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/MapHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/platform/AdsManager.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/ControlsLegend.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "GamePauseLayer";

struct ButtonSpec {
    int tag;
    const char* frame;
    const char* pressed;
};
// The legend's middle above the screen's lower edge.
constexpr float kLegendFootY = 40.f;

// Each frame name is also the key of the button's place in the layout, so a new entry needs a
// matching object in the layout file.
const ButtonSpec kButtons[] = {
    {GamePauseLayer::kResumeTag, "ui06_play.png", "ui06_play_h.png"},
    {GamePauseLayer::kRestartTag, "ui06_replay.png", "ui06_replay_h.png"},
    {GamePauseLayer::kHomeTag, "ui06_menu.png", "ui06_menu_h.png"},
    {GamePauseLayer::kSettingsTag, "ui06_settings.png", "ui06_settings_h.png"},
};
}  // namespace

GamePauseLayer* GamePauseLayer::create() {
    return tw::autoreleaseAfterInit(new GamePauseLayer(), &GamePauseLayer::init);
}

bool GamePauseLayer::init() {
    if (!Dialog::init()) return false;
    panel_ = nullptr;
    return loadResource() && loadUI();
}

bool GamePauseLayer::loadResource() {
    std::string error;
    layout_ = MapHelper::getNameVec(kLayoutFile, &error);
    // A failed read is recognised by the error text alone, not by an empty table.
    if (!error.empty()) {
        tw::logMessage(tw::LogLevel::Error, kTag, "cannot open the pause menu: %s", error.c_str());
        return false;
    }
    return true;
}

bool GamePauseLayer::loadUI() {
    panel_ = ControlHelper::addSpriteWithFrame(kPanelFrame, this, 0, 0);
    if (!panel_) return false;
    const tw::Vec2 panelPoint = layout_[kPanelFrame].point;
    ScreenAdapterHelper::setPosition(panel_, panelPoint);

    std::vector<tw::PictureButton*> buttons;
    auto action = [this](tw::Ref* sender) { doAction(sender); };
    for (const ButtonSpec& spec : kButtons) {
        OrmMenuItemSprite* button =
            ControlHelper::getMenuItemWithFrameName_NoSameSize(spec.frame, spec.pressed, spec.tag, action);
        if (!button) return false;
        ScreenAdapterHelper::setPosition(button, layout_[spec.frame].point);
        button->setPosition(panel_->convertToNodeSpace(button->getPosition()));
        buttons.push_back(button);
    }
    menu_ = KMenu::createWithArray(buttons);
    if (!menu_) return false;
    panel_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    const bool still = AnimationHelper::isReducedMotion();
    if (!still)
        for (tw::PictureButton* button : buttons)
            button->setPosition(button->getPosition() - tw::Vec2(kButtonsSlidePoints, 0.f));

    // Pinned to the left edge so that on wide screens the panel keeps its margin there.
    ScreenAdapterHelper::setPosition(panel_, panelPoint, false, false, true, false);
    const tw::Vec2 place = panel_->getPosition();
    if (still) {
        // With reduced motion the panel fades in where it stands, in the slide's time.
        panel_->setOpacity(0);
        panel_->runAction(tw::FadeIn::create(kPanelSlideInSeconds));
    } else {
        panel_->setPosition(place - tw::Vec2(panel_->getContentSize().width, 0.f));
        panel_->runAction(tw::MoveTo::create(kPanelSlideInSeconds, place));
    }

    runAction(tw::Sequence::create(
        {tw::DelayTime::create(kButtonsDelaySeconds), tw::CallFunc::create([this] { excuteMoveMenuItem(); })}));

    legend_ = ControlsLegend::create({{"ui11_key_updown.png", "ui11_pad_dpad.png", "legend_choose"},
                                      {"ui11_key_enter.png", "ui11_pad_a.png", "legend_select"},
                                      {"ui11_key_p_cap.png", "ui11_pad_start.png", "legend_resume"}});
    if (legend_) {
        addChild(legend_, 1);
        tw::Engine* engine = tw::Engine::instance();
        const tw::Vec2 origin = engine->getVisibleOrigin();
        legend_->setPosition(origin.x + engine->getVisibleSize().width / 2.f, origin.y + kLegendFootY);
    }
    return true;
}

void GamePauseLayer::excuteMoveMenuItem() {
    // With reduced motion the buttons already stand in their places.
    if (!menu_ || AnimationHelper::isReducedMotion()) return;
    for (tw::Node* button : menu_->getChildren())
        button->runAction(
            tw::EaseBackInOut::create(tw::MoveBy::create(kButtonsSlideSeconds, tw::Vec2(kButtonsSlidePoints, 0.f))));
}

GameScene* GamePauseLayer::getGameScene() const { return dynamic_cast<GameScene*>(getParent()); }

void GamePauseLayer::doAction(tw::Ref* sender) {
    Dialog::doAction(sender);
    auto* button = dynamic_cast<tw::Node*>(sender);
    // Once the resume slide has begun the layer is on its way out; a late press would only
    // open something that vanishes with it.
    if (!button || leaving_) return;
    TextTable& messages = DataManager::getInstance()->getMessages();
    switch (button->getTag()) {
        case kResumeTag: {
            leaving_ = true;
            AdsManager::getInstance()->removeAds(kTypeBannerAds);
            const tw::Vec2 out(panel_->getPositionX() - panel_->getContentSize().width, panel_->getPositionY());
            tw::FiniteTimeAction* leave =
                AnimationHelper::isReducedMotion()
                    ? static_cast<tw::FiniteTimeAction*>(tw::FadeOut::create(kPanelSlideOutSeconds))
                    : tw::MoveTo::create(kPanelSlideOutSeconds, out);
            panel_->runAction(tw::Sequence::create({leave, tw::CallFunc::create([this] { moveEnd(); })}));
            break;
        }
        case kRestartTag: {
            OrmAlertDialog* alert =
                OrmAlertDialog::create(messages["restart_content"], messages["button_yes"], messages["button_no"]);
            if (!alert) break;
            alert->setLeftListener(this, &GamePauseLayer::restartGame);
            alert->setRightListener(this, &GamePauseLayer::removeDialog);
            addChild(alert);
            break;
        }
        case kHomeTag: {
            tw::Scene* home = HomeScene::scene();
            if (!home) {
                tw::logMessage(tw::LogLevel::Error, kTag, "the home screen cannot be built; staying paused");
                break;
            }
            leaving_ = true;
            tw::NotificationCenter::instance().postNotification(GameUILayer::kSaveResumeNotification);
            tw::Engine::instance()->replaceScene(home);
            break;
        }
        case kSettingsTag:
            openSettings(false);
            break;
        default:
            break;
    }
}

void GamePauseLayer::openSettings(bool inPlace) {
    if (getChildByTag(Dialog::kDialogTag)) return;
    SettingDialog* settings = inPlace ? SettingDialog::createInPlace() : SettingDialog::create();
    if (!settings) return;
    settings->setDeleteDataItemVisible(false);
    settings->setRightListener(this, &GamePauseLayer::removeDialog);
    addChild(settings, kSettingsZ, Dialog::kDialogTag);
}

// The scene is found through the parent link, so the game is resumed before the removal cuts that
// link. The extra reference keeps the layer alive until the method returns.
void GamePauseLayer::moveEnd() {
    tw::RefPtr<GamePauseLayer> keepAlive(this);
    if (GameScene* scene = getGameScene()) scene->resumeGame();
    removeFromParentAndCleanup(true);
}

// Clears the saved-game flag in memory and under its key, then the clock and the resume data, and
// only then touches the scene, so resetGame starts from fresh values. With no game scene as
// parent, the data is still reset and the layer still closes.
void GamePauseLayer::restartGame(tw::Node*) {
    if (leaving_) return;
    leaving_ = true;
    DataManager* data = DataManager::getInstance();
    data->shareSaveGameData()->isHaveSavedGame = false;
    data->excuteSaveGameData(DataManager::kKeyHaveSavedGame, false);
    data->shareGameInfo()->time = DataManager::kLevelTime;
    data->clearResumeGameInfo();
    tw::RefPtr<GamePauseLayer> keepAlive(this);
    if (GameScene* scene = getGameScene()) {
        scene->resumeGame();
        scene->resetGame();
    }
    removeFromParentAndCleanup(true);
}

void GamePauseLayer::removeDialog(tw::Node* node) {
    AdsManager::getInstance()->showAds(kTypeBannerAds);
    if (node) node->removeFromParentAndCleanup(true);
}

void GamePauseLayer::onEnter() {
    Dialog::onEnter();
    AdsManager::getInstance()->showAds(kTypeBannerAds);
}

void GamePauseLayer::onExit() {
    // Covers the ways out that do not remove the banner themselves, such as restart and home.
    AdsManager::getInstance()->removeAds(kTypeBannerAds);
    Dialog::onExit();
}

}  // namespace tarnwick
