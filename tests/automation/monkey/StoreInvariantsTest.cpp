#include "automation/StoreInvariants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "tests/support/TempDir.h"

using tarnwick::StoreInvariants;
using tw::KeyValueStore;

namespace {

class StoreInvariantsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
        KeyValueStore::destroyInstance();
        KeyValueStore::setStoreFile(dir_ + "/tarnwick.sqlite");
    }
    void TearDown() override {
        KeyValueStore::destroyInstance();
        KeyValueStore::setStoreFile("");
    }
    tw::testing::TempDir temp_{"tw-invariants"};
    std::string dir_;
};

KeyValueStore& store() { return *KeyValueStore::instance(); }

// A sound saved game: level 01 won in picture mode, 02 open, 03 locked; one hint used; a game
// in progress with three names left.
void soundGame() {
    store().setIntegerForKey("savedata_hint_number", 4);
    store().setBoolForKey("01_saveleveldata_enabled", true);
    store().setBoolForKey("01_saveleveldata_picture_model", true);
    store().setIntegerForKey("01_saveleveldata_highestscore", 9400);
    store().setBoolForKey("02_saveleveldata_enabled", true);
    store().setBoolForKey("03_saveleveldata_enabled", false);
    store().setIntegerForKey("saveresumeinfodata_length", 3);
    store().setIntegerForKey("saveresumeinfodata_score", 1500);
}

TEST_F(StoreInvariantsTest, EachBrokenRuleIsNamedAndASoundGameBreaksNone) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        const char* rule;  // "" when the game stays sound
    };
    const Case cases[] = {
        {"sound", [] {}, ""},
        {"hint stock empty", [] { store().setIntegerForKey("savedata_hint_number", 0); }, ""},
        {"hint stock above 5", [] { store().setIntegerForKey("savedata_hint_number", 6); }, "hints 0..5"},
        {"negative hint stock", [] { store().setIntegerForKey("savedata_hint_number", -1); }, "hints 0..5"},
        {"first level locked",
         [] {
             store().setBoolForKey("01_saveleveldata_enabled", false);
             store().setBoolForKey("01_saveleveldata_picture_model", false);
             store().setBoolForKey("02_saveleveldata_enabled", false);
         },
         "the first level playable"},
        {"level open after an unfinished one", [] { store().setBoolForKey("03_saveleveldata_enabled", true); },
         "a level playable only after a finished one"},
        {"finished but locked",
         [] {
             store().setBoolForKey("03_saveleveldata_word_model", true);
             store().setBoolForKey("02_saveleveldata_silhouette_mode", true);
         },
         "finished => playable"},
        {"resume record too long", [] { store().setIntegerForKey("saveresumeinfodata_length", 17); },
         "resume length 0..16"},
        {"negative best score", [] { store().setIntegerForKey("02_saveleveldata_highestscore", -5); },
         "scores in range"},
        {"relaxed best score beyond any level",
         [] { store().setIntegerForKey("01_saveleveldata_relaxed_highestscore", StoreInvariants::kHighestScore + 1); },
         "scores in range"},
        {"resumed score beyond any level",
         [] { store().setIntegerForKey("saveresumeinfodata_score", StoreInvariants::kHighestScore + 1); },
         "scores in range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValueStore::destroyInstance();
        std::filesystem::remove(dir_ + "/tarnwick.sqlite");
        soundGame();
        c.damage();
        const auto broken = StoreInvariants::check({"01", "02", "03"});
        if (std::string(c.rule).empty()) {
            EXPECT_TRUE(broken.empty()) << broken.front();
            continue;
        }
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(broken.front().rfind(c.rule, 0), 0u) << broken.front();
    }
}

TEST_F(StoreInvariantsTest, AFreshStoreHasItsFirstLevelLocked) {
    // Nothing saved yet: the monkey always saves before it checks, so this is a real fault.
    const auto broken = StoreInvariants::check({"01", "02"});
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_NE(broken.front().find("01_saveleveldata_enabled"), std::string::npos) << broken.front();
}

}  // namespace
