#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/assetgen/levels/ClutterBag.h"
#include "tools/assetgen/levels/KindCatalogue.h"
#include "tools/assetgen/levels/LevelAudit.h"

using namespace assetgen::levels;

namespace {

const char* kSmall =
    "emoji,kind,size,rests,places\n"
    "\xF0\x9F\x8D\x8E,apple,8,stand,food market\n"            // 🍎
    "\xF0\x9F\x8D\x8F,apple,8,stand|lie,food\n"               // 🍏
    "\xE2\x98\x82\xEF\xB8\x8F,umbrella,100,hang,town home\n"  // ☂️
    "\n"
    "\"\xF0\x9F\x94\x91\",key,6,lie,home\n";  // 🔑, quoted

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(KindCatalogue, ReadsRowsAndFindsEmojiWithOrWithoutVariationSelectors) {
    KindCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(kSmall, "kinds.csv", &error)) << error;
    ASSERT_EQ(catalogue.entries().size(), 4u);
    const KindEntry* green = catalogue.find("\xF0\x9F\x8D\x8F");
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->kind, "apple");
    EXPECT_EQ(green->size, 8);
    EXPECT_EQ(green->rests, (std::vector<Rest>{Rest::Stand, Rest::Lie}));
    EXPECT_EQ(green->places, (std::vector<std::string>{"food"}));
    EXPECT_EQ(green->line, 3);
    // "☂" without its variation selector is the same emoji as the row's "☂️".
    const KindEntry* umbrella = catalogue.find("\xE2\x98\x82");
    ASSERT_NE(umbrella, nullptr);
    EXPECT_EQ(umbrella->kind, "umbrella");
    ASSERT_NE(catalogue.find("\xF0\x9F\x94\x91"), nullptr);
    EXPECT_EQ(catalogue.find("\xF0\x9F\x8D\x90"), nullptr);  // 🍐 has no row
    EXPECT_TRUE(catalogue.hasKind("key"));
    EXPECT_FALSE(catalogue.hasKind("pear"));

    // Windows line ends read the same.
    std::string crlf = kSmall;
    for (size_t at = crlf.find('\n'); at != std::string::npos; at = crlf.find('\n', at + 2)) crlf.insert(at, "\r");
    KindCatalogue again;
    ASSERT_TRUE(again.parse(crlf, "kinds.csv", &error)) << error;
    EXPECT_EQ(again.entries().size(), 4u);
}

TEST(KindCatalogue, RejectsEachBadRowNamingTheFileAndLine) {
    const std::string header = "emoji,kind,size,rests,places\n";
    const std::string apple = "\xF0\x9F\x8D\x8E,apple,8,stand,food\n";
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"", "kinds.csv: empty"},
        {"emoji,kind,size\n" + apple, "kinds.csv:1: the first line must be the header"},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand\n", "kinds.csv:2: 4 cells, wanted 5"},
        {header + ",apple,8,stand,food\n", "kinds.csv:2: no emoji"},
        {header + "\xF0\x9F\x8D\x8E,Apple,8,stand,food\n", "kinds.csv:2: the kind \"Apple\""},
        {header + "\xF0\x9F\x8D\x8E,apple,0,stand,food\n", "kinds.csv:2: the size \"0\""},
        {header + "\xF0\x9F\x8D\x8E,apple,8cm,stand,food\n", "kinds.csv:2: the size \"8cm\""},
        {header + "\xF0\x9F\x8D\x8E,apple,99999999999999999999,stand,food\n", "kinds.csv:2: the size"},
        {header + "\xF0\x9F\x8D\x8E,apple,8,sit,food\n", "kinds.csv:2: the rest \"sit\""},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand|stand,food\n", "kinds.csv:2: the rest \"stand\" is given twice"},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand|lie|hang,food\n", "kinds.csv:2: at most two rests"},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand,\n", "kinds.csv:2: no place tags"},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand,food orchard\n", "kinds.csv:2: the place tag \"orchard\""},
        {header + "\xF0\x9F\x8D\x8E,apple,8,stand,food food\n", "kinds.csv:2: the place tag \"food\" is given twice"},
        {header + "\"\xF0\x9F\x8D\x8E,apple,8,stand,food\n", "kinds.csv:2: a quoted cell is not closed"},
        // The same emoji with and without its variation selector is one emoji.
        {header + "\xE2\x98\x82,umbrella,100,hang,town\n\n\xE2\x98\x82\xEF\xB8\x8F,brolly,100,hang,town\n",
         "kinds.csv:4: the emoji \"\xE2\x98\x82\xEF\xB8\x8F\" is also on line 2"},
    };
    for (const auto& [text, why] : bad) {
        KindCatalogue catalogue;
        std::string error;
        EXPECT_FALSE(catalogue.parse(text, "kinds.csv", &error)) << text;
        EXPECT_NE(error.find(why), std::string::npos) << text << "\nwanted: " << why << "\ngot: " << error;
    }
}

TEST(KindCatalogue, TheAuthoredCatalogueLoadsAndTheReadmeListsItsVocabulary) {
    const std::string content = std::string(TARNWICK_SOURCE_DIR) + "/content";
    KindCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.load(content + "/kinds.csv", "kinds.csv", &error)) << error;
    EXPECT_GT(catalogue.entries().size(), 500u);
    // The README's vocabulary line, backquoted tags in order, is the one the reader checks against.
    const std::string readme = readFile(content + "/README.md");
    std::string listed;
    for (const std::string& tag : placeTags()) listed += (listed.empty() ? "`" : " `") + tag + "`";
    EXPECT_NE(readme.find(listed), std::string::npos) << "content/README.md should list the place tags as\n" << listed;
}

TEST(ClutterPool, LeavesOutLookAlikesOfAnObjectsKind) {
    KindCatalogue catalogue;
    std::string error;
    ASSERT_TRUE(catalogue.parse(kSmall, "kinds.csv", &error)) << error;
    SceneArt scene;
    scene.clutterEmoji = {"\xF0\x9F\x8D\x8F", "\xF0\x9F\x94\x91", "\xF0\x9F\x8D\x90"};  // 🍏 🔑 🍐
    LevelDefinition level;
    ObjectDefinition apple;
    apple.id = "apple";
    apple.name = "Apple";
    apple.emoji = "\xF0\x9F\x8D\x8E";  // 🍎
    level.objects.push_back(apple);
    // By emoji alone the green apple passes for a look-alike of the red one's level.
    EXPECT_EQ(clutterPool(scene, level, {}).size(), 3u);
    const std::vector<std::string> pool = clutterPool(scene, level, {}, &catalogue);
    EXPECT_EQ(pool, (std::vector<std::string>{"\xF0\x9F\x94\x91", "\xF0\x9F\x8D\x90"}));
}
