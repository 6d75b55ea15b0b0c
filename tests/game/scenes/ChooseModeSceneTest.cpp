#include <gtest/gtest.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Sprite.h"
#include "game/data/LevelFiles.h"
#include "game/scenes/ChooseModeScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "tests/support/ScenesFixture.h"

using tarnwick::ChooseModeScene;
using tarnwick::GAME_MODE_NONE;
using tarnwick::GAME_MODE_PICTURE;
using tarnwick::GAME_MODE_SILHOUETTE;
using tarnwick::GAME_MODE_WORD;
using tw::Vec2;

namespace {

class ModeTest : public tw::testing::ScenesTest {
protected:
    ChooseModeScene* open() {
        // The chooser (or the home screen before it) has loaded the back button's sheet.
        tw::SpriteFrameCache::instance().addSpriteFramesWithFile("choose-map.plist");
        // Set before the scene runs, since a mode button leads straight into the game with
        // whatever level is stored here.
        data().shareGameInfo()->currentLevel = &level(0);
        mode = run<ChooseModeScene>(ChooseModeScene::scene());
        return mode;
    }
    // The mode values serve as button tags, so button(GAME_MODE_WORD) finds the button of that
    // mode.
    tw::Node* button(int tag) { return mode->getMenu()->getChildByTag(tag); }

    ChooseModeScene* mode = nullptr;
};

TEST_F(ModeTest, EachModeButtonStoresItsModeAndStartsTheLevel) {
    for (auto chosen : {GAME_MODE_PICTURE, GAME_MODE_SILHOUETTE, GAME_MODE_WORD}) {
        SCOPED_TRACE(chosen);
        // Cleared on each round so that a mode left by the previous one cannot satisfy the check.
        data().shareGameInfo()->mode = GAME_MODE_NONE;
        ASSERT_NE(open(), nullptr);
        // Lets the entrance finish; the next test presses while it is still running.
        harness.advance(1.f);
        press(button(chosen));
        harness.step();
        EXPECT_EQ(data().shareGameInfo()->mode, chosen);
        EXPECT_EQ(data().shareGameInfo()->currentLevel, &level(0));
        EXPECT_EQ(runningType(), "GameScene");
    }
}

// The level's pictures are decoded ahead: the background, the word sheet and (on a first play)
// the tutorial's first page when the screen opens, the mode's own sheet when its button goes
// down; the play scene built after the bounce takes them all.
TEST_F(ModeTest, TheLevelsPicturesAreDecodedAheadAndThePlaySceneTakesThem) {
    tw::TextureCache& cache = tw::TextureCache::instance();
    cache.removeAllTextures();
    ASSERT_FALSE(data().shareSaveGameData()->isAlradyShowTutorial);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(cache.getPrefetchCount(), 3u);
    harness.advance(1.f);
    EXPECT_EQ(cache.getPrefetchCount(), 3u) << "kept while the screen that asked runs";
    const tw::Vec2 picture = centreOf(button(GAME_MODE_PICTURE));
    harness.touchDown(0, picture);
    harness.step();
    EXPECT_EQ(cache.getPrefetchCount(), 4u);
    harness.touchUp(0, picture);
    harness.advance(0.3f);
    ASSERT_EQ(runningType(), "GameScene");
    EXPECT_EQ(cache.getPrefetchCount(), 0u);
    EXPECT_NE(cache.getTextureForKey(tarnwick::LevelFiles::texture(level(0), "picture")), nullptr);
    EXPECT_NE(cache.getTextureForKey(tarnwick::GuidLayer::tutorialFiles().front()), nullptr);
}

TEST_F(ModeTest, AModePressedDuringTheEntranceStillStartsTheLevel) {
    ASSERT_NE(open(), nullptr);
    harness.advance(0.1f);
    tw::Node* word = button(GAME_MODE_WORD);
    ASSERT_TRUE(word->isVisible());
    // Proves that the press comes mid-entrance: the button is visible but not yet opaque.
    ASSERT_LT(word->getOpacity(), 255);
    press(word);
    harness.step();
    EXPECT_EQ(data().shareGameInfo()->mode, GAME_MODE_WORD);
    EXPECT_EQ(runningType(), "GameScene");
}

TEST_F(ModeTest, BackReturnsToTheChooserLeavingTheCurrentGameAsItWas) {
    // Set before opening, so the test covers both entering the scene and leaving it: neither may
    // reset the mode.
    data().shareGameInfo()->mode = GAME_MODE_SILHOUETTE;
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    press(button(ChooseModeScene::kBackTag));
    harness.step();
    EXPECT_EQ(runningType(), "ChooseMapScene");
    EXPECT_EQ(data().shareGameInfo()->mode, GAME_MODE_SILHOUETTE);
    EXPECT_EQ(data().shareGameInfo()->currentLevel, &level(0));
    EXPECT_EQ(harness.audio().effectCount("sounds/tap_button.mp3"), 1);
}

TEST_F(ModeTest, ButtonsDropInThenTheTitleThenTheBackButtonEveryTimeTheSceneIsEntered) {
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        ASSERT_NE(open(), nullptr);
        // Fetched anew on each visit, as the list belongs to the scene that open() has just made.
        const auto& nodes = mode->getAnimationNodes();
        ASSERT_EQ(nodes.size(), 5u);
        auto shown = [&nodes]() {
            std::vector<bool> v;
            for (tw::Node* n : nodes) v.push_back(n->isVisible());
            return v;
        };
        // The first three entries are the mode buttons, then the title, then the back button. The
        // readings are taken on entry, after 0.25 s and after 0.55 s, and one more node has
        // appeared each time.
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
        harness.advance(0.25f);
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, false}));
        harness.advance(0.3f);
        EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, true, true}));
        harness.advance(0.3f);
        // Settled: every node at its place, fully opaque.
        for (tw::Node* n : nodes) EXPECT_EQ(n->getOpacity(), 255);
        EXPECT_EQ(nodes[ChooseModeScene::kPictureSlot]->getPosition(),
                  tarnwick::ScreenAdapterHelper::getTargetPoint(mode->getBtnPosition(GAME_MODE_PICTURE)));
        // Going back and choosing the level again rebuilds the screen.
        press(button(ChooseModeScene::kBackTag));
        harness.step();
    }
}

TEST_F(ModeTest, EachButtonCarriesItsPictureWhereTheLayoutPutsIt) {
    ASSERT_NE(open(), nullptr);
    harness.advance(1.f);
    for (auto m : {GAME_MODE_PICTURE, GAME_MODE_SILHOUETTE, GAME_MODE_WORD}) {
        tw::Node* b = button(m);
        tw::Node* picture = nullptr;
        for (tw::Node* child : b->getChildren()) {
            auto* sprite = dynamic_cast<tw::Sprite*>(child);
            // The picture is recognised by its frame name, so other children of the button do not
            // matter.
            if (sprite && sprite->getSpriteFrameName() == ChooseModeScene::getImageNameWithMode(m)) picture = child;
        }
        ASSERT_NE(picture, nullptr) << m;
        // The picture's position is relative to its button while the layout gives a design point,
        // so both are brought to world coordinates before they are compared.
        EXPECT_TRUE(b->convertToWorldSpace(picture->getPosition())
                        .fuzzyEquals(tarnwick::ScreenAdapterHelper::getTargetPoint(mode->getImagePosition(m)), 0.01f));
    }
    EXPECT_EQ(ChooseModeScene::getImageNameWithMode(GAME_MODE_NONE), "");
    // A value outside the three modes gives the zero point rather than the place of some button.
    EXPECT_EQ(mode->getBtnPosition(static_cast<tarnwick::_game_mode_>(7)), Vec2());
}

}  // namespace
