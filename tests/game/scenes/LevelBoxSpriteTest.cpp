/*
 * Builds level boxes on a shifted page and checks how they show progress, when they appear and
 * which touches they report. The fixture constructor loads the frames, runs the scene and fills
 * one shared level record. Tests then change that record and call makeBox, which wires a box to
 * the recorder, the star batch and the page before displaying it. From there a test advances the
 * harness clock to get past the entrance delay, or passes world points straight to touchEvent.
 * Stars are children of the batch rather than of the box, so position checks go through world
 * space.
 */
#include <gtest/gtest.h>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/scenes/LevelBoxSprite.h"
#include "tests/support/ScenesFixture.h"

using tarnwick::_levelInfo_;
using tarnwick::LevelBoxSprite;
using tarnwick::LevelBoxSpriteDelegate;
using tw::Vec2;

namespace {

// Stands in for the screen that owns the boxes. It keeps raw pointers in order of arrival, and the
// tests read how many there are, so a tap reported twice would show up as well as a missing one.
struct TapRecorder : LevelBoxSpriteDelegate {
    std::vector<LevelBoxSprite*> taps;
    void reponseTouchEvent(LevelBoxSprite* box) override { taps.push_back(box); }
};

// One box on a page-like parent that is itself shifted, so that every conversion between the
// box, its parent and the world shows.
class LevelBoxTest : public tw::testing::ScenesTest {
protected:
    LevelBoxTest() {
        // The frames have to be in the cache before makeBox looks them up by name, because a box
        // made from null frames is refused.
        tw::SpriteFrameCache::instance().addSpriteFramesWithFile("choose-map.plist");
        scene = tw::Scene::create();
        page = tw::Layer::create();
        scene->addChild(page);
        page->setPosition(100.f, -20.f);
        batch = tw::SpriteBatch::create("choose-map.pvr.ccz", 29);
        harness.run(scene);
        level.folderid = "level01";
        level.thumbnail = "thumb.png";
        level.resid = "01";
    }

    // Returns null when the factory refuses the box, before anything is wired, so callers assert
    // on the result first. Otherwise the delegate, batch, parent, index and position are all in
    // place before display() runs. The level record is handed over by address, so its fields must
    // be set before the call.
    LevelBoxSprite* makeBox(int index = 0, Vec2 place = {400.f, 300.f}) {
        auto& frames = tw::SpriteFrameCache::instance();
        LevelBoxSprite* box = LevelBoxSprite::createWithSpriteFrame(
            frames.getSpriteFrameByName("ui03_frame.png"), &level, frames.getSpriteFrameByName("ui03_star.png"),
            frames.getSpriteFrameByName("ui03_star_u.png"));
        if (!box) return nullptr;
        box->setDelegate(&recorder);
        box->setSpriteBatchNode(batch.get());
        page->addChild(box);
        box->setIndex(index);
        box->setPosition(place);
        box->display();
        // The batch joins the page with the first box and stays there; a test that makes several
        // boxes would otherwise add the same node twice.
        if (!batch->getParent()) page->addChild(batch.get());
        return box;
    }

    tw::Scene* scene = nullptr;
    tw::Layer* page = nullptr;
    // Holds a reference of its own, because the batch has no parent until the first makeBox call.
    tw::RefPtr<tw::SpriteBatch> batch;
    _levelInfo_ level;
    TapRecorder recorder;
};

TEST_F(LevelBoxTest, StarsCountFinishedModesAndTheVeilHidesLockedLevels) {
    struct Case {
        bool enabled;
        bool picture, silhouette, word;
        bool veil;
        bool shown[3];
        // Checked for hidden stars too: the locked case expects two lit frames although no star is
        // visible.
        bool lit[3];
    };
    const Case cases[] = {
        {true, false, false, false, false, {true, true, true}, {false, false, false}},
        // Which two modes were finished does not matter, only how many.
        {true, false, true, true, false, {true, true, true}, {true, true, false}},
        {true, true, false, true, false, {true, true, true}, {true, true, false}},
        {true, true, true, true, false, {true, true, true}, {true, true, true}},
        // Locked: veil, no stars, whatever was finished.
        {false, true, true, false, true, {false, false, false}, {true, true, false}},
    };
    for (const Case& c : cases) {
        level.enabled = c.enabled;
        level.pictureFinished = c.picture;
        level.silhouetteFinished = c.silhouette;
        level.wordFinished = c.word;
        // The stars follow this count and not the three flags, so it must be refreshed after the
        // flags change and before the box is made. Silhouette and word finished give 2, which
        // lights stars 0 and 1.
        level.recountFinishedModes();
        LevelBoxSprite* box = makeBox();
        ASSERT_NE(box, nullptr);
        ASSERT_NE(box->getVeil(), nullptr);
        EXPECT_EQ(box->getVeil()->isVisible(), c.veil);
        EXPECT_EQ(box->getVeil()->getOpacity(), 180);
        EXPECT_EQ(box->getVeil()->getContentSize(), box->getThumbnail()->getContentSize());
        // Index 0 waits 0.2 s, so at 0.6 s the box and any stars it shows have appeared.
        harness.advance(0.6f);
        EXPECT_TRUE(box->isVisible());
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(testing::Message() << "finished " << level.finishedModeCount << " star " << i);
            EXPECT_EQ(box->getStar(i)->isVisible(), c.shown[i]);
            EXPECT_EQ(box->getStar(i)->getSpriteFrame(), tw::SpriteFrameCache::instance().getSpriteFrameByName(
                                                             c.lit[i] ? "ui03_star.png" : "ui03_star_u.png"));
            EXPECT_EQ(box->getStar(i)->getParent(), batch.get());
        }
        // Clears this case's box off the page before the next case creates its own.
        box->removeFromParentAndCleanup(true);
    }
}

TEST_F(LevelBoxTest, StarsSitOnTheBoxWhereTheLayoutPutsThemAndTheThumbnailLiesUnderTheFrame) {
    level.enabled = true;
    LevelBoxSprite* box = makeBox();
    ASSERT_NE(box, nullptr);
    harness.advance(0.6f);
    const tarnwick::_LevelBoxPositionInfo_ where = box->getPositionInfo();
    const Vec2 local[3] = {where.star1Position, where.star2Position, where.star3Position};
    for (int i = 0; i < 3; ++i) {
        // The star's position is in batch space and the layout's is in box space, so both are
        // converted to world space before they are compared, with a small tolerance for rounding.
        const Vec2 world = batch->convertToWorldSpace(box->getStar(i)->getPosition());
        EXPECT_TRUE(world.fuzzyEquals(box->convertToWorldSpace(local[i]), 0.01f)) << "star " << i;
        // The bounding box is expressed in the parent's space, hence the conversion back into the
        // page.
        EXPECT_TRUE(box->getBoundingBox().containsPoint(page->convertToNodeSpace(world))) << "star " << i;
    }
    // Stars left to right, spaced as the layout spaces them.
    EXPECT_LT(where.star1Position.x, where.star2Position.x);
    EXPECT_LT(where.star2Position.x, where.star3Position.x);
    EXPECT_EQ(box->getThumbnail()->getLocalZOrder(), -1);
    EXPECT_EQ(box->getThumbnail()->getPosition(), where.thumbPosition);
}

TEST_F(LevelBoxTest, EntranceWaitsForTheBoxesPlaceInTheCatalogue) {
    level.enabled = true;
    LevelBoxSprite* box = makeBox(18);  // first box of the third page: 0.2 + 0.15 x 18 = 2.9 s
    ASSERT_NE(box, nullptr);
    // 0.05 s short of the 2.9 s delay, so neither the box nor its stars may show yet.
    harness.advance(2.85f);
    EXPECT_FALSE(box->isVisible());
    EXPECT_FALSE(box->getStar(0)->isVisible());
    // The clock now stands at 2.95 s, just past the delay.
    harness.advance(0.1f);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->getStar(0)->isVisible());
    // At 3.35 s, 0.45 s after appearing, the entrance must have ended at the requested place with
    // full opacity.
    harness.advance(0.4f);
    EXPECT_EQ(box->getPosition(), Vec2(400.f, 300.f));
    EXPECT_EQ(box->getOpacity(), 255);
}

TEST_F(LevelBoxTest, TapsOnTheBoxPlaceReachTheDelegateEvenBeforeItAppears) {
    // The box is locked and, with index 5, still has 0.95 s to wait. Neither state filters taps,
    // so whoever receives them has to decide what a locked level does.
    level.enabled = false;
    LevelBoxSprite* box = makeBox(5);
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isVisible());
    const Vec2 centre = page->convertToWorldSpace(box->getPosition());
    const tw::Size size = box->getContentSize();

    box->touchEvent(centre);
    // One unit inside the top right corner still counts; the two taps below land two units beyond
    // the right and bottom edges and must not.
    box->touchEvent(centre + Vec2(size.width / 2.f - 1.f, size.height / 2.f - 1.f));
    EXPECT_EQ(recorder.taps.size(), 2u);
    box->touchEvent(centre + Vec2(size.width / 2.f + 2.f, 0.f));
    box->touchEvent(centre - Vec2(0.f, size.height / 2.f + 2.f));
    EXPECT_EQ(recorder.taps.size(), 2u);

    // Without a delegate a tap on the box is simply dropped.
    box->setDelegate(nullptr);
    box->touchEvent(centre);
    EXPECT_EQ(recorder.taps.size(), 2u);
}

TEST_F(LevelBoxTest, MissingThumbnailStillMakesAWorkingBox) {
    level.enabled = true;
    // A picture that cannot be found costs the box its thumbnail and also its veil, so code using
    // either getter has to allow for null. Taps are still reported.
    level.thumbnail = "nothing-here.png";
    LevelBoxSprite* box = makeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getThumbnail(), nullptr);
    EXPECT_EQ(box->getVeil(), nullptr);
    box->touchEvent(page->convertToWorldSpace(box->getPosition()));
    EXPECT_EQ(recorder.taps.size(), 1u);
}

TEST_F(LevelBoxTest, NoBoxWithoutItsFrames) {
    auto& frames = tw::SpriteFrameCache::instance();
    tw::SpriteFrame* frame = frames.getSpriteFrameByName("ui03_frame.png");
    tw::SpriteFrame* star = frames.getSpriteFrameByName("ui03_star.png");
    // Leaves out the frame, the lit star and the level in turn; each one alone is enough for the
    // factory to return null.
    EXPECT_EQ(LevelBoxSprite::createWithSpriteFrame(nullptr, &level, star, star), nullptr);
    EXPECT_EQ(LevelBoxSprite::createWithSpriteFrame(frame, &level, nullptr, star), nullptr);
    EXPECT_EQ(LevelBoxSprite::createWithSpriteFrame(frame, nullptr, star, star), nullptr);
}

}  // namespace
