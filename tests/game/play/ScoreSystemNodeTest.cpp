#include <gtest/gtest.h>

#include "tests/support/PlayTestSupport.h"

using tarnwick::ScoreSystemNode;
using tw::testing::PlayWorld;

namespace {

// One step of a scoring script: a find (counted by the tray), a miss, or waiting.
enum class Op { Find, Miss, Wait };
struct Step {
    Op op;
    float seconds = 0.f;
};
struct ScoreCase {
    const char* name;
    std::vector<Step> steps;
    int expected;
};

// A node under a plain scene, driven as the tray and the picture drive it; `skillOpen` tells
// whether a skill window is open at the end.
int play(const std::vector<Step>& steps, bool* skillOpen = nullptr) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    tw::Scene* scene = tw::Scene::create();
    ScoreSystemNode* score = ScoreSystemNode::create();
    scene->addChild(score);
    w.harness.run(scene);
    for (const Step& s : steps) {
        if (s.op == Op::Find) {
            score->updateSkillBonus(false);
            score->enableHitBonus();
            score->enableSkillBonus();
        } else if (s.op == Op::Miss) {
            score->interruptByError();
        } else {
            w.harness.advance(s.seconds);
        }
    }
    if (skillOpen) *skillOpen = score->isSkillWindowOpen();
    return score->getGameScore();
}

}  // namespace

TEST(ScoreSystemNode, HitBonusWindowsPayByTheirFinds) {
    const Step find{Op::Find}, miss{Op::Miss};
    const ScoreCase cases[] = {
        {"one find, then 5 s", {find, {Op::Wait, 5.1f}}, 500},
        {"one find, window still open", {find, {Op::Wait, 4.9f}}, 0},
        {"three finds within 5 s", {find, {Op::Wait, 1.f}, find, {Op::Wait, 1.f}, find, {Op::Wait, 3.2f}}, 1000},
        {"the window is not extended",
         {find, {Op::Wait, 4.f}, find, {Op::Wait, 1.1f}, find, {Op::Wait, 5.1f}},
         750 + 500},
        {"two finds then a miss", {find, find, miss}, 750},
        {"a miss with no window", {miss}, 0},
        {"a miss pays once", {find, miss, {Op::Wait, 6.f}}, 500},
    };
    for (const ScoreCase& c : cases) EXPECT_EQ(play(c.steps), c.expected) << c.name;
}

TEST(ScoreSystemNode, BoundsAndTimeBonusTables) {
    PlayWorld w;
    ScoreSystemNode* score = ScoreSystemNode::create();
    const std::pair<int, int> hits[] = {{-1, 0}, {0, 0}, {1, 500}, {2, 750}, {3, 1000}, {16, 4250}};
    for (auto [n, points] : hits) {
        score->setGameScore(0);
        score->boundsSatisticsScore(n);
        EXPECT_EQ(score->getGameScore(), points) << n << " hits";
    }
    const std::pair<int, int> seconds[] = {{120, 7500}, {40, 1500}, {21, 75}, {20, 0}, {0, 0}, {-3, 0}};
    for (auto [t, points] : seconds) {
        score->setGameScore(0);
        score->timeSatisticsScore(t);
        EXPECT_EQ(score->getGameScore(), points) << t << " s left";
    }
}

TEST(ScoreSystemNode, AResumedGameContinuesFromItsSavedScore) {
    PlayWorld w;
    w.data().shareResumeGameInfo()->score = 3000;
    w.data().shareSaveGameData()->isHaveSavedGame = false;
    EXPECT_EQ(ScoreSystemNode::create()->getGameScore(), 0);
    w.data().shareSaveGameData()->isHaveSavedGame = true;
    EXPECT_EQ(ScoreSystemNode::create()->getGameScore(), 3000);
}

// The skill window across finds, wins and misses, in a real game of the picture mode: the
// fifth find lights a frame of the current page; winning pays 1500 and the next window needs
// five more finds, losing four more; a miss restarts the count.
TEST(ScoreSystemNode, SkillWindowsOpenOnEveryFifthFindAndPayForTheLitObject) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    auto findNext = [&w](const std::string& avoid = "") {
        for (const std::string& id : w.targetIds())
            if (id != avoid) {
                w.tapTarget(id);
                return id;
            }
        return std::string();
    };
    auto lit = [&w]() -> tarnwick::MapTileSprite* { return w.score()->getTargetMapTileSprite(); };

    for (int i = 0; i < 4; ++i) findNext();
    EXPECT_FALSE(w.score()->isSkillWindowOpen());
    findNext();
    ASSERT_TRUE(w.score()->isSkillWindowOpen());
    ASSERT_NE(lit(), nullptr);
    EXPECT_EQ(lit()->getSpriteFrameName(), "ui04_frame_h.png");
    const auto& frames = w.tray()->getFrameEntries();
    const auto at = std::find(frames.begin(), frames.end(), lit()) - frames.begin();
    EXPECT_LT(at, 5) << "an entry of the current page";

    // Win it.
    tarnwick::MapTileSprite* frame = lit();
    const int before = w.score()->getGameScore();
    w.tapTarget(frame->getName());
    EXPECT_EQ(w.score()->getGameScore(), before + 1500);
    EXPECT_EQ(frame->getSpriteFrameName(), "ui04_frame.png") << "the light went out";
    EXPECT_EQ(w.audio().effectCount("sounds/skill_bonus.mp3"), 1);
    for (int i = 0; i < 4; ++i) findNext();
    EXPECT_FALSE(w.score()->isSkillWindowOpen()) << "the winning find does not count";
    findNext();
    ASSERT_TRUE(w.score()->isSkillWindowOpen()) << "the fifth find after the win";

    // Lose it: another object ends the window and counts as the first of the next four.
    const std::string litId = lit()->getName();
    findNext(litId);
    EXPECT_FALSE(w.score()->isSkillWindowOpen());
    EXPECT_EQ(w.audio().effectCount("sounds/skill_bonus.mp3"), 1) << "no second skill bonus";
    for (int i = 0; i < 3; ++i) findNext(litId);
    EXPECT_EQ(w.score()->getSkillCount(), 4);
    // A miss now restarts the count of five.
    w.harness.tap(tw::Vec2(512, 740 - 300));
    EXPECT_EQ(w.score()->getSkillCount(), 0);
}

// Which find opens the next skill window after a miss or after a window that ran out.
TEST(ScoreSystemNode, SkillWindowsCountFiveFindsAfterAMissOrAnExpiredWindow) {
    const Step find{Op::Find}, miss{Op::Miss}, expire{Op::Wait, 5.1f};
    struct SkillCase {
        const char* name;
        std::vector<Step> steps;
        bool open;
    };
    const SkillCase cases[] = {
        {"four finds", {find, find, find, find}, false},
        {"the fifth find", {find, find, find, find, find}, true},
        {"four finds, a miss, four more", {find, find, find, find, miss, find, find, find, find}, false},
        {"four finds, a miss, five more", {find, find, find, find, miss, find, find, find, find, find}, true},
        {"a window ran out, then four finds", {find, find, find, find, find, expire, find, find, find, find}, false},
        {"a window ran out, then five finds",
         {find, find, find, find, find, expire, find, find, find, find, find},
         true},
    };
    for (const SkillCase& c : cases) {
        bool open = false;
        play(c.steps, &open);
        EXPECT_EQ(open, c.open) << c.name;
    }
}
