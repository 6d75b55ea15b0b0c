/*
 * Exercises the desktop side of the platform bridge, from pure text helpers up to a whole
 * advertisement. The first tests call static functions that encode text, build mail addresses,
 * parse settings and judge web addresses. The next ones drive a bridge object whose opener is
 * replaced by a lambda, so that no browser or mail program starts. The last two install a bridge
 * for the whole process, run a scene in the engine harness and watch the ads manager and the
 * loading overlay; they reset the ads manager after installing and take the bridge out again at
 * the end.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "desktop/DesktopPlatformBridge.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/AdsManager.h"
#include "game/platform/VarnInternalLibManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/EngineHarness.h"

using tarnwick::DesktopPlatformBridge;

namespace {

// Splits "a=1&b=2" into its parameters.
std::vector<std::string> queryParameters(const std::string& address) {
    std::vector<std::string> out;
    size_t q = address.find('?');
    // Without a '?' there are no parameters, and the callers' count check then fails with the
    // address in its message.
    if (q == std::string::npos) return out;
    size_t start = q + 1;
    // The bound includes size() itself, so a trailing '&' counts as one more, empty parameter: in
    // "x?a=1&" the second round starts at 6, the length, where substr() still gives "". A stray
    // separator thus shows up in the count.
    while (start <= address.size()) {
        size_t amp = address.find('&', start);
        out.push_back(address.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

}  // namespace

TEST(DesktopPlatformBridge, PercentEncodesAllButTheUnreservedSet) {
    // Encoding goes byte by byte, so the two UTF-8 bytes of one accented letter become two
    // escapes. The percent sign must be encoded as well, or "100%" could not be told from the
    // start of an escape.
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a%20b"},
        {"&cc=evil", "%26cc%3Devil"}, {"line\r\nnext", "line%0D%0Anext"},
        {"100%", "100%25"},           {"?#/+", "%3F%23%2F%2B"},
        {"\xc3\xa9", "%C3%A9"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(DesktopPlatformBridge::percentEncode(text), encoded) << text;
}

TEST(DesktopPlatformBridge, MailSubjectAndBodyStayOneParameterEach) {
    const std::string address = DesktopPlatformBridge::mailtoAddress(
        "friend@example.org", "Play this&cc=evil@example.org\nBcc: x@example.org", "Hey!\n&bcc=spy@example.org\n");
    EXPECT_EQ(address.rfind("mailto:friend@example.org?", 0), 0u) << address;
    const auto parameters = queryParameters(address);
    // A raw '&' from either text would raise this count: the subject holds "&cc=" and the body
    // "&bcc=", and both have to arrive as %26.
    ASSERT_EQ(parameters.size(), 2u) << address;
    // Line breaks differ between the two: a newline in the subject becomes %0A, while in the body
    // it is widened to CR LF, %0D%0A, the line ending that mail uses.
    EXPECT_EQ(parameters[0], "subject=Play%20this%26cc%3Devil%40example.org%0ABcc%3A%20x%40example.org");
    EXPECT_EQ(parameters[1], "body=Hey%21%0D%0A%26bcc%3Dspy%40example.org%0D%0A");
    for (char c : address) EXPECT_FALSE(c == '\n' || c == '\r' || c == ' ') << address;
    // A recipient cannot smuggle parameters either.
    EXPECT_EQ(DesktopPlatformBridge::mailtoAddress("a@b?cc=c", "s", "b"), "mailto:a@b%3Fcc%3Dc?subject=s&body=b");
}

TEST(DesktopPlatformBridge, ReadsSettingsWithDefaults) {
    const auto defaults = DesktopPlatformBridge::Settings();
    EXPECT_EQ(defaults.adsProvider, "none");
    EXPECT_TRUE(DesktopPlatformBridge::isOpenableWebAddress(defaults.storeUrl));
    EXPECT_TRUE(DesktopPlatformBridge::isOpenableWebAddress(defaults.moreGamesUrl));

    // Spaces around key and value and a carriage return at the end are dropped. Where a key comes
    // twice, a later value that is refused leaves the earlier good one standing: "test" survives
    // "bogus", and 1 survives "yes". Lines without '=' and unknown keys do not stop the parse.
    const auto s = DesktopPlatformBridge::parseSettings(
        "# desktop services\n"
        " store_url = https://shop.example/tarnwick \n"
        "more_games_url=file:///etc/passwd\n"
        "email_recipient=me@example.org\r\n"
        "ads_provider=test\n"
        "ads_provider=bogus\n"
        "fullscreen=1\n"
        "fullscreen=yes\n"
        "no equals sign\n"
        "colour=blue\n");
    EXPECT_EQ(s.storeUrl, "https://shop.example/tarnwick");
    EXPECT_EQ(s.moreGamesUrl, defaults.moreGamesUrl) << "only http(s) addresses are taken";
    EXPECT_EQ(s.emailRecipient, "me@example.org");
    EXPECT_EQ(s.adsProvider, "test");
    EXPECT_TRUE(s.fullscreen) << "a value other than 0 or 1 is ignored";
    EXPECT_FALSE(defaults.fullscreen);
}

TEST(DesktopPlatformBridge, ReadsSettingsFromTheSaveDirectory) {
    tw::testing::EngineHarness harness;
    {
        // The inner scope closes the stream, which flushes the text to disk before loadSettings()
        // reads it.
        std::ofstream out(harness.tempDir() + "/settings.ini");
        out << "more_games_url=https://games.example/\n";
    }
    EXPECT_EQ(DesktopPlatformBridge::loadSettings(harness.tempDir()).moreGamesUrl, "https://games.example/");
    // A directory that does not exist gives the defaults and no error.
    EXPECT_EQ(DesktopPlatformBridge::loadSettings(harness.tempDir() + "/nowhere").moreGamesUrl,
              DesktopPlatformBridge::Settings().moreGamesUrl);
}

TEST(DesktopPlatformBridge, RefusesAddressesThatAreNotPlainWebPages) {
    // A good scheme is not enough: a space inside or a newline at the end also gets an address
    // refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://example.org/a?b=c", true},
        {"http://example.org", true},
        {"--help", false},
        {"file:///etc/passwd", false},
        {"https://exa mple.org", false},
        {"https://example.org/\n", false},
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const auto& [url, ok] : cases) EXPECT_EQ(DesktopPlatformBridge::isOpenableWebAddress(url), ok) << url;
}

TEST(DesktopPlatformBridge, HeadlessRunsOpenNothingAndLogTheAddress) {
    DesktopPlatformBridge::Settings settings;
    settings.moreGamesUrl = "https://games.example/";
    DesktopPlatformBridge bridge(settings);
    bridge.setHeadless(true);
    int spawned = 0;
    // The opener would report success, so only the headless switch can keep the count at zero.
    bridge.setOpener([&](const std::string&) { return ++spawned > 0; });
    std::vector<std::string> logged;
    {
        tw::testing::LogCapture log;
        bridge.showMoreGames();
        bridge.rateUs();
        bridge.sendMailByIntent("Hi", "There");
        // The messages are copied out while the capture is still alive, since it ends with this
        // scope.
        logged = log.messages();
    }
    EXPECT_EQ(spawned, 0);
    // Addresses are recorded in call order even though nothing is opened. No recipient is set, so
    // the mail address has nothing between "mailto:" and '?'.
    EXPECT_EQ(bridge.getOpenedAddresses(),
              (std::vector<std::string>{"https://games.example/", settings.storeUrl, "mailto:?subject=Hi&body=There"}));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("https://games.example/"), std::string::npos);
}

TEST(DesktopPlatformBridge, WindowedRunsHandTheAddressToTheOpener) {
    DesktopPlatformBridge bridge;
    std::vector<std::string> opened;
    bridge.setOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    bridge.sendMailByIntent("a&b", "c");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:?subject=a%26b&body=c"});
}

TEST(DesktopPlatformBridge, NoAdvertisingNetworkByDefault) {
    tw::testing::EngineHarness harness;
    tarnwick::PlatformBridge::install(std::make_unique<DesktopPlatformBridge>());
    tarnwick::AdsManager::getInstance()->resetForTests();
    auto* scene = tw::Scene::create();
    harness.run(scene);
    tarnwick::AdsManager::getInstance()->preloadAllAds();
    EXPECT_FALSE(tarnwick::AdsManager::getInstance()->showAds(tarnwick::kTypeInterstitialAds));
    tarnwick::AdLoadingLayerBase::showLoading<tarnwick::AdLoadingLayerDoll>(false);
    harness.advance(1.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The bridge is shared by the process, so it must not stay installed for the next test.
    tarnwick::PlatformBridge::install(nullptr);
}

TEST(DesktopPlatformBridge, TestProviderRunsTheWholeOverlayFlow) {
    tw::testing::EngineHarness harness;
    DesktopPlatformBridge::Settings settings;
    settings.adsProvider = "test";
    tarnwick::PlatformBridge::install(std::make_unique<DesktopPlatformBridge>(settings));
    tarnwick::AdsManager::getInstance()->resetForTests();
    auto* scene = tw::Scene::create();
    harness.run(scene);

    bool completed = false;
    tarnwick::AdLoadingLayerBase::showLoading<tarnwick::AdLoadingLayerDoll>(false, nullptr, 0,
                                                                            [&] { completed = true; });
    harness.step();
    ASSERT_NE(tarnwick::AdLoadingLayerBase::getCurrent(), nullptr);
    EXPECT_EQ(scene->getChildByName(DesktopPlatformBridge::kTestAdNodeName), nullptr);
    // The extra 0.1 s puts the check clearly past the load time, whatever the rounding to whole
    // frames.
    harness.advance(DesktopPlatformBridge::kTestAdLoadSeconds + 0.1f);
    tw::Node* ad = scene->getChildByName(DesktopPlatformBridge::kTestAdNodeName);
    ASSERT_NE(ad, nullptr) << "the interstitial comes after its short load";
    EXPECT_TRUE(tw::Engine::instance()->isPaused());
    EXPECT_TRUE(tarnwick::AdsManager::getInstance()->isFullScreenShowing());

    // The engine is paused here, so the tap has to reach the ad without the scene running; closing
    // the ad is also what resumes the engine.
    harness.tap({512, 384});
    EXPECT_EQ(scene->getChildByName(DesktopPlatformBridge::kTestAdNodeName), nullptr);
    EXPECT_FALSE(tw::Engine::instance()->isPaused());
    // The overlay finishes only after the engine runs again, so it needs these steps to call back
    // and leave the scene.
    harness.step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tarnwick::AdLoadingLayerBase::getCurrent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tarnwick::PlatformBridge::install(nullptr);
}
