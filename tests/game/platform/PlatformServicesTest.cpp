/*
 * Checks that the game's service classes pass their requests on to the installed platform bridge.
 * The fixture installs a fake that records requests as text, so a test can compare the list of
 * calls, in order, with what it expects. AdsManager adds a state of its own, the full-screen flag,
 * which goes up when such an advertisement is shown and down when it closes. The last test runs
 * without a bridge and reads the log instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "game/platform/AdsManager.h"
#include "game/platform/OrmSystemFunction.h"
#include "game/platform/VarnInternalLibManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/FakePlatformBridge.h"

using namespace tarnwick;

namespace {
class PlatformServices : public ::testing::Test {
protected:
    PlatformServices() {
        auto fake = std::make_unique<tw::testing::FakePlatformBridge>();
        bridge = fake.get();
        PlatformBridge::install(std::move(fake));
    }
    ~PlatformServices() override { PlatformBridge::install(nullptr); }
    tw::testing::FakePlatformBridge* bridge = nullptr;
};
}  // namespace

TEST_F(PlatformServices, ForwardEachRequestToTheHost) {
    VarnInternalLibManager::getInstance()->showMoreGames();
    VarnInternalLibManager::getInstance()->sendEmail("Subject", "Body\n");
    OrmSystemFunction().rating();
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"showMoreGames", "sendMail:Subject|Body\n", "rateUs"}));
    EXPECT_EQ(VarnInternalLibManager::getInstance()->getStorePageLink(), "https://store.example/tarnwick");
}

TEST_F(PlatformServices, PreloadFetchesEveryKindWithoutShowingBanners) {
    AdsManager::getInstance()->preloadAllAds();
    // The whole list is compared, so an extra recorded request fails the test as much as a missing
    // one.
    EXPECT_EQ(bridge->calls,
              (std::vector<std::string>{"preload:2720:manual", "preload:2721:manual", "preload:2722:manual",
                                        "preload:2723:manual", "preload:2724:manual"}));
}

TEST_F(PlatformServices, FullScreenAdvertisementIsTrackedUntilClosed) {
    auto* ads = AdsManager::getInstance();
    // Clears a flag that an earlier test may have left in the shared manager.
    ads->resetForTests();
    // Nothing is available yet, so the request is refused and must not raise the flag.
    EXPECT_FALSE(ads->showAds(kTypeInterstitialAds));
    EXPECT_FALSE(ads->isFullScreenShowing());
    bridge->available[kTypeInterstitialAds] = true;
    EXPECT_TRUE(ads->showAds(kTypeInterstitialAds));
    EXPECT_TRUE(ads->isFullScreenShowing());
    bridge->closeShownAd();
    EXPECT_FALSE(ads->isFullScreenShowing());

    bridge->available[kTypeBannerAds] = true;
    EXPECT_TRUE(ads->showAds(kTypeBannerAds));
    EXPECT_FALSE(ads->isFullScreenShowing()) << "a banner is not full-screen";
}

TEST(PlatformBridge, WithoutAHostEveryCallLogsUnderFromJni) {
    PlatformBridge::install(nullptr);
    std::vector<std::string> lines;
    {
        tw::testing::LogCapture log;
        VarnInternalLibManager::getInstance()->showMoreGames();
        VarnInternalLibManager::getInstance()->sendEmail("s", "b");
        OrmSystemFunction().rating();
        EXPECT_FALSE(AdsManager::getInstance()->showAds(kTypeInterstitialAds));
        EXPECT_FALSE(AdsManager::getInstance()->hasAdProvider());
        lines = log.messagesTagged("from jni");
    }
    // Five calls leave four lines: the mail line is at index 1 and the rating line at index 2, and
    // the two advertising calls together account for one.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_NE(lines[1].find("sendMailByIntent"), std::string::npos);
    EXPECT_NE(lines[2].find("rateUs"), std::string::npos);
    for (const auto& line : lines) EXPECT_NE(line.find("failed"), std::string::npos) << line;
}
