// Which levels' files the running screen may open: what a host that fetches levels on demand
// must have before a tap goes through, and what it should fetch meanwhile.
#include "game/app/LevelDemand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/ChooseModeScene.h"
#include "game/scenes/HomeScene.h"
#include "tests/support/PlayTestSupport.h"
#include "tests/support/ScenesFixture.h"

using tarnwick::LevelDemand;
using Folders = std::vector<std::string>;

namespace {

class LevelDemandOnMenus : public tw::testing::ScenesTest {
protected:
    void SetUp() override {
        if (data().getLevelInfos().size() < 8) GTEST_SKIP() << "the generated asset pack is not built";
        for (auto& entry : data().getLevelInfos()) entry.second.enabled = false;
        for (size_t i = 0; i < 3; ++i) level(i).enabled = true;
    }
    std::string folder(size_t index) { return level(index).folderid; }
    void choose(size_t index) { data().shareGameInfo()->currentLevel = &level(index); }
};

}  // namespace

TEST_F(LevelDemandOnMenus, EachMenuNeedsWhatItsButtonsOpenAndWantsTheOpenLevels) {
    // A new game: home opens only the chooser, which opens only the mode screen.
    data().shareSaveGameData()->isHaveSavedGame = false;
    run<tarnwick::HomeScene>(tarnwick::HomeScene::scene());
    LevelDemand demand = LevelDemand::ofRunningGame();
    EXPECT_EQ(demand.needed, Folders{});
    EXPECT_EQ(demand.wanted, (Folders{folder(0), folder(1), folder(2), folder(3)}))
        << "the open levels in order, then the one the next win opens";

    run<tarnwick::ChooseMapScene>(tarnwick::ChooseMapScene::scene());
    EXPECT_EQ(LevelDemand::ofRunningGame().needed, Folders{});

    // The mode screen opens its level; the one after it comes next.
    choose(1);
    run<tarnwick::ChooseModeScene>(tarnwick::ChooseModeScene::scene());
    demand = LevelDemand::ofRunningGame();
    EXPECT_EQ(demand.needed, Folders{folder(1)});
    EXPECT_EQ(demand.wanted, (Folders{folder(1), folder(2), folder(0), folder(3)}));

    // A game left in the middle: home's resume button opens its level, open or not.
    choose(6);
    data().shareSaveGameData()->isHaveSavedGame = true;
    run<tarnwick::HomeScene>(tarnwick::HomeScene::scene());
    demand = LevelDemand::ofRunningGame();
    EXPECT_EQ(demand.needed, Folders{folder(6)});
    EXPECT_EQ(demand.wanted, (Folders{folder(6), folder(7), folder(0), folder(1), folder(2), folder(3)}));
}

TEST(LevelDemandInPlay, AFinishedLevelNeedsTheNextOne) {
    tw::testing::PlayWorld world;
    world.start();
    EXPECT_EQ(LevelDemand::ofRunningGame().needed, Folders{});
    EXPECT_EQ(LevelDemand::ofRunningGame().wanted.at(1), "play02") << "the next level is fetched while this one plays";

    for (const std::string& id : world.targetIds()) {
        world.tapTarget(id);
        world.harness.advance(0.6f);
    }
    world.harness.advance(1.f);
    ASSERT_TRUE(world.tray()->isEveryTargetFound());
    EXPECT_EQ(LevelDemand::ofRunningGame().needed, Folders{"play02"});
}
