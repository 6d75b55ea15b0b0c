#include "automation/PlaySceneCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Engine.h"
#include "tests/support/LogCapture.h"
#include "tests/support/PlayTestSupport.h"

using tarnwick::PlaySceneCheck;
using tw::testing::PlayWorld;

namespace {

tw::Node* running() { return tw::Engine::instance()->getRunningScene(); }

std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
}

bool holds(const std::vector<std::string>& lines, const std::vector<std::string>& parts) {
    const std::string all = joined(lines);
    for (const std::string& part : parts)
        if (all.find(part) == std::string::npos) return false;
    return true;
}

}  // namespace

TEST(PlaySceneCheck, ASoundLevelInEveryModeAndAnotherScreenShowNoFault) {
    for (auto mode : {tarnwick::GAME_MODE_PICTURE, tarnwick::GAME_MODE_SILHOUETTE, tarnwick::GAME_MODE_WORD}) {
        PlayWorld w(mode);
        ASSERT_NE(w.start(), nullptr);
        EXPECT_EQ(joined(PlaySceneCheck::check(running())), "") << int(mode);
    }
    PlayWorld w;
    w.harness.run(tw::Scene::create());
    EXPECT_TRUE(PlaySceneCheck::check(running()).empty());
    EXPECT_TRUE(PlaySceneCheck::check(nullptr).empty());
}

// The other fixture level's sheets hold frames of the same names: an object or a tray picture
// shown with one of them is named, with both files.
TEST(PlaySceneCheck, NamesAnObjectOrATrayPictureDrawnFromAnotherLevelsSheet) {
    for (bool tray : {false, true}) {
        SCOPED_TRACE(tray ? "tray" : "picture");
        PlayWorld w(tarnwick::GAME_MODE_PICTURE);
        ASSERT_NE(w.start(), nullptr);
        tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
        const std::string sheet = tray ? "play02/02_picture.plist" : "play02/02_word.plist";
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet));
        tarnwick::MapTileSprite* shown = tray ? w.tray()->getPictureEntries().front() : w.target("obj01");
        ASSERT_NE(shown, nullptr);
        const std::string id = shown->getName();
        shown->setSpriteFrame(cache.getSheetFrame(sheet, id + (tray ? "_p.png" : "_w.png")));
        const std::vector<std::string> faults = PlaySceneCheck::check(running());
        ASSERT_EQ(faults.size(), 1u) << joined(faults);
        EXPECT_TRUE(holds(faults, {"level 01", tray ? "tray picture" : "object", "\"" + id + "\"",
                                   tray ? "play02/02_picture.pvr.ccz" : "play02/02_word.pvr.ccz",
                                   tray ? "play01/01_picture.pvr.ccz" : "play01/01_word.pvr.ccz"}))
            << faults.front();
    }
}

// A word sheet that lacks an object's picture: the play scene cannot be built and says so, and
// the check names the level, the picture and the sheet while the scene is still up.
TEST(PlaySceneCheck, NamesALevelThatOpenedWithoutItsPlayScene) {
    tw::testing::LogCapture log;
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile("play01/01_word.plist"));
    cache.removeSpriteFrameByName("obj03_w.png");
    ASSERT_NE(w.start(false), nullptr);
    const std::vector<std::string> faults = PlaySceneCheck::check(running());
    ASSERT_EQ(faults.size(), 1u) << joined(faults);
    EXPECT_TRUE(holds(faults, {"level 01 opened without its play scene", "obj03_w.png", "play01/01_word.plist"}))
        << faults.front();
}
