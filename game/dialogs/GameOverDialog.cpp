#include "game/dialogs/GameOverDialog.h"

#include <string>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/dialogs/EndDialogHelper.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "GameOverDialog";
const char* const kFont = "fonts/Lucida Bright.ttf";
const char* const kTitleFrame = "ui05_game_over.png";
const char* const kTextBackgroundFrame = "ui05_text_bg.png";
const char* const kScoreIconFrame = "ui05_score.png";
// Only a key into the layout table for the place of the score text; no picture of this name is
// loaded, which is why it is not in kFrames.
const char* const kScoreValuePlace = "ui05_score_value.png";
const char* const kHomeFrame = "ui06_menu.png";
const char* const kReplayFrame = "ui05_replay.png";
const char* const kFrames[] = {kTitleFrame,       kTextBackgroundFrame, kScoreIconFrame,    kHomeFrame,
                               "ui06_menu_h.png", kReplayFrame,         "ui05_replay_h.png"};

constexpr float kRisePoints = 20.f;
constexpr float kStepSeconds = 0.3f;
constexpr int kScoreFontSize = 40;
}  // namespace

GameOverDialog* GameOverDialog::create() {
    return tw::autoreleaseAfterInit(new GameOverDialog(), &GameOverDialog::init);
}

bool GameOverDialog::init() {
    // Modal only: the end of a level has no back-key answer, so TargetDialog's is skipped.
    if (!Dialog::init()) return false;  // NOLINT(bugprone-parent-virtual-call)
    EndDialogHelper::forgetResumableGame();
    AudioHelper::getInstance()->playSound(kSound, false);
    return loadResource() && loadUI();
}

bool GameOverDialog::loadResource() {
    if (!EndDialogHelper::checkPictures(kTag, kSheet, kFrames)) return false;
    layout_ = DataManager::getInstance()->getGameOverTmxPosition();
    return true;
}

bool GameOverDialog::loadUI() {
    box_ = ControlHelper::AddPictureOrPanel(kBoxFile, this, 0, 0, layout_[kBoxFile].size, "gameover.tmx");
    if (!box_) return false;
    ScreenAdapterHelper::setPosition(box_, layout_[kBoxFile].point);

    auto onBox = [this](tw::Node* node, const std::string& name) {
        EndDialogHelper::placeOnBox(node, box_, layout_[name].point);
    };
    auto picture = [&](const char* frame) -> tw::Sprite* {
        tw::Sprite* sprite = ControlHelper::addSpriteWithFrame(frame, box_, 0, tw::Node::INVALID_TAG);
        if (sprite) onBox(sprite, frame);
        return sprite;
    };
    tw::Sprite* title = picture(kTitleFrame);
    tw::Sprite* textBackground = picture(kTextBackgroundFrame);
    tw::Sprite* scoreIcon = picture(kScoreIconFrame);
    if (!title || !textBackground || !scoreIcon) return false;
    scoreIcon->setVisible(false);

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    auto button = [&](const char* frame, const char* pressed, int tag) -> OrmMenuItemSprite* {
        OrmMenuItemSprite* b = ControlHelper::getMenuItemWithFrameName_NoSameSize(frame, pressed, tag, action);
        if (b) onBox(b, frame);
        return b;
    };
    OrmMenuItemSprite* home = button(kHomeFrame, "ui06_menu_h.png", kHomeTag);
    OrmMenuItemSprite* replay = button(kReplayFrame, "ui05_replay_h.png", kReplayTag);
    if (!home || !replay) return false;
    menu_ = KMenu::create(home, replay);
    if (!menu_) return false;
    box_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    menu_->setVisible(false);

    scoreLabel_ = ControlHelper::getLabel(kFont, "", ControlHelper::readableFontSize(kScoreFontSize));
    if (scoreLabel_) {
        scoreIcon->addChild(scoreLabel_);
        EndDialogHelper::placeOnBox(scoreLabel_, scoreIcon, layout_[kScoreValuePlace].point);
        scoreLabel_->setVisible(false);
    }

    appearingNodes_ = {scoreIcon};
    if (scoreLabel_) appearingNodes_.push_back(scoreLabel_);
    appearingNodes_.push_back(menu_);

    EndDialogHelper::playEntrance(this, box_, [this] { playAnimation(); });
    return true;
}

void GameOverDialog::setGameData(int score) {
    if (scoreLabel_) scoreLabel_->setString(std::to_string(score));
}

void GameOverDialog::playAnimation() {
    for (size_t i = 0; i < appearingNodes_.size(); ++i) {
        AnimationHelper::appearInto(appearingNodes_[i], kStepSeconds * static_cast<float>(i),
                                    tw::Vec2(0.f, kRisePoints), kStepSeconds);
    }
}

GameScene* GameOverDialog::getGameScene() const { return dynamic_cast<GameScene*>(getParent()); }

void GameOverDialog::doAction(tw::Ref* sender) {
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button || !menu_) return;
    menu_->setEnabled(false);
    Dialog::doAction(sender);

    // Going home or replaying may release the dialog while this method is still running, and menu_
    // is read after the goHome call; this reference keeps both valid until the return.
    tw::RefPtr<GameOverDialog> keepAlive(this);
    GameScene* scene = getGameScene();
    switch (button->getTag()) {
        case kHomeTag:
            // When the home screen cannot be reached the dialog stays, so its buttons must work
            // again.
            if (!EndDialogHelper::goHome(scene, kTag)) menu_->setEnabled(true);
            break;
        case kReplayTag:
            EndDialogHelper::replay(scene, this);
            break;
        default:
            menu_->setEnabled(true);
            break;
    }
}

tw::Node* GameOverDialog::preferredFocus() const { return menu_ ? menu_->getChildByTag(kReplayTag) : nullptr; }

}  // namespace tarnwick
