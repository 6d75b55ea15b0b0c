#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/helper/LanguageHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/platform/PlatformBridge.h"
#include "tests/support/EngineHarness.h"

using tarnwick::DataManager;
using tarnwick::LanguageHelper;

namespace {

// What the host says of the player's languages.
struct LocaleBridge : tarnwick::PlatformBridge {
    std::vector<std::string> preferred;
    std::string forced;
    std::vector<std::string> preferredLanguages() const override { return preferred; }
    std::string forcedLanguage() const override { return forced; }
};

// The fixture pack ships English, German and Brazilian Portuguese; German has a picture of its own.
class LanguageHelperTest : public ::testing::Test {
protected:
    LanguageHelperTest() : harness({1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/languages") {
        LanguageHelper::resetForTests();
        DataManager::resetForTests();
        auto fake = std::make_unique<LocaleBridge>();
        bridge = fake.get();
        tarnwick::PlatformBridge::install(std::move(fake));
    }
    ~LanguageHelperTest() override {
        tarnwick::PlatformBridge::install(nullptr);
        LanguageHelper::resetForTests();
        DataManager::resetForTests();
        tarnwick::ResourceHelper::releaseResourceHelper();
    }
    LanguageHelper& language() { return *LanguageHelper::getInstance(); }
    std::string fileText(const std::string& name) {
        auto text = tw::FileUtils::instance().getStringFromFile(name);
        return text ? *text : "";
    }

    tw::testing::EngineHarness harness;
    LocaleBridge* bridge = nullptr;
};

}  // namespace

TEST(LanguageMatch, ThePreferredLanguagesFindTheShippedTags) {
    const std::vector<std::string> shipped = {"en", "de", "fr", "pt-BR", "ru"};
    struct Case {
        std::vector<std::string> preferred;
        std::string expected;
    };
    const Case cases[] = {
        {{"de"}, "de"},
        {{"de-AT"}, "de"},        // the language alone
        {{"de_CH.UTF-8"}, "de"},  // as LANG writes it
        {{"pt-BR"}, "pt-BR"},     // the whole tag
        {{"pt_br"}, "pt-BR"},     // case and underscore do not matter
        {{"pt-PT"}, "pt-BR"},     // the only Portuguese there is
        {{"pt"}, "pt-BR"},
        {{"it", "fr-CA", "de"}, "fr"},           // the first that matches, in the player's order
        {{"ja", "zh-Hans"}, ""},                 // nothing shipped
        {{"C", "POSIX", "ru_RU.KOI8-R"}, "ru"},  // the C locale says nothing
        {{"sr@latin", "en_GB"}, "en"},
        {{}, ""},
        {{""}, ""},
    };
    for (const Case& c : cases) {
        std::string wishes;
        for (const std::string& w : c.preferred) wishes += w + " ";
        EXPECT_EQ(LanguageHelper::matchLanguage(shipped, c.preferred), c.expected) << wishes;
    }
    // A shipped tag that is the language alone wins over one with a region, whatever their order.
    EXPECT_EQ(LanguageHelper::matchLanguage({"pt-BR", "pt"}, {"pt-PT"}), "pt");
    EXPECT_EQ(LanguageHelper::matchLanguage({"pt-PT", "pt-BR"}, {"pt-BR"}), "pt-BR");
}

TEST_F(LanguageHelperTest, TheLaunchLanguageIsTheOverrideThenTheStoredChoiceThenTheSystemsThenEnglish) {
    struct Case {
        std::string forced, stored;
        std::vector<std::string> preferred;
        std::string expected;
    };
    const Case cases[] = {
        {"", "", {}, "en"},
        {"", "", {"fr-FR", "pt-PT"}, "pt-BR"},
        {"", "de", {"pt-BR"}, "de"},       // the player's choice beats the system's
        {"pt-BR", "de", {"de"}, "pt-BR"},  // the command line beats both
        {"de-AT", "", {}, "de"},           // matched as the system's are
        {"xx", "", {"de"}, "de"},          // an override the pack lacks is passed over
        {"", "xx", {"pt"}, "pt-BR"},       // and so is a stored tag the pack no longer has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("forced \"" + c.forced + "\", stored \"" + c.stored + "\"");
        LanguageHelper::resetForTests();
        bridge->forced = c.forced;
        bridge->preferred = c.preferred;
        if (c.stored.empty()) tw::KeyValueStore::instance()->deleteValueForKey(LanguageHelper::kKeyLanguage);
        else tw::KeyValueStore::instance()->setStringForKey(LanguageHelper::kKeyLanguage, c.stored);
        language().setup();
        EXPECT_EQ(language().getLanguage(), c.expected);
    }
    ASSERT_EQ(language().getLanguages().size(), 3u);
    EXPECT_EQ(language().nameOf("pt-BR"), "Português (Brasil)");
    EXPECT_EQ(language().nameOf("xx"), "xx");
}

// The language's own folder comes first; what it lacks is found where every language finds it.
TEST_F(LanguageHelperTest, ALanguagesOwnPicturesAreFoundBeforeTheSharedOnes) {
    language().setup();
    EXPECT_EQ(fileText("page.txt"), "english\n");
    ASSERT_TRUE(language().apply("de"));
    EXPECT_EQ(fileText("page.txt"), "deutsch\n");
    EXPECT_EQ(fileText("probe.txt"), "shared\n");
    EXPECT_TRUE(tw::FileUtils::instance().isFileExist("strings/strings.csv"));
    ASSERT_TRUE(language().apply("pt-BR"));  // no folder of its own: the English pictures
    EXPECT_EQ(fileText("page.txt"), "english\n");
    EXPECT_FALSE(language().apply("xx"));
    EXPECT_EQ(language().getLanguage(), "pt-BR");
    EXPECT_EQ(language().nameOf(language().getLanguage()), "Português (Brasil)");
}

// A text takes the language's column, and the English where the language's cell is empty; a table
// read again after a change of language keeps its address, for the screens that hold it.
TEST_F(LanguageHelperTest, TextsReadTheLanguagesColumnElseTheEnglish) {
    language().setup();
    tarnwick::TextTable& messages = DataManager::getInstance()->getMessages();
    EXPECT_EQ(messages["button_yes"], "Yes");
    EXPECT_EQ(messages["email_body"], "Hi!\n\nA line\\n that stays");
    language().apply("de");
    EXPECT_EQ(&DataManager::getInstance()->getMessages(), &messages);
    EXPECT_EQ(messages["button_yes"], "Ja");
    EXPECT_EQ(messages["button_no"], "No");
    EXPECT_EQ(messages["email_body"], "Hallo!\n\nEine Zeile");
    tarnwick::TextTable words = DataManager::getInstance()->getLevelWords("level01");
    EXPECT_EQ(words["key"], "Schlüssel");
    EXPECT_EQ(words["teddy-bear"], "Teddy Bear");
    language().apply("pt-BR");
    EXPECT_EQ(messages["button_no"], "Não");
    EXPECT_EQ(messages["email_body"], "Hi!\n\nA line\\n that stays");
    EXPECT_EQ(DataManager::getInstance()->getLevelWords("level01")["teddy-bear"], "Ursinho");
}

// No list, or rows that name no language of their own (a tag that could leave its folder, one
// listed twice, one without a name): English, and the rows that do name one.
TEST_F(LanguageHelperTest, AMissingListSpeaksEnglishAndBadRowsAreLeftOut) {
    tw::FileUtils::instance().setAssetRoot(tw::testing::fixturesDir() + "/game/basic");
    bridge->preferred = {"de"};
    language().setup();
    ASSERT_EQ(language().getLanguages().size(), 1u);
    EXPECT_EQ(language().getLanguage(), "en");
    EXPECT_TRUE(language().isFallback());

    const std::string root = harness.tempDir() + "/pack";
    std::filesystem::create_directories(root);
    std::ofstream(root + "/languages.csv") << "tag,name\nen,English\n../up,Up\nen,Again\nfr,\nde,Deutsch\n";
    tw::FileUtils::instance().setAssetRoot(root);
    language().setup();
    ASSERT_EQ(language().getLanguages().size(), 2u);
    EXPECT_EQ(language().getLanguages()[1].tag, "de");
    EXPECT_EQ(language().getLanguage(), "de");
}
