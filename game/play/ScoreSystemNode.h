#pragma once

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "game/play/MapTile.h"
#include "game/play/MapTileSprite.h"

namespace tarnwick {

// The score of the level being played, made of bonuses only:
// - hit bonus: the first find opens a 5 s window; every find in it counts; when it closes
//   (its timer or a miss) it pays 500 + 250 for each find after the first;
// - skill bonus: every fifth find opens a 5 s window that lights one entry of the tray's
//   current page; finding that object inside the window pays 1500;
// - time bonus: 75 for each second above 20 left when the level ends.
// A miss closes both windows (paying the hit window) and restarts the count of five.
// The node must be a child of the GameUILayer, which it asks for the entry to light.
class ScoreSystemNode : public tw::Node {
public:
    static constexpr float kBonusWindowSeconds = 5.0f;
    static constexpr int kFirstHitBonus = 500;
    static constexpr int kExtraHitBonus = 250;
    static constexpr int kFindsPerSkillWindow = 5;
    static constexpr int kSkillBonus = 1500;
    static constexpr int kFreeSeconds = 20;
    static constexpr int kScorePerSecond = 75;

    // Starts from the resume record's score when a saved game is being resumed.
    static ScoreSystemNode* create();
    bool init() override;
    ~ScoreSystemNode() override;

    // The tray calls both, in this order, for every find it counts.
    void enableHitBonus();
    void enableSkillBonus();
    // The scene picture calls it for every find, before the tray counts it; `won` when the
    // found object is the lit one.
    void updateSkillBonus(bool won);
    // A miss, or the end of the level: pays and closes both windows.
    void interruptByError();
    // The time bonus for `secondsLeft`; once, when the level ends.
    void timeSatisticsScore(int secondsLeft);

    // Closing the windows (also the timers' callbacks).
    void disenableHitBonus();
    void disenableSkillBonus();
    // Pays a hit window of `hits` finds (nothing for none).
    void boundsSatisticsScore(int hits);
    void skillBonus();

    virtual int getGameScore() const { return gameScore_; }
    virtual void setGameScore(int score) { gameScore_ = score; }
    // The entry lit in the word mode. The tray owns the entry; the node keeps it alive only
    // so that asking whether it still has a parent stays safe after the tray dropped it.
    virtual MapTile* getTargetMapTile() const;
    virtual void setTargetMapTile(MapTile* tile);
    // The frame entry lit in the picture and silhouette modes (kept alive the same way).
    virtual MapTileSprite* getTargetMapTileSprite() const;
    virtual void setTargetMapTileSprite(MapTileSprite* sprite);

    int getHitCount() const { return hitCount_; }
    bool isHitWindowOpen() const { return hitWindowOpen_; }
    int getSkillCount() const { return skillCount_; }
    bool isSkillWindowOpen() const { return skillWindowOpen_; }

    const char* getTypeName() const override { return "ScoreSystemNode"; }

protected:
    ScoreSystemNode() = default;

private:
    int hitCount_ = 0;
    bool hitWindowOpen_ = false;
    int skillCount_ = 0;
    bool skillWindowOpen_ = false;
    int gameScore_ = 0;
    tw::RefPtr<MapTile> targetMapTile_;
    tw::RefPtr<MapTileSprite> targetMapTileSprite_;
};

}  // namespace tarnwick
