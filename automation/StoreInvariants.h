#pragma once

#include <string>
#include <vector>

#include "game/data/DataManager.h"
#include "game/play/GameUILayer.h"
#include "game/play/ScoreSystemNode.h"

namespace tarnwick {

// The rules the saved game must keep whatever the player did: checked by the monkey at the
// end of its run, on the store as the game left it.
//   - the hint stock is 0..5 (the first start gives 5, hints only ever use them up);
//   - the first level of the catalogue is playable;
//   - any other level is playable only when the level before it is finished in some mode;
//   - a level finished in some mode is playable;
//   - the resume record holds 0..16 names;
//   - best scores (timed and relaxed) and the resumed score are 0..kHighestScore.
class StoreInvariants {
public:
    static constexpr int kMostHints = 5;
    static constexpr int kMostResumeNames = GameUILayer::kMaxTargets;
    // Above what any level can give: every target found with both bonuses, and the whole clock.
    static constexpr int kHighestScore =
        GameUILayer::kMaxTargets * (ScoreSystemNode::kFirstHitBonus + ScoreSystemNode::kSkillBonus) +
        DataManager::kLevelTime * ScoreSystemNode::kScorePerSecond;

    // `levelIds`: the catalogue's level ids in play order. Reads the open store; returns one
    // line per broken rule, naming the rule, the key and the value; empty when all hold.
    static std::vector<std::string> check(const std::vector<std::string>& levelIds);
};

}  // namespace tarnwick
