/*
 * Keeps a running score fed by two independent windows, each made of a flag, a counter and a named
 * one-shot timer. For every find updateSkillBonus settles an open skill window first, then
 * enableHitBonus and enableSkillBonus count the find. Hit points are added only when their window
 * closes, so interruptByError has to run before a final score is read.
 */
#include "game/play/ScoreSystemNode.h"

#include "game/data/DataManager.h"
#include "game/play/GameUILayer.h"

namespace tarnwick {

namespace {

constexpr const char* kHitTimer = "score_hit_bonus";
constexpr const char* kSkillTimer = "score_skill_bonus";

bool usesPictureEntries() {
    const _game_mode_ mode = DataManager::getInstance()->shareGameInfo()->mode;
    return mode == GAME_MODE_PICTURE || mode == GAME_MODE_SILHOUETTE;
}

}  // namespace

ScoreSystemNode* ScoreSystemNode::create() {
    return tw::autoreleaseAfterInit(new ScoreSystemNode(), &ScoreSystemNode::init);
}

ScoreSystemNode::~ScoreSystemNode() = default;

bool ScoreSystemNode::init() {
    if (!tw::Node::init()) return false;
    hitCount_ = 0;
    hitWindowOpen_ = false;
    skillCount_ = 0;
    skillWindowOpen_ = false;
    gameScore_ = 0;
    targetMapTile_ = nullptr;
    targetMapTileSprite_ = nullptr;
    DataManager* data = DataManager::getInstance();
    if (data->shareSaveGameData()->isHaveSavedGame) gameScore_ += data->shareResumeGameInfo()->score;
    return true;
}

MapTile* ScoreSystemNode::getTargetMapTile() const { return targetMapTile_.get(); }
void ScoreSystemNode::setTargetMapTile(MapTile* tile) { targetMapTile_ = tile; }
MapTileSprite* ScoreSystemNode::getTargetMapTileSprite() const { return targetMapTileSprite_.get(); }
void ScoreSystemNode::setTargetMapTileSprite(MapTileSprite* sprite) { targetMapTileSprite_ = sprite; }

void ScoreSystemNode::enableHitBonus() {
    ++hitCount_;
    // Later finds raise the count but do not restart the timer, so the window ends five seconds
    // after its first find.
    if (hitWindowOpen_) return;
    hitWindowOpen_ = true;
    scheduleOnce([this](float) { disenableHitBonus(); }, kBonusWindowSeconds, kHitTimer);
}

void ScoreSystemNode::disenableHitBonus() {
    hitWindowOpen_ = false;
    boundsSatisticsScore(hitCount_);
    hitCount_ = 0;
}

void ScoreSystemNode::boundsSatisticsScore(int hits) {
    // Three hits pay (3 - 1) * 250 + 500 = 1000.
    if (hits >= 1) gameScore_ += (hits - 1) * kExtraHitBonus + kFirstHitBonus;
}

void ScoreSystemNode::enableSkillBonus() {
    ++skillCount_;
    if (skillWindowOpen_ || skillCount_ < kFindsPerSkillWindow) return;
    skillWindowOpen_ = true;
    skillCount_ = 0;
    targetMapTile_ = nullptr;
    targetMapTileSprite_ = nullptr;
    // Without a tray, or with no entry to light, the window still opens and simply runs out.
    auto* tray = dynamic_cast<GameUILayer*>(getParent());
    if (usesPictureEntries()) {
        targetMapTileSprite_ = tray ? tray->getRandMapTileSprite() : nullptr;
        if (targetMapTileSprite_ && targetMapTileSprite_->getParent()) targetMapTileSprite_->iconHighDisplay();
    } else {
        targetMapTile_ = tray ? tray->getRandIconMapTile() : nullptr;
        if (targetMapTile_ && targetMapTile_->getParent()) targetMapTile_->iconHighDisplay();
    }
    scheduleOnce([this](float) { disenableSkillBonus(); }, kBonusWindowSeconds, kSkillTimer);
}

// Any find closes an open window, even one that missed the lit entry. After such a miss the count
// is 0 and enableSkillBonus makes it 1; after a win it goes from -1 to 0, so five more finds are
// needed.
void ScoreSystemNode::updateSkillBonus(bool won) {
    if (skillWindowOpen_) {
        unschedule(kSkillTimer);
        disenableSkillBonus();
    }
    if (won) {
        skillBonus();
        // The winning find itself must not count towards the next window.
        skillCount_ = -1;
    }
}

void ScoreSystemNode::skillBonus() { gameScore_ += kSkillBonus; }

void ScoreSystemNode::disenableSkillBonus() {
    if (usesPictureEntries()) {
        if (targetMapTileSprite_ && targetMapTileSprite_->getParent()) targetMapTileSprite_->normalIconDisplay();
    } else {
        if (targetMapTile_ && targetMapTile_->getParent()) targetMapTile_->normalIconDisplay();
    }
    targetMapTile_ = nullptr;
    targetMapTileSprite_ = nullptr;
    skillWindowOpen_ = false;
    skillCount_ = 0;
}

// The timers go first, because a leftover one would close a later window early. The closing calls
// run even with no window open, which is how a miss clears the count towards five.
void ScoreSystemNode::interruptByError() {
    if (hitWindowOpen_) unschedule(kHitTimer);
    if (skillWindowOpen_) unschedule(kSkillTimer);
    disenableHitBonus();
    disenableSkillBonus();
}

void ScoreSystemNode::timeSatisticsScore(int secondsLeft) {
    // With 50 seconds left this adds (50 - 20) * 75 = 2250.
    if (secondsLeft > kFreeSeconds) gameScore_ += (secondsLeft - kFreeSeconds) * kScorePerSecond;
}

}  // namespace tarnwick
