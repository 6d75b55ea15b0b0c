#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "game/platform/AdLoadingLayerDoll.h"
#include "game/platform/AdsManager.h"
#include "game/platform/VarnInternalLibManager.h"
#include "host/HostPlatformBridge.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using tarnwick::HostPlatformBridge;

namespace {

// Splits "a=1&b=2" into its parameters.
std::vector<std::string> queryParameters(const std::string& address) {
    std::vector<std::string> out;
    size_t q = address.find('?');
    if (q == std::string::npos) return out;
    size_t start = q + 1;
    while (start <= address.size()) {
        size_t amp = address.find('&', start);
        out.push_back(address.substr(start, amp == std::string::npos ? std::string::npos : amp - start));
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(HostPlatformBridge, PercentEncodesAllButTheUnreservedSet) {
    const std::pair<const char*, const char*> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"}, {"a b", "a%20b"},
        {"&cc=evil", "%26cc%3Devil"}, {"line\r\nnext", "line%0D%0Anext"},
        {"100%", "100%25"},           {"?#/+", "%3F%23%2F%2B"},
        {"\xc3\xa9", "%C3%A9"},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(HostPlatformBridge::percentEncode(text), encoded) << text;
}

TEST(HostPlatformBridge, MailSubjectAndBodyStayOneParameterEach) {
    const std::string address = HostPlatformBridge::mailtoAddress(
        "friend@example.org", "Play this&cc=evil@example.org\nBcc: x@example.org", "Hey!\n&bcc=spy@example.org\n");
    EXPECT_EQ(address.rfind("mailto:friend@example.org?", 0), 0u) << address;
    const auto parameters = queryParameters(address);
    ASSERT_EQ(parameters.size(), 2u) << address;
    EXPECT_EQ(parameters[0], "subject=Play%20this%26cc%3Devil%40example.org%0ABcc%3A%20x%40example.org");
    EXPECT_EQ(parameters[1], "body=Hey%21%0D%0A%26bcc%3Dspy%40example.org%0D%0A");
    for (char c : address) EXPECT_FALSE(c == '\n' || c == '\r' || c == ' ') << address;
    // A recipient cannot smuggle parameters either.
    EXPECT_EQ(HostPlatformBridge::mailtoAddress("a@b?cc=c", "s", "b"), "mailto:a@b%3Fcc%3Dc?subject=s&body=b");
}

TEST(HostPlatformBridge, ReadsSettingsWithDefaults) {
    const auto defaults = HostPlatformBridge::Settings();
    EXPECT_EQ(defaults.adsProvider, "none");
    EXPECT_TRUE(HostPlatformBridge::isOpenableWebAddress(defaults.storeUrl));
    EXPECT_TRUE(HostPlatformBridge::isOpenableWebAddress(defaults.moreGamesUrl));

    const auto s = HostPlatformBridge::parseSettings(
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

TEST(HostPlatformBridge, ReadsSettingsFromTheSaveDirectory) {
    tw::testing::EngineHarness harness;
    {
        std::ofstream out(harness.tempDir() + "/settings.ini");
        out << "more_games_url=https://games.example/\n";
    }
    EXPECT_EQ(HostPlatformBridge::loadSettings(harness.tempDir()).moreGamesUrl, "https://games.example/");
    EXPECT_EQ(HostPlatformBridge::loadSettings(harness.tempDir() + "/nowhere").moreGamesUrl,
              HostPlatformBridge::Settings().moreGamesUrl);
}

TEST(HostPlatformBridge, ReadsOnlyARegularSettingsFile) {
    // A FIFO in the file's place once held the start until a writer came; a folder is no file.
    const struct {
        const char* what;
        bool (*make)(const std::string& path);
    } cases[] = {
        {"a FIFO", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }},
        {"a folder", [](const std::string& path) { return std::filesystem::create_directory(path); }},
    };
    for (const auto& c : cases) {
        tw::testing::TempDir dir;
        ASSERT_TRUE(c.make(dir.path() + "/settings.ini")) << c.what;
        tw::testing::LogCapture log;
        const auto settings = HostPlatformBridge::loadSettings(dir.path());
        EXPECT_EQ(settings.moreGamesUrl, HostPlatformBridge::Settings().moreGamesUrl) << c.what;
        EXPECT_TRUE(log.contains("settings.ini\" is not a regular file", tw::LogLevel::Warning))
            << c.what << ": " << log.text();
    }
}

TEST(HostPlatformBridge, StoresASettingWithoutWritingThroughWhatLiesInTheFolder) {
    // What lies in the save folder before F11 is pressed, beside a file outside it that must
    // never change.
    enum class Expect { Stored, LeftAlone };
    const struct {
        const char* what;
        void (*lay)(const std::string& dir, const std::string& outside);
        Expect expect;
    } cases[] = {
        {"a link named settings.ini.new to a file outside",
         [](const std::string& dir, const std::string& outside) {
             std::ofstream(dir + "/settings.ini") << "# mine\nads_provider=none\n";
             std::filesystem::create_symlink(outside, dir + "/settings.ini.new");
         },
         Expect::Stored},
        {"a settings.ini.new left over as a file",
         [](const std::string& dir, const std::string&) { std::ofstream(dir + "/settings.ini.new") << "old\n"; },
         Expect::Stored},
        {"settings.ini itself a link to a file outside",
         [](const std::string& dir, const std::string& outside) {
             std::filesystem::create_symlink(outside, dir + "/settings.ini");
         },
         Expect::Stored},
        {"a FIFO named settings.ini",
         [](const std::string& dir, const std::string&) {
             ASSERT_EQ(::mkfifo((dir + "/settings.ini").c_str(), 0600), 0);
         },
         Expect::LeftAlone},
        {"a folder named settings.ini",
         [](const std::string& dir, const std::string&) { std::filesystem::create_directory(dir + "/settings.ini"); },
         Expect::LeftAlone},
    };
    for (const auto& c : cases) {
        tw::testing::TempDir root;
        const std::string dir = root.path() + "/save", outside = root.path() + "/precious.txt";
        std::filesystem::create_directory(dir);
        std::ofstream(outside) << "ads_provider=test\n";
        c.lay(dir, outside);
        const auto before = std::filesystem::symlink_status(dir + "/settings.ini").type();

        tw::testing::LogCapture log;
        const bool stored = HostPlatformBridge::storeSetting(dir, "fullscreen", "1");
        EXPECT_EQ(readFile(outside), "ads_provider=test\n") << c.what << ": the file outside was written";
        if (c.expect == Expect::Stored) {
            EXPECT_TRUE(stored) << c.what << ": " << log.text();
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dir + "/settings.ini")))
                << c.what;
            const std::string text = readFile(dir + "/settings.ini");
            EXPECT_NE(text.find("fullscreen=1\n"), std::string::npos) << c.what << ": " << text;
            EXPECT_EQ(text.find("old"), std::string::npos) << c.what << ": " << text;
        } else {
            EXPECT_FALSE(stored) << c.what;
            EXPECT_EQ(std::filesystem::symlink_status(dir + "/settings.ini").type(), before) << c.what;
            EXPECT_TRUE(log.contains("fullscreen=\"1\" is not stored", tw::LogLevel::Warning))
                << c.what << ": " << log.text();
        }
        // Nothing but the settings file is left behind (a link that was there stays as it was).
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "settings.ini" || name == "settings.ini.new") << c.what << ": " << name << " left over";
        }
    }
}

TEST(HostPlatformBridge, MovesTheSettingsFromTheirFormerFolderOnce) {
    // The settings once lived in the save folder; the first start with a settings folder of
    // their own moves them there, keeping every line, and never over settings already there.
    const std::string oldText = "# mine\nfullscreen=1\nemail_recipient=me@example.org\nbogus line\n";
    const std::string newText = "ads_provider=test\n";
    enum Lay { Nothing = 0, Old = 1, New = 2, OldFifo = 4, FolderBlocked = 8 };
    const struct {
        const char* what;
        int lay;
        bool usesOld;         // the folder returned is the former one
        const char* newFile;  // what settings.ini holds in the new folder afterwards (null: none)
        const char* oldFile;  // and in the former one (null: none; "fifo": the FIFO is still there)
    } cases[] = {
        {"neither", Nothing, false, nullptr, nullptr},
        {"only the old one", Old, false, oldText.c_str(), nullptr},
        {"only the new one", New, false, newText.c_str(), nullptr},
        {"both", Old | New, false, newText.c_str(), oldText.c_str()},
        {"an old FIFO", OldFifo, false, nullptr, "fifo"},
        {"a file where the new folder goes", Old | FolderBlocked, true, nullptr, oldText.c_str()},
    };
    for (const auto& c : cases) {
        tw::testing::TempDir root;
        const std::string former = root.path() + "/data/tarnwick", folder = root.path() + "/config/tarnwick";
        std::filesystem::create_directories(former);
        if (c.lay & Old) std::ofstream(former + "/settings.ini", std::ios::binary) << oldText;
        if (c.lay & OldFifo) {
            ASSERT_EQ(::mkfifo((former + "/settings.ini").c_str(), 0600), 0);
        }
        if (c.lay & New) {
            std::filesystem::create_directories(folder);
            std::ofstream(folder + "/settings.ini") << newText;
        }
        if (c.lay & FolderBlocked) std::ofstream(root.path() + "/config") << "a file\n";

        tw::testing::LogCapture log;
        const std::string used = HostPlatformBridge::adoptFormerSettings(former, folder);
        EXPECT_EQ(used, c.usesOld ? former : folder) << c.what;
        const auto state = [](const std::string& path) -> std::string {
            const auto type = std::filesystem::symlink_status(path).type();
            if (type == std::filesystem::file_type::not_found) return "(none)";
            if (type == std::filesystem::file_type::fifo) return "fifo";
            return readFile(path);
        };
        EXPECT_EQ(state(folder + "/settings.ini"), c.newFile ? c.newFile : "(none)") << c.what;
        EXPECT_EQ(state(former + "/settings.ini"), c.oldFile ? c.oldFile : "(none)") << c.what;
        EXPECT_EQ(HostPlatformBridge::loadSettings(used).emailRecipient,
                  ((c.lay & Old) != 0 && (c.lay & New) == 0) ? "me@example.org" : "")
            << c.what << ": the settings in use";
        if (c.usesOld) {
            EXPECT_TRUE(log.contains("stays where it is", tw::LogLevel::Warning)) << log.text();
        }
        // No half-written copy is left in either folder.
        for (const std::string& dir : {former, folder}) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
                EXPECT_EQ(entry.path().filename(), "settings.ini") << c.what;
        }
    }
}

TEST(HostPlatformBridge, MakesAMissingSettingsFolderForItsOwnUse) {
    tw::testing::TempDir root;
    const std::string folder = root.path() + "/config/tarnwick";
    ASSERT_TRUE(HostPlatformBridge::storeSetting(folder, "fullscreen", "1"));
    EXPECT_EQ(readFile(folder + "/settings.ini"), "fullscreen=1\n");
    for (const std::string& dir : {root.path() + "/config", folder}) {
        struct stat st {};
        ASSERT_EQ(::stat(dir.c_str(), &st), 0) << dir;
        EXPECT_EQ(st.st_mode & 0777, 0700u) << dir << " is a user's own configuration folder";
    }
}

TEST(HostPlatformBridge, LogsSettingsValuesQuotedAndCapsTheWarnings) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"ads_provider=\x1b[2J\x1b]0;owned\x07", "unknown ads_provider \"\\x1b[2J\\x1b]0;owned\\x07\""},
        {"fullscreen=1\x7f\x9b"
         "2J",
         "fullscreen is \"1\\x7f\\x9b2J\""},
        {std::string("store_url=https://a\0b", 21), "store_url \"https://a\\x00b\" is not an http(s) address"},
        {"col\tour=\"blue\"", "unknown key \"col\\x09our\""},
        {"ads_provider=" + std::string(5000, 'a'), "... (5000 bytes)"},
    };
    for (const auto& c : cases) {
        tw::testing::LogCapture log;
        HostPlatformBridge::parseSettings(c.line + "\n");
        const auto messages = log.messages(tw::LogLevel::Warning);
        ASSERT_EQ(messages.size(), 1u) << c.line;
        EXPECT_NE(messages[0].find(c.shown), std::string::npos) << messages[0];
        EXPECT_LT(messages[0].size(), 200u) << messages[0];
        for (unsigned char ch : messages[0]) EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << messages[0];
    }

    // Many bad lines give a few warnings and one line that counts the rest.
    std::string many;
    for (int i = 0; i < 25; ++i) many += "bad line " + std::to_string(i) + "\n";
    tw::testing::LogCapture log;
    HostPlatformBridge::parseSettings(many + "fullscreen=1\n");
    const auto messages = log.messages(tw::LogLevel::Warning);
    ASSERT_EQ(messages.size(), size_t(HostPlatformBridge::kMaxSettingsWarnings) + 1) << log.text();
    EXPECT_NE(messages[0].find("line 1: no key=value"), std::string::npos) << messages[0];
    EXPECT_EQ(messages.back(), "settings.ini: 15 more warnings were suppressed");
}

TEST(HostPlatformBridge, RefusesAddressesThatAreNotPlainWebPages) {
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
    for (const auto& [url, ok] : cases) EXPECT_EQ(HostPlatformBridge::isOpenableWebAddress(url), ok) << url;
}

TEST(HostPlatformBridge, HeadlessRunsOpenNothingAndLogTheAddress) {
    HostPlatformBridge::Settings settings;
    settings.moreGamesUrl = "https://games.example/";
    HostPlatformBridge bridge(settings);
    bridge.setHeadless(true);
    int spawned = 0;
    bridge.setOpener([&](const std::string&) { return ++spawned > 0; });
    std::vector<std::string> logged;
    {
        tw::testing::LogCapture log;
        bridge.showMoreGames();
        bridge.rateUs();
        bridge.sendMailByIntent("Hi", "There");
        logged = log.messages();
    }
    EXPECT_EQ(spawned, 0);
    EXPECT_EQ(bridge.getOpenedAddresses(),
              (std::vector<std::string>{"https://games.example/", settings.storeUrl, "mailto:?subject=Hi&body=There"}));
    ASSERT_EQ(logged.size(), 3u);
    EXPECT_NE(logged[0].find("https://games.example/"), std::string::npos);
}

TEST(HostPlatformBridge, WindowedRunsHandTheAddressToTheOpener) {
    HostPlatformBridge bridge;
    std::vector<std::string> opened;
    bridge.setOpener([&](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    bridge.sendMailByIntent("a&b", "c");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:?subject=a%26b&body=c"});
}

TEST(HostPlatformBridge, NoAdvertisingNetworkByDefault) {
    tw::testing::EngineHarness harness;
    tarnwick::PlatformBridge::install(std::make_unique<HostPlatformBridge>());
    tarnwick::AdsManager::getInstance()->resetForTests();
    auto* scene = tw::Scene::create();
    harness.run(scene);
    tarnwick::AdsManager::getInstance()->preloadAllAds();
    EXPECT_FALSE(tarnwick::AdsManager::getInstance()->showAds(tarnwick::kTypeInterstitialAds));
    tarnwick::AdLoadingLayerBase::showLoading<tarnwick::AdLoadingLayerDoll>(false);
    harness.advance(1.f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tarnwick::PlatformBridge::install(nullptr);
}

TEST(HostPlatformBridge, TestProviderRunsTheWholeOverlayFlow) {
    tw::testing::EngineHarness harness;
    HostPlatformBridge::Settings settings;
    settings.adsProvider = "test";
    tarnwick::PlatformBridge::install(std::make_unique<HostPlatformBridge>(settings));
    tarnwick::AdsManager::getInstance()->resetForTests();
    auto* scene = tw::Scene::create();
    harness.run(scene);

    bool completed = false;
    tarnwick::AdLoadingLayerBase::showLoading<tarnwick::AdLoadingLayerDoll>(false, nullptr, 0,
                                                                            [&] { completed = true; });
    harness.step();
    ASSERT_NE(tarnwick::AdLoadingLayerBase::getCurrent(), nullptr);
    EXPECT_EQ(scene->getChildByName(HostPlatformBridge::kTestAdNodeName), nullptr);
    harness.advance(HostPlatformBridge::kTestAdLoadSeconds + 0.1f);
    tw::Node* ad = scene->getChildByName(HostPlatformBridge::kTestAdNodeName);
    ASSERT_NE(ad, nullptr) << "the interstitial comes after its short load";
    EXPECT_TRUE(tw::Engine::instance()->isPaused());
    EXPECT_TRUE(tarnwick::AdsManager::getInstance()->isFullScreenShowing());

    harness.tap({512, 384});
    EXPECT_EQ(scene->getChildByName(HostPlatformBridge::kTestAdNodeName), nullptr);
    EXPECT_FALSE(tw::Engine::instance()->isPaused());
    harness.step(2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(tarnwick::AdLoadingLayerBase::getCurrent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    tarnwick::PlatformBridge::install(nullptr);
}
