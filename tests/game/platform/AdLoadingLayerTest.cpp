/*
 * Drives the loading overlay that covers the game while an advertisement is fetched, with a fake
 * host in place of the real platform. showLoading queues the overlay, harness steps let it appear
 * and ask for the advertisement, and it goes either after the shown advertisement closes or after
 * five seconds without one. A layer under the overlay counts the touches that get through, which
 * tells whether the overlay holds them back.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/platform/AdLoadingLayerBase.h"
#include "game/platform/AdsManager.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakePlatformBridge.h"

using namespace tarnwick;

namespace {

// An overlay that records what the base asks it to show.
class RecordingOverlay : public AdLoadingLayerBase {
public:
    static RecordingOverlay* create() { return tw::createAutoreleased<RecordingOverlay>(); }
    void updateLayer(int kind) override { shownKinds.push_back(kind); }
    std::vector<int> shownKinds;
};

class AdLoadingLayer : public ::testing::Test {
protected:
    AdLoadingLayer() {
        auto fake = std::make_unique<tw::testing::FakePlatformBridge>();
        // Taken before the move, because install takes over the ownership. Tests steer the fake
        // through this pointer, which must not be used once another bridge is installed.
        bridge = fake.get();
        PlatformBridge::install(std::move(fake));
        // The manager is one shared instance, so what an earlier test left in it is cleared before
        // the scene runs.
        AdsManager::getInstance()->resetForTests();
        scene = tw::Scene::create();
        auto* below = tw::Layer::create();
        auto* listener = tw::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](tw::Touch*, tw::Event*) {
            ++touchesBelow;
            return true;
        };
        below->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
        scene->addChild(below);
        harness.run(scene);
    }
    // The body runs before the members are destroyed, so the bridge is taken out while the harness
    // still exists.
    ~AdLoadingLayer() override {
        PlatformBridge::install(nullptr);
        AdsManager::getInstance()->resetForTests();
    }

    // Null when there is no overlay as well as when it is of another type, since dynamic_cast
    // passes null through.
    RecordingOverlay* overlay() { return dynamic_cast<RecordingOverlay*>(AdLoadingLayerBase::getCurrent()); }

    tw::testing::EngineHarness harness;
    tw::testing::FakePlatformBridge* bridge = nullptr;
    tw::Scene* scene = nullptr;
    int touchesBelow = 0;
};

}  // namespace

TEST_F(AdLoadingLayer, ShowsTheOverlayAndSwallowsTouchesWhileFetching) {
    AdLoadingLayerBase::showLoading<RecordingOverlay>(false);
    EXPECT_EQ(overlay(), nullptr) << "added by a deferred call";
    harness.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getParent(), scene);
    EXPECT_EQ(overlay()->shownKinds, std::vector<int>{0});
    EXPECT_EQ(overlay()->getAdType(), kTypeInterstitialAds);
    harness.tap({500, 400});
    EXPECT_EQ(touchesBelow, 0);

    // The flag picks the kind: false asks for an interstitial, true for a cross-promotion. A
    // request while an overlay is up adds none, so the scene keeps two children, the touch layer
    // and the first overlay.
    AdLoadingLayerBase::showLoading<RecordingOverlay>(true);
    harness.step();
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "at most one overlay";
}

TEST_F(AdLoadingLayer, AsksAgainOnceLoadedAndPausesTheEngineUntilClosed) {
    bool completed = false;
    AdLoadingLayerBase::showLoading<RecordingOverlay>(true, nullptr, 0, [&] { completed = true; });
    harness.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getAdType(), kTypeCrosspromoAds);
    harness.advance(1.f);
    EXPECT_FALSE(overlay()->isAdOnScreen());

    // The overlay keeps asking while it waits, so an advertisement that becomes available a second
    // late is still shown on the next step.
    bridge->available[kTypeCrosspromoAds] = true;
    harness.step();
    ASSERT_TRUE(overlay()->isAdOnScreen());
    EXPECT_TRUE(tw::Engine::instance()->isPaused());
    EXPECT_TRUE(AdsManager::getInstance()->isFullScreenShowing());
    // Twice the five-second limit, which would have ended the overlay had the limit still counted.
    harness.advance(10.f);
    ASSERT_NE(overlay(), nullptr) << "no time-out while the advertisement is on screen";

    bridge->closeShownAd();
    // The engine runs again as soon as the close call returns; the completion callback and the
    // removal are checked two steps later.
    EXPECT_FALSE(tw::Engine::instance()->isPaused());
    harness.step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(AdLoadingLayer, EndsAfterFiveSecondsWithoutAnAdvertisement) {
    bool completed = false;
    AdLoadingLayerBase::showLoading<RecordingOverlay>(false, nullptr, 0, [&] { completed = true; });
    harness.step();
    ASSERT_NE(overlay(), nullptr);
    // 4.9 s stays short of the limit, and 4.9 + 0.2 = 5.1 s passes it.
    harness.advance(4.9f);
    EXPECT_NE(overlay(), nullptr);
    harness.advance(0.2f);
    harness.step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(overlay(), nullptr);
    // With the overlay gone the layer below gets touches again.
    harness.tap({500, 400});
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(AdLoadingLayer, GoesIntoTheGivenParentAtTheGivenZOrder) {
    auto* parent = tw::Layer::create();
    scene->addChild(parent);
    AdLoadingLayerBase::showLoading<RecordingOverlay>(false, parent, 7);
    harness.step();
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getParent(), parent);
    EXPECT_EQ(overlay()->getLocalZOrder(), 7);
}

TEST_F(AdLoadingLayer, NothingHappensWithoutAProviderOrWithAnAdvertisementOnScreen) {
    bridge->provider = false;
    AdLoadingLayerBase::showLoading<RecordingOverlay>(false);
    harness.step();
    EXPECT_EQ(overlay(), nullptr);

    bridge->provider = true;
    bridge->available[kTypeInterstitialAds] = true;
    // Shown through the manager directly, so a full-screen advertisement is up with no overlay
    // when showLoading is called.
    ASSERT_TRUE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
    AdLoadingLayerBase::showLoading<RecordingOverlay>(false);
    harness.step();
    EXPECT_EQ(overlay(), nullptr);
    bridge->closeShownAd();
}
