// The languages the pack ships: the translations read by (context, id), the English they were
// made from telling a stale text from a current one, and the shipped files complete.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/assetgen/Translations.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

using assetgen::SourceText;
using assetgen::TranslationProblem;
using assetgen::Translations;

void write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A pack of two languages besides English; the German is made from older English for "play".
class TranslationsFiles : public ::testing::Test {
protected:
    TranslationsFiles() : temp("tarnwick-translations") {
        write(dir() / "languages.csv", "tag,name\nen,English\nde,Deutsch\nxx-Fake,Fakish\n");
        write(dir() / "de.csv",
              "context,id,en,text\n"
              "strings,button_yes,Yes,Ja\n"
              "captions,play,PLAY NOW,JETZT SPIELEN\n"
              "email,body,\"Hey!\r\n\r\nPlay it\",\"Hallo!\r\n\r\nSpiel es\"\n"
              "level01,key,Key,Schlüssel\n"
              "level01,gone,Gone,Weg\n");
        write(dir() / "xx-Fake.csv", "context,id,en,text\nstrings,button_yes,Yes,\n");
    }
    fs::path dir() const { return fs::path(temp.path()) / "languages"; }
    const std::vector<SourceText> content = {
        {"strings", "button_yes", "Yes"},  {"captions", "play", "PLAY"}, {"email", "body", "Hey!\n\nPlay it"},
        {"level01", "title", "Cosy Room"}, {"level01", "key", "Key"},
    };
    tw::testing::TempDir temp;
};

}  // namespace

TEST_F(TranslationsFiles, ATextIsItsTranslationOnlyWhenMadeFromTheEnglishOfNow) {
    Translations t;
    std::string error;
    ASSERT_TRUE(t.load(dir().string(), &error)) << error;
    ASSERT_EQ(t.languages().size(), 3u);
    EXPECT_EQ(t.fallback().tag, "en");
    EXPECT_EQ(t.languages()[2].name, "Fakish");
    EXPECT_EQ(t.text("de", "strings", "button_yes", "Yes"), "Ja");
    EXPECT_EQ(t.text("de", "captions", "play", "PLAY"), "PLAY") << "stale: the English changed since";
    EXPECT_EQ(t.text("de", "email", "body", "Hey!\n\nPlay it"), "Hallo!\n\nSpiel es") << "line ends read as \\n";
    EXPECT_EQ(t.text("de", "level01", "title", "Cosy Room"), "Cosy Room") << "missing";
    EXPECT_EQ(t.text("xx-Fake", "strings", "button_yes", "Yes"), "Yes") << "an empty text is missing";
    EXPECT_EQ(t.text("en", "strings", "button_yes", "Yes"), "Yes");
    EXPECT_EQ(t.text("fr", "strings", "button_yes", "Yes"), "Yes") << "a language the pack does not list";

    // What the generator says and the test of the shipped files refuses.
    std::vector<std::string> said;
    for (const TranslationProblem& p : t.check(content)) said.push_back(p.tag + " " + p.context + "," + p.id);
    EXPECT_EQ(said, (std::vector<std::string>{"de captions,play", "de level01,title", "de level01,gone",
                                              "xx-Fake strings,button_yes", "xx-Fake captions,play",
                                              "xx-Fake email,body", "xx-Fake level01,title", "xx-Fake level01,key"}));
    const auto problems = t.check(content);
    EXPECT_EQ(problems[0].kind, TranslationProblem::Kind::Stale);
    EXPECT_EQ(problems[0].line, 3u);
    EXPECT_NE(problems[0].describe().find("de.csv:3: captions,play was translated from \"PLAY NOW\""),
              std::string::npos)
        << problems[0].describe();
    EXPECT_EQ(problems[1].kind, TranslationProblem::Kind::Missing);
    EXPECT_EQ(problems[2].kind, TranslationProblem::Kind::Unknown);
}

TEST_F(TranslationsFiles, MalformedFilesAreRefusedNamingTheFileAndLine) {
    struct Case {
        std::string file, text, expected;
    };
    const Case cases[] = {
        {"languages.csv", "tag,language\nen,English\n", "languages.csv: the first row must be the header"},
        {"languages.csv", "tag,name\nen,English\n../de,Deutsch\n", "languages.csv:3: \"../de\" is no language tag"},
        {"languages.csv", "tag,name\nen,English\nde,Deutsch\nde,Again\n", "languages.csv:4: the language de is listed"},
        {"languages.csv", "tag,name\nen,English\nfr,Français\n", "fr.csv: missing"},
        {"de.csv", "context,id,text\n", "de.csv: the first row must be the header"},
        {"de.csv", "context,id,en,text\nstrings,a,A,B,C\n", "de.csv:2: a row has 4 cells"},
        {"de.csv", "context,id,en,text\nstrings,a,A,B\nstrings,a,A,C\n", "de.csv:3: strings,a is translated twice"},
        {"de.csv", "context,id,en,text\nstrings,a,\"A,B\n",
         "de.csv: a quoted cell that starts on line 2 is not closed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + ": " + c.text);
        write(dir() / "languages.csv", "tag,name\nen,English\nde,Deutsch\n");
        write(dir() / "de.csv", "context,id,en,text\n");
        write(dir() / c.file, c.text);
        Translations t;
        std::string error;
        EXPECT_FALSE(t.load(dir().string(), &error));
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        EXPECT_EQ(t.languages().size(), 1u) << "nothing half-loaded";
    }
    Translations none;
    std::string error;
    EXPECT_TRUE(none.load((fs::path(temp.path()) / "no-such-folder").string(), &error)) << error;
    EXPECT_EQ(none.languages().size(), 1u);
}

TEST(Translations, LanguageTags) {
    for (const char* tag : {"de", "fr", "pt-BR", "zh-Hant", "gsw", "es-419"})
        EXPECT_TRUE(Translations::isLanguageTag(tag)) << tag;
    for (const char* tag : {"", "d", "DE", "english", "pt_BR", "pt-", "-pt", "de/..", "..", "de-ABCDEFGHI", "de BR"})
        EXPECT_FALSE(Translations::isLanguageTag(tag)) << tag;
}

// Every shipped language translates every text of the content, each from the English of today.
TEST(Translations, EveryShippedLanguageHasEveryTextAndNoneIsStale) {
    const std::string content = std::string(TARNWICK_SOURCE_DIR) + "/content";
    Translations t;
    std::vector<SourceText> texts;
    std::string error;
    ASSERT_TRUE(t.load(content + "/languages", &error)) << error;
    ASSERT_TRUE(assetgen::collectSourceTexts(content, &texts, &error)) << error;
    EXPECT_GE(t.languages().size(), 6u) << "English, German, French, Spanish, Brazilian Portuguese, Russian";
    EXPECT_GT(texts.size(), 1000u);
    for (const TranslationProblem& p : t.check(texts)) ADD_FAILURE() << p.describe();
}
