// The player's choice of a language, played as a player plays it (taps by script) on the real
// pack: the screen under the settings comes back in the language with the settings open where
// they were, the choice is kept for the next start, and pictures fetched on demand are waited for.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "automation/Script.h"
#include "automation/ScriptRunner.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/Texture2D.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/LanguageChange.h"
#include "game/data/DataManager.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/dialogs/LanguageDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/helper/LanguageHelper.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTile.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/host/GameHost.h"

using tarnwick::LanguageHelper;
using tw::testing::GameHost;

namespace {

std::string run(GameHost& game, const std::string& lines) {
    auto parsed = tarnwick::ScriptParser::parse(lines, "language.tws");
    if (!parsed.script) return "script does not parse: " + parsed.error->message;
    tarnwick::ScriptRunner runner(game.host());
    return runner.run(*parsed.script).message;
}

// The settings dialog open on a node (the home screen, the pause layer), or nullptr.
tarnwick::SettingDialog* settingsOn(tw::Node* node) {
    for (tw::Node* child : node->getChildren())
        if (auto* settings = dynamic_cast<tarnwick::SettingDialog*>(child)) return settings;
    return nullptr;
}

// The file the texture of a frame was read from (a language's own lies under lang/TAG).
std::string textureOf(const std::string& frame) {
    tw::Sprite* sprite = tw::Sprite::createWithSpriteFrameName(frame);
    return sprite && sprite->getTexture() ? sprite->getTexture()->getKey() : "";
}

const char* const kChooseGerman =
    "tapnode frame:ui01_btn_setting.png\nwait 2\ntapnode name:option_language\nwait 1\n"
    "tapnode name:language_de\nwait 1\n";

}  // namespace

TEST(LanguageSwitch, TheHomeScreenComesBackInTheChosenLanguageUnderTheSettingsAndTheNextStartSpeaksIt) {
    GameHost game;
    ASSERT_TRUE(game.start());
    ASSERT_EQ(LanguageHelper::getInstance()->getLanguage(), "en");
    const std::string englishPlay = textureOf("ui01_btn_play.png");
    tarnwick::HomeScene* before = game.screen<tarnwick::HomeScene>();
    ASSERT_NE(before, nullptr);

    ASSERT_EQ(run(game, kChooseGerman), "");
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "de");
    tarnwick::HomeScene* home = game.screen<tarnwick::HomeScene>();
    ASSERT_NE(home, nullptr);
    EXPECT_NE(home, before) << "the screen is built anew";
    tarnwick::SettingDialog* settings = settingsOn(home);
    ASSERT_NE(settings, nullptr) << "the settings are open again";
    ASSERT_NE(settings->getLanguageLabel(), nullptr);
    EXPECT_EQ(settings->getLanguageLabel()->getString(), "Deutsch");
    EXPECT_EQ(settings->preferredFocus(), static_cast<tw::Node*>(settings->getLanguageButton()));
    EXPECT_EQ(tarnwick::DataManager::getInstance()->getMessages()["button_yes"], "Ja");
    EXPECT_NE(textureOf("ui01_btn_play.png").find("lang/de/"), std::string::npos) << textureOf("ui01_btn_play.png");
    EXPECT_EQ(englishPlay.find("lang/"), std::string::npos) << englishPlay;
    EXPECT_EQ(tw::KeyValueStore::instance()->getStringForKey(LanguageHelper::kKeyLanguage, ""), "de");

    // The settings close as ever; the list of languages marks the one spoken.
    ASSERT_EQ(run(game, "tapnode name:option_language\nwait 1\n"), "");
    tarnwick::LanguageDialog* list = nullptr;
    for (tw::Node* child : settings->getChildren())
        if (auto* found = dynamic_cast<tarnwick::LanguageDialog*>(child)) list = found;
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->preferredFocus(), nullptr);
    EXPECT_EQ(list->preferredFocus()->getName(), "language_de");
    ASSERT_EQ(run(game, "key back\nwait 1\ntapnode frame:ui07_close.png\nwait 1\n"), "");
    EXPECT_EQ(settingsOn(home), nullptr);

    game.close();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "de");
    EXPECT_EQ(tarnwick::DataManager::getInstance()->getMessages()["button_no"], "Nein");
}

// From the pause menu: the level comes back paused behind its menu with the settings open, the
// same targets left, their words in the new language.
TEST(LanguageSwitch, ALevelComesBackPausedWithTheSettingsOpenAndItsWordsInTheNewLanguage) {
    GameHost game;
    ASSERT_TRUE(game.start());
    tarnwick::GameScene* scene = game.playLevel(true, tarnwick::GAME_MODE_WORD);
    ASSERT_NE(scene, nullptr);
    auto targets = [](tarnwick::GameScene* s) {
        std::map<std::string, std::string> shown;
        for (tarnwick::MapTile* tile : s->getGameUILayer()->getWordEntries())
            shown[tile->getName()] = tile->getDisPlayName();
        return shown;
    };
    const auto english = targets(scene);
    ASSERT_FALSE(english.empty());

    ASSERT_EQ(run(game,
                  "tapnode frame:ui04_pause.png\nwait 1\ntapnode frame:ui06_settings.png\nwait 2\n"
                  "tapnode name:option_language\nwait 1\ntapnode name:language_fr\nwait 1\n"),
              "");
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "fr");
    tarnwick::GameScene* rebuilt = game.screen<tarnwick::GameScene>();
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, scene);
    tarnwick::GamePauseLayer* pause = rebuilt->getGamePauseLayer();
    ASSERT_NE(pause, nullptr) << "paused behind its menu";
    ASSERT_NE(settingsOn(pause), nullptr) << "the settings are open again";
    const auto french = targets(rebuilt);
    ASSERT_EQ(french.size(), english.size());
    const tarnwick::TextTable names = tarnwick::DataManager::getInstance()->getLevelWords(
        tarnwick::DataManager::getInstance()->shareGameInfo()->currentLevel->folderid);
    int differ = 0;
    for (const auto& [id, word] : french) {
        ASSERT_TRUE(english.count(id)) << id << " was no target";
        EXPECT_EQ(word, names.at(id)) << id;
        differ += word != english.at(id);
    }
    EXPECT_GT(differ, int(french.size()) / 2) << "the words are French";
}

// A host that fetches a language's pictures first (the web page): the choice waits for them,
// and the game speaks the language once they have arrived.
TEST(LanguageSwitch, PicturesFetchedOnDemandAreWaitedFor) {
    GameHost game;
    bool arrived = false;
    std::string asked;
    game.configure = [&](tarnwick::SdlHost::Config& config) {
        config.languageFilesCheck = [&](const std::string& tag) {
            asked = tag;
            return tag == "en" || arrived;
        };
    };
    ASSERT_TRUE(game.start());
    ASSERT_EQ(run(game, kChooseGerman), "");
    EXPECT_EQ(asked, "de");
    EXPECT_EQ(tarnwick::LanguageChange::pending(), "de");
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "en") << "not before its pictures";
    tarnwick::HomeScene* waiting = game.screen<tarnwick::HomeScene>();
    arrived = true;
    game.host().advance(0.5f);
    EXPECT_EQ(tarnwick::LanguageChange::pending(), "");
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "de");
    ASSERT_NE(game.screen<tarnwick::HomeScene>(), nullptr);
    EXPECT_NE(game.screen<tarnwick::HomeScene>(), waiting);
    EXPECT_NE(settingsOn(game.screen<tarnwick::HomeScene>()), nullptr);

    // A stored choice whose pictures are not there yet at the next start: its texts at once, and
    // the screen again once the pictures have come.
    arrived = false;
    game.close();
    ASSERT_TRUE(game.start());
    EXPECT_EQ(LanguageHelper::getInstance()->getLanguage(), "de");
    EXPECT_EQ(tarnwick::LanguageChange::pending(), "de");
    tarnwick::HomeScene* first = game.screen<tarnwick::HomeScene>();
    arrived = true;
    game.host().advance(0.5f);
    EXPECT_EQ(tarnwick::LanguageChange::pending(), "");
    EXPECT_NE(game.screen<tarnwick::HomeScene>(), first);
}
