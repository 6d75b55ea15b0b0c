// The player's options for the eyes and motion, honoured in a level: reduced motion leaves out
// the bursts, the growing and the slides; larger text sets the tray's words larger, also when
// turned on in the middle of a level.

#include <gtest/gtest.h>

#include <string>

#include "engine/nodes/ParticleEmitter.h"
#include "tests/support/PlayTestSupport.h"
#include "tests/support/TestFrames.h"

using tarnwick::DataManager;
using tw::testing::PlayWorld;

namespace {

int particlesOn(PlayWorld& w) {
    int count = 0;
    for (tw::Node* child : w.picture()->getBackground()->getChildren())
        count += dynamic_cast<tw::ParticleEmitter*>(child) != nullptr;
    return count;
}

tw::Node* hintMarkOn(PlayWorld& w) {
    for (tw::Node* child : w.picture()->getBackground()->getChildren())
        if (auto* sprite = dynamic_cast<tw::Sprite*>(child);
            sprite && sprite->getSpriteFrameName() == tarnwick::GameMapLayer::kHintMarkFrame)
            return child;
    return nullptr;
}

}  // namespace

TEST(PlayOptions, ReducedMotionPlaysNoBurstsAndNothingGrowsOrSlides) {
    for (bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "motion as designed");
        PlayWorld w(tarnwick::GAME_MODE_PICTURE);
        tw::testing::addTestFrame(tarnwick::GameMapLayer::kHintMarkFrame, 40, 40);
        w.data().setPlayOption(DataManager::kKeyReducedMotion, reduced);
        ASSERT_NE(w.start(), nullptr);

        const std::string found = w.tray()->getTargetIDs().front();
        tw::RefPtr<tarnwick::MapTileSprite> object(w.target(found));
        tarnwick::MapTileSprite* second = w.tray()->getPictureEntries()[1];
        const float secondX = second->getPositionX();
        const float objectScale = object->getScale();
        w.tapTarget(found);
        EXPECT_EQ(particlesOn(w), reduced ? 0 : 1) << "the find's burst";
        w.harness.advance(0.25f);
        EXPECT_EQ(object->getScale() > objectScale, !reduced) << "the found object grows only with motion";
        EXPECT_LT(object->getOpacity(), 255);
        w.harness.advance(0.3f);  // the entry's fade has ended: the others move up a slot over 0.2 s
        if (reduced) {
            EXPECT_FLOAT_EQ(second->getPositionX(), secondX - tarnwick::GameUILayer::kPictureSlotWidth)
                << "in its new slot at once";
        } else {
            EXPECT_GT(second->getPositionX(), secondX - tarnwick::GameUILayer::kPictureSlotWidth) << "on its way";
        }

        const size_t before = particlesOn(w);
        w.picture()->excuteHint(w.tray()->getTargetIDs()[3]);
        EXPECT_EQ(particlesOn(w), before + (reduced ? 0 : 1)) << "the hint's burst";
        tw::Node* mark = hintMarkOn(w);
        EXPECT_EQ(mark != nullptr, reduced) << "the still ring that marks the hinted object";
        if (mark) {
            tw::RefPtr<tw::Node> keep(mark);
            w.harness.advance(1.85f);
            EXPECT_EQ(mark->getParent(), nullptr) << "the ring fades away";
        }
    }
}

TEST(PlayOptions, LargerTextSetsTheWordsLargerAlsoWhenTurnedOnInTheMiddleOfALevel) {
    PlayWorld w(tarnwick::GAME_MODE_WORD);
    ASSERT_NE(w.start(), nullptr);
    auto sizes = [&w] {
        std::vector<int> out;
        for (tarnwick::MapTile* tile : w.tray()->getWordEntries())
            out.push_back(tile->getLabel()->getTextFit().pixelSize);
        return out;
    };
    const std::vector<int> designed = sizes();
    ASSERT_FALSE(designed.empty());
    for (int size : designed) EXPECT_LE(size, tarnwick::MapTile::kFontSize);

    w.data().setPlayOption(DataManager::kKeyLargeText, true);
    const std::vector<int> larger = sizes();
    ASSERT_EQ(larger.size(), designed.size());
    int grown = 0;
    for (size_t i = 0; i < larger.size(); ++i) {
        EXPECT_GE(larger[i], designed[i]) << w.tray()->getWordEntries()[i]->getDisPlayName();
        grown += larger[i] > designed[i];
    }
    EXPECT_GT(grown, 0);
    // Still one texture for the strip, and the words still found as ever.
    tw::Texture2D* shared = w.tray()->getWordEntries().front()->getLabel()->getTexture();
    for (tarnwick::MapTile* tile : w.tray()->getWordEntries()) EXPECT_EQ(tile->getLabel()->getTexture(), shared);
    const size_t left = w.trayIds().size();
    w.tapTarget(w.trayIds().front());
    EXPECT_EQ(w.trayIds().size(), left - 1);
}
