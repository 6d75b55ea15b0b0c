#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "game/data/DataManager.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/dialogs/SettingDialog.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/PlatformBridge.h"
#include "game/scenes/HomeScene.h"
#include "tests/support/LogCapture.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using tarnwick::AudioHelper;
using tarnwick::DataManager;
using tarnwick::SettingDialog;
using tw::Vec2;

namespace {

// One picture of the layout, given by its centre and size with y growing upward, so the centre can
// double as the point a test touches.
struct LayoutPoint {
    const char* id;  // picture name without ".png"
    float cx, cy, w, h;
};

// The settings screen laid out for the test: the music track runs from x 500 to 700 at
// y 470, the sound track at y 370; buttons close (780, 590), delete (400, 250), tell-a-friend
// (620, 250); the options' rows relaxed mode (512, 310), larger text (512, 190) and reduced
// motion (512, 150). Every point is a world point once the entrance has settled.
const LayoutPoint kLayout[] = {
    {"ui07_box", 512, 384, 640, 480},          {"ui07_settings", 512, 580, 200, 50},
    {"ui07_music", 360, 470, 120, 40},         {"ui07_bar_bg", 600, 470, 240, 30},
    {"ui07_bar", 600, 470, 200, 16},           {"ui07_button", 600, 470, 30, 30},
    {"ui07_sound", 360, 370, 120, 40},         {"ui07_bar_bg_2", 600, 370, 240, 30},
    {"ui07_bar_2", 600, 370, 200, 16},         {"ui07_button_2", 600, 370, 30, 30},
    {"ui07_close", 780, 590, 50, 50},          {"ui07_delete", 400, 250, 160, 50},
    {"ui07_tell_a_friend", 620, 250, 160, 50}, {"ui07_relaxed_mode", 512, 310, 300, 30},
    {"ui07_large_text", 512, 190, 300, 30},    {"ui07_reduced_motion", 512, 150, 300, 30},
    {"ui07_language", 260, 590, 120, 50},
};

// Tiled's file convention: y grows downward from the map's top edge.
std::string settingsTmx() {
    // The map is 24 tiles of 32 high, which gives the 768 used below to flip y; change one and the
    // other must follow.
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.0\" orientation=\"orthogonal\" width=\"32\" height=\"24\" tilewidth=\"32\" "
        "tileheight=\"32\">\n <objectgroup name=\"settings\">\n";
    int id = 1;
    for (const LayoutPoint& p : kLayout) {
        // From centre to top-left corner with y downward. The close button, centre (780, 590) and
        // 50 x 50, gets x = 780 - 25 = 755 and yDown = 768 - 565 - 50 = 153.
        const float x = p.cx - p.w / 2, yDown = 768 - (p.cy - p.h / 2) - p.h;
        // The picture name goes into the ID property without its ending, because the layout reader
        // appends ".png" when it builds the lookup key.
        xml += "  <object id=\"" + std::to_string(id++) + "\" x=\"" + std::to_string(x) + "\" y=\"" +
               std::to_string(yDown) + "\" width=\"" + std::to_string(p.w) + "\" height=\"" + std::to_string(p.h) +
               "\">\n   <properties>\n    <property name=\"ID\" value=\"" + p.id +
               "\"/>\n    <property name=\"ResWidth\" value=\"" + std::to_string(p.w) +
               "\"/>\n    <property name=\"ResHeight\" value=\"" + std::to_string(p.h) +
               "\"/>\n   </properties>\n  </object>\n";
    }
    return xml + " </objectgroup>\n</map>\n";
}

// Keeps outgoing mails in a list instead of sending them. The list belongs to the fixture and is
// held by plain pointer, so it must outlive the bridge.
struct MailBridge : tarnwick::PlatformBridge {
    std::vector<std::pair<std::string, std::string>>* mails;
    explicit MailBridge(std::vector<std::pair<std::string, std::string>>* m) : mails(m) {}
    void sendMailByIntent(const std::string& subject, const std::string& body) override {
        mails->emplace_back(subject, body);
    }
    std::string getStorePageLink() const override { return "https://store.example/tarnwick"; }
};

struct SettingsFixture {
    tw::testing::EngineHarness harness;
    tw::Scene* scene = nullptr;
    tw::Layer* opener = nullptr;
    SettingDialog* dialog = nullptr;
    int closes = 0;
    std::vector<std::pair<std::string, std::string>> mails;

    const Vec2 closeButton{780, 590}, deleteButton{400, 250}, tellButton{620, 250};
    // The confirmation's buttons lie 96 to either side of x 512 and 62.5 below y 384; these points
    // are tied to the popup frame sizes registered below.
    const Vec2 yesButton{416, 321.5f}, noButton{608, 321.5f};

    explicit SettingsFixture(float music = 0.5f, float sound = 0.25f) {
        const std::string& root = harness.tempDir();
        tw::FileUtils::instance().setAssetRoot(root);
        std::ofstream(root + "/settings.tmx") << settingsTmx();
        tw::Image box;
        box.width = 640;
        box.height = 480;
        box.rgba.assign(640 * 480 * 4, 90);
        tw::writePng(box, root + "/ui07_box.png");
        for (const char* frame : {"ui07_settings.png", "ui07_music.png", "ui07_sound.png", "ui07_close.png",
                                  "ui07_close_h.png", "ui07_delete.png", "ui07_delete_h.png", "ui07_tell_a_friend.png",
                                  "ui07_tell_a_friend_h.png", "ui07_language.png", "ui07_language_h.png"}) {
            tw::testing::addTestFrame(frame, 50, 50);
        }
        tw::testing::addTestFrame("ui07_bar_bg.png", 240, 30);
        tw::testing::addTestFrame("ui07_bar.png", 200, 16);
        tw::testing::addTestFrame("ui07_button.png", 30, 30);
        for (const char* frame :
             {"ui07_option_off.png", "ui07_option_off_h.png", "ui07_option_on.png", "ui07_option_on_h.png"})
            tw::testing::addTestFrame(frame, 300, 30);
        tw::testing::addTestFrame("ui10_popup.png", 400, 250);
        tw::testing::addTestFrame("ui10_popup_button.png", 120, 50);
        tw::testing::addTestFrame("ui10_popup_button_h.png", 120, 50);

        tarnwick::ScreenAdapterHelper::setupScreenAdapter({1024, 768}, {1024, 768});
        DataManager::resetForTests();
        AudioHelper::resetForTests();
        tarnwick::PlatformBridge::install(std::make_unique<MailBridge>(&mails));
        DataManager::getInstance()->read_all_ui_tmx_position();
        auto& messages = DataManager::getInstance()->getMessages();
        messages["email_subject"] = "A game for you";
        messages["email_body"] =
            "Hey!\n\nI am playing this awesome hidden object game - Tarnwick!\nI think you will like this also!\n"
            "Get it NOW!\n";
        messages["delete_content"] = "Delete all saved data?";
        messages["button_yes"] = "Yes";
        messages["button_no"] = "No";
        AudioHelper::getInstance()->setup(1.f, 1.f);
        AudioHelper::getInstance()->setMusicValue(music);
        AudioHelper::getInstance()->setSoundValue(sound);

        scene = tw::Scene::create();
        opener = tw::Layer::create();
        scene->addChild(opener);
        harness.run(scene);
    }
    ~SettingsFixture() {
        tarnwick::PlatformBridge::install(nullptr);
        DataManager::resetForTests();
        AudioHelper::resetForTests();
        tarnwick::ScreenAdapterHelper::resetForTests();
    }

    SettingDialog* open(bool withDelete = true) {
        dialog = SettingDialog::create();
        if (!dialog) return nullptr;
        if (!withDelete) dialog->setDeleteDataItemVisible(false);
        dialog->setRightListener([this](tw::Node* d) {
            ++closes;
            d->removeFromParentAndCleanup(true);
        });
        opener->addChild(dialog, 0, tarnwick::Dialog::kDialogTag);
        harness.advance(1.5f);  // panel, rows and buttons settled
        return dialog;
    }

    // The knob's position is relative to its slider; converted to the world it can be compared
    // with the track, where x = 500 + 200 * value.
    float knobX(tarnwick::OrmSlider* slider) const {
        return slider->convertToWorldSpace(slider->getKnob()->getPosition()).x;
    }
    float musicVolume() { return tw::AudioEngine::instance().getBackgroundMusicVolume(); }
    // The fallback of -1 is no possible volume, so a key that was never written fails the
    // comparison instead of passing by chance.
    float storedMusic() { return tw::KeyValueStore::instance()->getFloatForKey(AudioHelper::kMusicKey, -1.f); }

    // Looks through the dialog's direct children by type and gives null when no alert is open. The
    // dialog must still be alive.
    tarnwick::OrmAlertDialog* confirmation() const {
        for (tw::Node* child : dialog->getChildren())
            if (auto* alert = dynamic_cast<tarnwick::OrmAlertDialog*>(child)) return alert;
        return nullptr;
    }
};

}  // namespace

TEST(SettingDialog, SlidersStartFromTheStoredVolumes) {
    SettingsFixture f(0.5f, 0.25f);
    ASSERT_NE(f.open(), nullptr);
    tarnwick::OrmSlider* music = f.dialog->getMusicSlider();
    tarnwick::OrmSlider* sound = f.dialog->getSoundSlider();
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(music->getTag(), 13);
    EXPECT_EQ(sound->getTag(), 14);
    EXPECT_NEAR(f.knobX(music), 600, 0.01f) << "half volume: the knob mid-track";
    EXPECT_NEAR(music->getBar()->getScaleX(), 0.5f, 1e-5f);
    // A quarter of the 200-wide track: 500 + 200 * 0.25 = 550.
    EXPECT_NEAR(f.knobX(sound), 550, 0.01f);
    EXPECT_NEAR(sound->getBar()->getScaleX(), 0.25f, 1e-5f);
    EXPECT_TRUE(music->isVisible() && sound->isVisible());
}

TEST(SettingDialog, DraggingAppliesTheVolumeOnlyWhenTheFingerLiftsEvenOutsideThePanel) {
    SettingsFixture f(0.5f, 0.25f);
    f.open();
    f.harness.touchDown(0, Vec2(600, 470));
    // The finger moves from mid-track to x 650, and (650 - 500) / 200 = 0.75. The slider shows
    // this at once while the engine keeps its old volume.
    f.harness.touchMove(0, Vec2(650, 470));
    EXPECT_NEAR(f.dialog->getMusicSlider()->getValue(), 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(f.musicVolume(), 0.5f) << "nothing applied during the drag";
    // The value stops at 1 and the knob at 700 although the finger goes on to 1020, and the lift
    // still counts far from the knob.
    f.harness.touchMove(0, Vec2(1020, 40));  // past the end and off the panel
    f.harness.touchUp(0, Vec2(1020, 40));
    EXPECT_FLOAT_EQ(f.dialog->getMusicSlider()->getValue(), 1.f);
    EXPECT_NEAR(f.knobX(f.dialog->getMusicSlider()), 700, 0.01f);
    EXPECT_FLOAT_EQ(f.musicVolume(), 1.f);
    EXPECT_FLOAT_EQ(f.storedMusic(), 1.f);
    EXPECT_FLOAT_EQ(tw::AudioEngine::instance().getEffectsVolume(), 0.25f) << "the other slider is untouched";

    // The sound knob starts at 550 for its stored 0.25; dragging it past the left end must stop at
    // 0 and not go negative.
    f.harness.touchDown(0, Vec2(550, 370));
    f.harness.touchMove(0, Vec2(-300, 370));
    f.harness.touchUp(0, Vec2(-300, 370));
    EXPECT_FLOAT_EQ(tw::AudioEngine::instance().getEffectsVolume(), 0.f);
}

TEST(SettingDialog, LiftingWithoutMovingReportsTheShownValueAndATouchOffTheKnobsSetsNothing) {
    SettingsFixture f(0.5f, 0.25f);
    f.open();
    // Set behind the slider's back, so engine and knob disagree. If the touch off the knobs
    // applied anything, 0.9 would turn into the slider's 0.5.
    tw::AudioEngine::instance().setBackgroundMusicVolume(0.9f);
    f.harness.touchDown(0, Vec2(300, 120));  // on the panel, on no knob
    f.harness.touchMove(0, Vec2(400, 120));
    f.harness.touchUp(0, Vec2(400, 120));
    EXPECT_FLOAT_EQ(f.musicVolume(), 0.9f);
    EXPECT_NEAR(f.knobX(f.dialog->getMusicSlider()), 600, 0.01f);
    // Five units right of the knob's centre, yet inside its 30 x 30 picture. The result stays 0.5
    // and not (605 - 500) / 200 = 0.525: without a move the value does not jump to the finger.
    f.harness.tap(Vec2(605, 475));  // on the music knob
    EXPECT_FLOAT_EQ(f.musicVolume(), 0.5f);
}

TEST(SettingDialog, CloseCallsTheRightListenerAndTellAFriendMailsTheGame) {
    SettingsFixture f;
    f.open();
    f.harness.tap(f.tellButton);
    f.harness.advance(0.3f);
    ASSERT_EQ(f.mails.size(), 1u);
    EXPECT_EQ(f.mails[0].first, "A game for you");
    EXPECT_EQ(f.mails[0].second,
              "Hey!\n\nI am playing this awesome hidden object game - Tarnwick!\nI think you will like this also!\n"
              "Get it NOW!\nhttps://store.example/tarnwick\n");
    EXPECT_EQ(f.closes, 0);
    f.harness.tap(f.closeButton);
    f.harness.advance(0.3f);
    EXPECT_EQ(f.closes, 1);
    EXPECT_EQ(f.opener->getChildByTag(tarnwick::Dialog::kDialogTag), nullptr);
}

TEST(SettingDialog, FromThePauseLayerThereIsNoDeleteButtonAndTellAFriendSitsHalfWay) {
    SettingsFixture f;
    f.open(false);
    tw::Node* remove = f.dialog->getMenu()->getChildByTag(SettingDialog::kDeleteTag);
    tw::Node* tell = f.dialog->getMenu()->getChildByTag(SettingDialog::kTellAFriendTag);
    EXPECT_FALSE(remove->isVisible()) << "the rising rows must not show it again";
    // The button's position is relative to its parent, so it is converted before the comparison.
    // Half way between the two usual places is (400 + 620) / 2 = 510.
    const Vec2 tellWorld = tell->getParent()->convertToWorldSpace(tell->getPosition());
    EXPECT_TRUE(tellWorld.fuzzyEquals(Vec2(510, 250), 0.01f)) << tellWorld.x << ", " << tellWorld.y;
    // A tap where the delete button would be shows that hiding it also stops it from taking
    // touches.
    f.harness.tap(f.deleteButton);
    f.harness.advance(0.3f);
    EXPECT_EQ(f.confirmation(), nullptr);
}

TEST(SettingDialog, NoOrBackOnTheConfirmationReturnsToTheSettingsWhoseBackKeyWorksAgain) {
    // Each way of refusing gets a fresh fixture, so the second pass starts with no closes and no
    // leftover dialog.
    for (bool useBackKey : {false, true}) {
        SettingsFixture f;
        f.open();
        f.harness.tap(f.deleteButton);
        f.harness.advance(0.3f);
        ASSERT_NE(f.confirmation(), nullptr);
        // While the confirmation is open the settings give up the back key; otherwise one press
        // could close both.
        EXPECT_FALSE(f.dialog->isListening());
        // Gives the popup time to settle, so that its buttons lie at the points the test taps.
        f.harness.advance(0.5f);
        if (useBackKey) {
            f.harness.pressBack();
        } else {
            f.harness.tap(f.noButton);
            f.harness.advance(0.3f);
        }
        EXPECT_EQ(f.confirmation(), nullptr) << (useBackKey ? "back" : "no");
        EXPECT_EQ(f.closes, 0);
        EXPECT_TRUE(f.dialog->isListening());
        f.harness.step();
        // The first press or tap removed just the confirmation; this one reaches the settings and
        // raises the count from 0 to 1.
        f.harness.pressBack();
        EXPECT_EQ(f.closes, 1) << (useBackKey ? "back" : "no");
    }
}

TEST(SettingDialog, YesErasesTheSavedStateRestoresFullVolumeAndGoesHome) {
    SettingsFixture f(0.3f, 0.2f);
    DataManager* data = DataManager::getInstance();
    // The flag is set both in memory and in the store, so that the erased value read later cannot
    // be one that was never set.
    data->shareSaveGameData()->isHaveSavedGame = true;
    data->excuteSaveGameData(DataManager::kKeyHaveSavedGame, true);
    data->shareResumeGameInfo()->names = {"cup", "key"};
    f.open();
    f.harness.tap(f.deleteButton);
    f.harness.advance(0.8f);
    f.harness.tap(f.yesButton);
    f.harness.advance(0.3f);

    // With true as the fallback, a missing key would fail: the flag has to be stored as false, not
    // merely removed.
    EXPECT_FALSE(tw::KeyValueStore::instance()->getBoolForKey(DataManager::kKeyHaveSavedGame, true));
    EXPECT_TRUE(data->shareResumeGameInfo()->names.empty());
    EXPECT_FLOAT_EQ(f.musicVolume(), 1.f);
    EXPECT_FLOAT_EQ(tw::AudioEngine::instance().getEffectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(f.storedMusic(), 1.f);
    EXPECT_FLOAT_EQ(tw::KeyValueStore::instance()->getFloatForKey(AudioHelper::kSoundKey, -1.f), 1.f);
    tw::Scene* running = tw::Engine::instance()->getRunningScene();
    ASSERT_NE(running, f.scene) << "a fresh home scene replaced the screen";
    // Checked first because front() on an empty list is undefined.
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<tarnwick::HomeScene*>(running->getChildren().front()), nullptr);
}

// Another picture in the panel's place: shown as it is, with a warning naming the file, its
// size and the size its layout declares.
TEST(SettingDialog, APanelPictureOfAnotherSizeIsNamedWithBothSizes) {
    SettingsFixture f;
    tw::Image other;
    other.width = 100;
    other.height = 80;
    other.rgba.assign(100 * 80 * 4, 200);
    ASSERT_TRUE(tw::writePng(other, f.harness.tempDir() + "/ui07_box.png"));
    tw::testing::LogCapture log;
    ASSERT_NE(f.open(), nullptr);
    EXPECT_TRUE(log.contains("ui07_box.png is 100x80, settings.tmx declares 640x480", tw::LogLevel::Warning))
        << log.text();
}

// A panel picture that is damaged or missing: a plain panel of the layout's size takes its
// place, named in the log, and the buttons on it and the back key work as ever.
TEST(SettingDialog, APanelPictureThatCannotBeShownGivesAPlainPanelWhoseButtonsAndBackKeyWork) {
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "damaged");
        SettingsFixture f;
        const std::string box = f.harness.tempDir() + "/ui07_box.png";
        if (missing) std::filesystem::remove(box);
        else std::ofstream(box, std::ios::binary) << "\x89PNG\r\n\x1a\n damaged";
        tw::testing::LogCapture log;
        ASSERT_NE(f.open(), nullptr);
        EXPECT_TRUE(log.contains("ui07_box.png", tw::LogLevel::Error)) << log.text();
        EXPECT_EQ(f.dialog->getPanel()->getContentSize(), tw::Size(640, 480));
        EXPECT_TRUE(f.dialog->getMenu()->isVisible());
        f.harness.tap(f.tellButton);
        f.harness.advance(0.3f);
        EXPECT_EQ(f.mails.size(), 1u) << "the buttons sit where they always do";
        f.harness.pressBack();
        f.harness.advance(0.3f);
        EXPECT_EQ(f.closes, 1);
    }
}

// A tap anywhere on an option's row turns it on or off: stored at once, the switch shows it,
// and the texts follow larger text at once.
TEST(SettingDialog, ATapOnAnOptionsRowTurnsItOnOrOffAndStoresItAtOnce) {
    SettingsFixture f;
    f.open();
    struct Case {
        int tag;
        Vec2 row;
        const char* key;
    };
    const Case cases[] = {
        {SettingDialog::kRelaxedModeTag, {400, 310}, DataManager::kKeyRelaxedMode},
        {SettingDialog::kLargeTextTag, {600, 190}, DataManager::kKeyLargeText},
        {SettingDialog::kReducedMotionTag, {380, 150}, DataManager::kKeyReducedMotion},
    };
    tw::KeyValueStore& store = *tw::KeyValueStore::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        tarnwick::OrmMenuItemSprite* row = f.dialog->getOptionRow(c.tag);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(tw::NodeQuery::frameNameOf(row), SettingDialog::kOptionOffFrame);
        EXPECT_FALSE(store.hasKey(c.key));
        f.harness.tap(c.row);
        f.harness.advance(0.3f);
        EXPECT_TRUE(store.getBoolForKey(c.key, false));
        EXPECT_EQ(tw::NodeQuery::frameNameOf(row), SettingDialog::kOptionOnFrame);
        f.harness.tap(c.row);
        f.harness.advance(0.3f);
        EXPECT_FALSE(store.getBoolForKey(c.key, true));
        EXPECT_EQ(tw::NodeQuery::frameNameOf(row), SettingDialog::kOptionOffFrame);
    }
    EXPECT_EQ(f.closes, 0);

    auto textSize = [&f] {
        for (tw::Node* child : f.dialog->getOptionRow(SettingDialog::kLargeTextTag)->getChildren())
            if (auto* label = dynamic_cast<tw::Label*>(child)) return label->getFontSize();
        return 0.f;
    };
    const float designed = textSize();
    f.harness.tap(Vec2(600, 190));
    f.harness.advance(0.3f);
    EXPECT_FLOAT_EQ(textSize(), std::round(designed * 1.25f));
}

// Turned off while a level played relaxed waits to be resumed, the row says the clock comes
// back with the next level (that level stays relaxed); otherwise it says nothing.
TEST(SettingDialog, RelaxedModeTurnedOffDuringARelaxedLevelSaysTheClockComesBackNextLevel) {
    for (bool inRelaxedLevel : {false, true}) {
        SCOPED_TRACE(inRelaxedLevel ? "a relaxed level in progress" : "no level in progress");
        SettingsFixture f;
        DataManager* data = DataManager::getInstance();
        data->getMessages()["settings_relaxed_next_level"] = "Next level";
        data->setPlayOption(DataManager::kKeyRelaxedMode, true);
        data->shareSaveGameData()->isHaveSavedGame = inRelaxedLevel;
        data->shareGameInfo()->relaxed = inRelaxedLevel;
        f.open(!inRelaxedLevel);
        EXPECT_EQ(f.dialog->getRelaxedNote(), nullptr);
        f.harness.tap(Vec2(400, 310));
        f.harness.advance(0.3f);
        EXPECT_FALSE(data->getPlayOptions().relaxedMode);
        EXPECT_EQ(data->shareGameInfo()->relaxed, inRelaxedLevel) << "the level in progress keeps its play";
        ASSERT_EQ(f.dialog->getRelaxedNote() != nullptr, inRelaxedLevel);
        if (inRelaxedLevel) {
            EXPECT_EQ(f.dialog->getRelaxedNote()->getString(), "Next level");
        }
    }
}

// The options' rows come in after the rows of old, which keep their timing.
TEST(SettingDialog, TheOptionsRowsRiseAfterTheButtons) {
    SettingsFixture f;
    f.dialog = SettingDialog::create();
    ASSERT_NE(f.dialog, nullptr);
    f.opener->addChild(f.dialog, 0, tarnwick::Dialog::kDialogTag);
    tw::Node* tell = f.dialog->getMenu()->getChildByTag(SettingDialog::kTellAFriendTag);
    tw::Node* motion = f.dialog->getOptionRow(SettingDialog::kReducedMotionTag);
    f.harness.advance(0.72f);  // 0.3 s, then the button row after 0.4 s
    EXPECT_TRUE(tell->isVisible());
    EXPECT_FALSE(motion->isVisible());
    f.harness.advance(0.4f);
    EXPECT_TRUE(motion->isVisible());
}
