#include "game/dialogs/GameCompleteDialog.h"

#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/common/OrmUtility.h"
#include "game/data/DataManager.h"
#include "game/dialogs/EndDialogHelper.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/OrmSystemFunction.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "GameCompleteDialog";
const char* const kFont = "fonts/Lucida Bright.ttf";
const char* const kDelayedLoadKey = "delayLoad";
const char* const kTitleFrame = "ui05_game_complete.png";
const char* const kTimeIconFrame = "ui05_time.png";
const char* const kScoreIconFrame = "ui05_score.png";
const char* const kBestIconFrame = "ui05_high_score.png";
const char* const kHomeFrame = "ui06_menu.png";
const char* const kReplayFrame = "ui05_replay.png";
const char* const kNextFrame = "ui05_next.png";
// The first entry is also the one checkPictures() probes to decide whether the sheet needs
// loading. Listing the pressed frames too makes a missing one stop init() instead of the delayed
// build.
const char* const kFrames[] = {kTitleFrame, kTimeIconFrame,    kScoreIconFrame, kBestIconFrame,
                               kHomeFrame,  "ui06_menu_h.png", kReplayFrame,    "ui05_replay_h.png",
                               kNextFrame,  "ui05_next_h.png"};

constexpr float kRisePoints = 20.f;
constexpr float kSlidePoints = 150.f;
constexpr float kStepSeconds = 0.3f;
constexpr int kValueFontSize = 40;
constexpr int kBestFontSize = 35;
constexpr int kModeFontSize = 26;
constexpr float kLeastTextScale = 0.7f;
const char* const kModePoint = "ui05_mode_value.png";
constexpr tw::Color4B kModeColour{255, 241, 192, 255};

// Completed levels since the process started; never stored, so a fresh start counts from 0.
int completionCount = 0;
}  // namespace

int GameCompleteDialog::getCompletionCount() { return completionCount; }
void GameCompleteDialog::resetCompletionCountForTests() { completionCount = 0; }

GameCompleteDialog* GameCompleteDialog::create() {
    return tw::autoreleaseAfterInit(new GameCompleteDialog(), &GameCompleteDialog::init);
}

bool GameCompleteDialog::init() {
    // Modal only: the end of a level has no back-key answer, so TargetDialog's is skipped.
    if (!Dialog::init()) return false;  // NOLINT(bugprone-parent-virtual-call)
    // The shade fades in with the contents, half a second from now.
    shade_->stopAllActions();
    shade_->setOpacity(0);

    playedRelaxed_ = DataManager::getInstance()->shareGameInfo()->relaxed;
    EndDialogHelper::forgetResumableGame();
    AudioHelper::getInstance()->playSound(kSound, false);
    recordFinishInfo();
    if (!loadResource()) return false;
    scheduleOnce([this](float elapsed) { delayLoad(elapsed); }, kLoadDelaySeconds, kDelayedLoadKey);
    return true;
}

void GameCompleteDialog::recordFinishInfo() {
    _gameInfo_* game = DataManager::getInstance()->shareGameInfo();
    _levelInfo_* level = game->currentLevel;
    if (!level) return;
    // Winning in any one mode opens the next level; the last level has no next one to open.
    if (level->nextLevel) level->nextLevel->enabled = true;
    switch (game->mode) {
        case GAME_MODE_PICTURE:
            level->pictureFinished = true;
            break;
        case GAME_MODE_SILHOUETTE:
            level->silhouetteFinished = true;
            break;
        case GAME_MODE_WORD:
            level->wordFinished = true;
            break;
        default:
            break;
    }
    // The count is derived from the flags, so winning the same mode again does not raise it: with
    // picture already finished, a word win gives 2, and a repeated word win still gives 2.
    level->recountFinishedModes();
    DataManager::getInstance()->saveLevelOutcome(*level);
}

bool GameCompleteDialog::loadResource() {
    if (!EndDialogHelper::checkPictures(kTag, kSheet, kFrames)) return false;
    layout_ = DataManager::getInstance()->getGameCompleteTmxPosition();
    return true;
}

// Only keeps the values, since the labels do not exist until delayLoad() has run. A call after
// that point does not change the text shown.
void GameCompleteDialog::showData(int secondsLeft, int score, int bestScore) {
    secondsLeft_ = secondsLeft;
    score_ = score;
    bestScore_ = bestScore;
}

std::string GameCompleteDialog::getTimeStrWithTime(int seconds) {
    // A negative time reads as "00:00". Minutes are not carried into hours, so 3600 gives "60:00".
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
    return text;
}

void GameCompleteDialog::placeOnBox(tw::Node* node, const std::string& name) {
    EndDialogHelper::placeOnBox(node, box_, layout_[name].point);
}

bool GameCompleteDialog::loadUI() {
    box_ = ControlHelper::AddPictureOrPanel(kBoxFile, this, 0, 0, layout_[kBoxFile].size, "gamecomplete.tmx");
    if (!box_) return false;
    ScreenAdapterHelper::setPosition(box_, layout_[kBoxFile].point);

    auto picture = [this](const char* frame, bool hidden) -> tw::Sprite* {
        tw::Sprite* sprite = ControlHelper::addSpriteWithFrame(frame, box_, 0, tw::Node::INVALID_TAG);
        if (!sprite) return nullptr;
        placeOnBox(sprite, frame);
        sprite->setVisible(!hidden);
        return sprite;
    };
    tw::Sprite* title = picture(kTitleFrame, false);
    timeIcon_ = picture(kTimeIconFrame, true);
    scoreIcon_ = picture(kScoreIconFrame, true);
    bestScoreIcon_ = picture(kBestIconFrame, true);
    if (!title || !timeIcon_ || !scoreIcon_ || !bestScoreIcon_) return false;

    auto label = [this](const char* place, int baseSize) -> tw::Label* {
        tw::Label* l = ControlHelper::getLabel(kFont, "", ControlHelper::readableFontSize(baseSize));
        if (!l) return nullptr;
        // Within its place, whatever the language says there (a time, "No clock", how it was played).
        tw::TextFitRule fit;
        fit.maxWidth = layout_[place].size.width;
        fit.maxHeight = layout_[place].size.height;
        fit.minScale = ControlHelper::readableFitFloor(baseSize, kLeastTextScale);
        fit.maxLines = 2;
        l->setFit(fit);
        box_->addChild(l);
        placeOnBox(l, place);
        l->setVisible(false);
        return l;
    };
    timeLabel_ = label("ui05_time_value.png", kValueFontSize);
    scoreLabel_ = label("ui05_score_value.png", kValueFontSize);
    bestScoreLabel_ = label("ui05_highscore_value.png", kBestFontSize);
    // Shown with the title: how the level was played.
    modeLabel_ = label(kModePoint, kModeFontSize);
    if (modeLabel_) {
        TextTable& messages = DataManager::getInstance()->getMessages();
        modeLabel_->setString(messages[playedRelaxed_ ? "complete_relaxed" : "complete_timed"]);
        modeLabel_->setTextColor(kModeColour);
        modeLabel_->setVisible(true);
    }

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    auto button = [&](const char* frame, const char* pressed, int tag) -> OrmMenuItemSprite* {
        OrmMenuItemSprite* b = ControlHelper::getMenuItemWithFrameName_NoSameSize(frame, pressed, tag, action);
        if (b) placeOnBox(b, frame);
        return b;
    };
    OrmMenuItemSprite* home = button(kHomeFrame, "ui06_menu_h.png", kHomeTag);
    OrmMenuItemSprite* replay = button(kReplayFrame, "ui05_replay_h.png", kReplayTag);
    OrmMenuItemSprite* next = button(kNextFrame, "ui05_next_h.png", kNextTag);
    if (!home || !replay || !next) return false;
    menu_ = KMenu::create(home, replay, next);
    if (!menu_) return false;
    box_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    menu_->setVisible(false);
    if (!DataManager::getInstance()->shareGameInfo()->currentLevel->nextLevel) {
        // The last level: replay takes the next level's place at the end of the row.
        next->setVisible(false);
        replay->setPosition(next->getPosition());
    }

    EndDialogHelper::playEntrance(this, box_, [this] { playAnimation(); });
    return true;
}

void GameCompleteDialog::delayLoad(float) {
    shade_->runAction(tw::FadeTo::create(kShadeFadeSeconds, kShadeOpacity));
    if (!loadUI()) {
        // Without its contents the dialog would trap the player behind the shade.
        tw::logMessage(tw::LogLevel::Error, kTag, "the level-complete box cannot be built (%s); going home", kBoxFile);
        if (tw::Scene* home = HomeScene::scene()) tw::Engine::instance()->replaceScene(home);
        return;
    }

    ++completionCount;
    _saveGameData_* saved = DataManager::getInstance()->shareSaveGameData();
    if (completionCount == kRatingCompletion && saved->isNeverRateUs) {
        saved->isNeverRateUs = false;
        OrmSystemFunction().rating();
    }
    if (completionCount % kAdvertisementEvery == 0)
        AdLoadingLayerBase::showLoading<AdLoadingLayerDoll>(false, nullptr, 0);
    saved->recordTime = static_cast<int>(OrmUtility::getCurrentTimeSeconds());
    DataManager::getInstance()->excuteSaveGameData();

    if (timeLabel_)
        timeLabel_->setString(playedRelaxed_ ? DataManager::getInstance()->getMessages()["complete_no_clock"]
                                             : getTimeStrWithTime(DataManager::kLevelTime - secondsLeft_));
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score_));
    if (bestScoreLabel_) bestScoreLabel_->setString(std::to_string(bestScore_));
}

void GameCompleteDialog::playAnimation() {
    timeIcon_->setVisible(true);
    scoreIcon_->setVisible(true);

    auto rise = [](tw::Node* node, float delay) {
        AnimationHelper::appearInto(node, delay, tw::Vec2(0.f, kRisePoints), kStepSeconds);
    };
    rise(timeLabel_, kStepSeconds);
    rise(scoreLabel_, kStepSeconds);

    // The best score slides in from both sides; its own fade replaces the box's.
    auto slide = [](tw::Node* node, float from) {
        if (!node) return;
        node->stopAllActions();
        AnimationHelper::appearInto(node, 2 * kStepSeconds, tw::Vec2(-from, 0.f), kStepSeconds, true);
    };
    slide(bestScoreIcon_, kSlidePoints);
    slide(bestScoreLabel_, -kSlidePoints);

    rise(menu_, 3 * kStepSeconds);
}

// Gives null when the dialog's parent is not a GameScene, so callers must test the result.
GameScene* GameCompleteDialog::getGameScene() const { return dynamic_cast<GameScene*>(getParent()); }

void GameCompleteDialog::doAction(tw::Ref* sender) {
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button || !menu_) return;
    // Blocks a second tap while the first is being handled. The menu is enabled again only on the
    // paths where the dialog stays up.
    menu_->setEnabled(false);
    Dialog::doAction(sender);

    // Replay and next remove the dialog from its parent, which could otherwise destroy it while
    // this method is still running.
    tw::RefPtr<GameCompleteDialog> keepAlive(this);
    _gameInfo_* game = DataManager::getInstance()->shareGameInfo();
    GameScene* scene = getGameScene();
    int tag = button->getTag();
    // The next button is hidden on the last level, but this check also keeps currentLevel from
    // being set to null, which _gameInfo_ rules out.
    if (tag == kNextTag && !game->currentLevel->nextLevel) {
        tw::logMessage(tw::LogLevel::Warning, kTag, "no level follows %s; replaying it",
                       game->currentLevel->resid.c_str());
        tag = kReplayTag;
    }
    switch (tag) {
        case kReplayTag:
            EndDialogHelper::replay(scene, this);
            break;
        case kNextTag:
            // The sheets are released while the finished level is still current; the clock and the
            // new level are then set before nextGame() starts it. The resume record needs no
            // clearing here, as init() already did that.
            if (scene) scene->releasePlist();
            game->time = DataManager::kLevelTime;
            game->currentLevel = game->currentLevel->nextLevel;
            if (scene) scene->nextGame();
            removeFromParentAndCleanup(true);
            break;
        case kHomeTag:
            // A false result means the scene was not replaced, so the buttons must work again for
            // another choice.
            if (!EndDialogHelper::goHome(scene, kTag)) menu_->setEnabled(true);
            break;
        default:
            menu_->setEnabled(true);
            break;
    }
}

tw::Node* GameCompleteDialog::preferredFocus() const {
    if (!menu_) return nullptr;
    tw::Node* next = menu_->getChildByTag(kNextTag);
    return next && next->isVisible() ? next : menu_->getChildByTag(kReplayTag);
}

}  // namespace tarnwick
