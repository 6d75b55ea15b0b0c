/*
 * Runs the loading scene against the harness clock, and the advertising overlay on top of a plain
 * scene. The first test follows one timeline: data and music are ready as soon as the scene runs,
 * the bar fills over one second, and the home scene replaces it after a short hold. The second
 * drives the overlay through updateLayer and then taps it, using a counting layer beneath to prove
 * that the touch went no further.
 */
#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/ProgressBar.h"
#include "engine/nodes/Sprite.h"
#include "game/helper/MapHelper.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/scenes/LoadingScene.h"
#include "tests/support/ScenesFixture.h"

using tarnwick::AdLoadingLayerDoll;
using tarnwick::LoadingScene;
using tw::Vec2;

namespace {

class LoadingTest : public tw::testing::ScenesTest {};

TEST_F(LoadingTest, LoadsEverythingAtOnceStartsTheMusicAndHandsOverAfterTheBar) {
    // Discards data loaded earlier in the process, so that isLoaded() below can be true only
    // because this scene loaded it.
    tarnwick::DataManager::resetForTests();
    auto* loading = run<LoadingScene>(LoadingScene::scene());
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(data().isLoaded()) << "before the first frame";
    EXPECT_EQ(harness.audio().currentMusic(), "sounds/in_game.mp3");
    ASSERT_NE(loading->getProgressBar(), nullptr);
    EXPECT_LT(loading->getProgressBar()->getPercentage(), 10.f);

    harness.advance(0.5f);
    // The bar starts at 5 and covers the remaining 95 in one second, so half a second gives 52.5.
    // The tolerance of 2 absorbs frame rounding.
    EXPECT_NEAR(loading->getProgressBar()->getPercentage(), 5.f + 95.f * 0.5f, 2.f);
    harness.advance(0.5f);
    EXPECT_FLOAT_EQ(loading->getProgressBar()->getPercentage(), 100.f);
    // The clock is at 1.1 s, inside the hold that ends at 1.2 s; the next advance reaches 1.25 s
    // and crosses it.
    harness.advance(0.1f);
    EXPECT_EQ(runningType(), "LoadingScene") << "the full bar stays 0.2 s";
    harness.advance(0.15f);
    EXPECT_EQ(runningType(), "HomeScene");
}

TEST_F(LoadingTest, TheAdvertisingOverlayShowsTheMenuBackgroundAndCaptionAndTakesEveryTouch) {
    tw::Scene* scene = tw::Scene::create();
    int touchesBeneath = 0;
    auto* beneath = tw::Layer::create();
    scene->addChild(beneath);
    auto* listener = tw::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it by returning true, so a single leaked touch would make the
    // count non-zero.
    listener->onTouchBegan = [&touchesBeneath](tw::Touch*, tw::Event*) { return ++touchesBeneath > 0; };
    beneath->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, beneath);
    harness.run(scene);

    AdLoadingLayerDoll* overlay = AdLoadingLayerDoll::create();
    ASSERT_NE(overlay, nullptr);
    scene->addChild(overlay);
    ASSERT_NE(overlay->getBackground(), nullptr);
    EXPECT_FALSE(overlay->getBackground()->isVisible()) << "until a fetch starts";
    overlay->updateLayer(0);
    EXPECT_TRUE(overlay->getBackground()->isVisible());
    EXPECT_EQ(overlay->getBackground()->getPosition(), Vec2(512.f, 384.f));

    auto* caption = dynamic_cast<tw::Sprite*>(overlay->getChildByTag(0));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getSpriteFrameName(), "ui09_loading.png");
    tarnwick::NameVecTable layout = tarnwick::MapHelper::getNameVec("loading.tmx");
    // The caption takes its place from the map layout, raised by 100 units.
    EXPECT_EQ(caption->getPosition(), layout["ui09_loading.png"].point + Vec2(0.f, 100.f));
    EXPECT_GT(overlay->getChildren().size(), 1u);
    // Being last among the children means being drawn last.
    EXPECT_EQ(overlay->getChildren().back(), caption) << "the caption lies above the background";

    harness.tap({512.f, 384.f});
    harness.step();
    EXPECT_EQ(touchesBeneath, 0);
}

}  // namespace
