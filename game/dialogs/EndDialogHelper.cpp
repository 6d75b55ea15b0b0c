#include "game/dialogs/EndDialogHelper.h"

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "game/data/DataManager.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/scenes/HomeScene.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {
constexpr float kBoxDropPoints = 120.f;
constexpr float kBoxEntranceSeconds = 0.4f;
constexpr float kContentsDelaySeconds = 0.3f;
}  // namespace

void EndDialogHelper::forgetResumableGame() {
    DataManager* data = DataManager::getInstance();
    data->shareSaveGameData()->isHaveSavedGame = false;
    // Only the flag is stored here; the resume record is emptied in memory, and its stored copy
    // waits for a later save.
    data->excuteSaveGameData(DataManager::kKeyHaveSavedGame, false);
    data->clearResumeGameInfo();
}

bool EndDialogHelper::checkPictures(const char* logTag, const char* sheet, std::span<const char* const> frames) {
    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    if (!frames.empty() && !cache.getSpriteFrameByName(frames.front())) ResourceHelper::addInterfaceSheet(sheet);
    for (const char* frame : frames) {
        if (!cache.getSpriteFrameByName(frame)) {
            tw::logMessage(tw::LogLevel::Error, logTag, "the frame %s is in no loaded sheet (%s)", frame, sheet);
            return false;
        }
    }
    return true;
}

void EndDialogHelper::placeOnBox(tw::Node* node, tw::Node* box, const tw::Vec2& designPoint) {
    // The node briefly holds a screen position, which the next line reads back as a world point
    // and converts. The box must therefore already be placed, or the result is off by the distance
    // it moves later.
    ScreenAdapterHelper::setPosition(node, designPoint);
    node->setPosition(box->convertToNodeSpace(node->getPosition()));
}

void EndDialogHelper::playEntrance(tw::Node* dialog, tw::Node* box, std::function<void()> contents) {
    // The box's present position is the end of the drop: a box at y 300 starts from y 420.
    const tw::Vec2 place = box->getPosition();
    AnimationHelper::playAnimationFadeIn(box, place + tw::Vec2(0.f, kBoxDropPoints), place, kBoxEntranceSeconds,
                                         nullptr, dialog);
    // The contents start 0.1 s before the 0.4 s drop ends.
    dialog->runAction(tw::Sequence::create(
        {tw::DelayTime::create(kContentsDelaySeconds), tw::CallFunc::create(std::move(contents))}));
}

bool EndDialogHelper::goHome(GameScene* scene, const char* logTag) {
    // Building the home scene before releasing the sheets leaves the running game intact if this
    // fails.
    tw::Scene* home = HomeScene::scene();
    if (!home) {
        tw::logMessage(tw::LogLevel::Error, logTag, "the home screen cannot be built");
        return false;
    }
    if (scene) scene->releasePlist();
    tw::Engine::instance()->replaceScene(home);
    return true;
}

void EndDialogHelper::replay(GameScene* scene, tw::Node* dialog) {
    DataManager* data = DataManager::getInstance();
    // The clock and the empty resume record are in place before resetGame() restarts the level.
    data->shareGameInfo()->time = DataManager::kLevelTime;
    data->clearResumeGameInfo();
    if (scene) scene->resetGame();
    // Removal comes last because it may drop the final reference to the dialog.
    dialog->removeFromParentAndCleanup(true);
}

}  // namespace tarnwick
