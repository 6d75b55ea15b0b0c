/*
 * Checks how the audio helper keeps three things in step: the volumes in the key-value store,
 * those of the audio engine, and the name of the current track. Volumes are often set directly on
 * the engine first, so that the expected value can only have come from the helper. Playback is
 * judged by the requests the harness's recording backend has collected.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/store/KeyValueStore.h"
#include "game/helper/AudioHelper.h"
#include "tests/support/EngineHarness.h"

using tarnwick::AudioHelper;

namespace {
class AudioHelperTest : public ::testing::Test {
protected:
    // The helper is a singleton, so it is reset on both sides of a test. The harness member
    // already exists when this body runs and still exists when the destructor's does.
    AudioHelperTest() { AudioHelper::resetForTests(); }
    ~AudioHelperTest() override { AudioHelper::resetForTests(); }

    tw::KeyValueStore& store() { return *tw::KeyValueStore::instance(); }
    tw::AudioEngine& audio() { return tw::AudioEngine::instance(); }
    // Counts start requests, not what is playing now, so a needless restart of the same track
    // shows up. Each comparison adds 0 or 1.
    int musicStarts() {
        int n = 0;
        for (const auto& r : harness.audio().requests()) n += r.kind == "playMusic";
        return n;
    }

    tw::testing::EngineHarness harness;
};
}  // namespace

TEST_F(AudioHelperTest, FirstLaunchStoresAndAppliesFullVolumes) {
    audio().setBackgroundMusicVolume(0.2f);
    audio().setEffectsVolume(0.2f);
    AudioHelper::getInstance()->setup(1.f, 1.f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
    EXPECT_TRUE(store().getBoolForKey(AudioHelper::kFirstLoadKey, false));
    EXPECT_FLOAT_EQ(store().getFloatForKey(AudioHelper::kMusicKey, -1.f), 1.f);
    EXPECT_FLOAT_EQ(store().getFloatForKey(AudioHelper::kSoundKey, -1.f), 1.f);
}

TEST_F(AudioHelperTest, SecondLaunchAppliesStoredVolumesWithoutWriting) {
    AudioHelper::getInstance()->setup(1.f, 1.f);
    AudioHelper::getInstance()->setMusicValue(0.3f);
    AudioHelper::getInstance()->setSoundValue(0.6f);
    // Dropping the instance makes the next access open the store anew, so the snapshot holds what
    // was really saved.
    tw::KeyValueStore::destroyInstance();
    const auto before = store().allEntries();

    // Different from the stored 0.3 and 0.6, and equal to the arguments of setup, so a setup that
    // ignored the store would be caught.
    audio().setBackgroundMusicVolume(1.f);
    audio().setEffectsVolume(1.f);
    AudioHelper::getInstance()->setup(1.f, 1.f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.6f);
    const auto after = store().allEntries();
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].key, after[i].key);
        EXPECT_EQ(before[i].value, after[i].value);
    }
}

TEST_F(AudioHelperTest, ResetReturnsToFullVolumesAtOnce) {
    AudioHelper::getInstance()->setup(1.f, 1.f);
    AudioHelper::getInstance()->setMusicValue(0.1f);
    AudioHelper::getInstance()->setSoundValue(0.2f);
    AudioHelper::getInstance()->reset(1.f, 1.f);
    // The engine is read before the helper's getters, since those reapply the volume and would
    // hide a reset that had not reached the engine.
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.f);
    EXPECT_FLOAT_EQ(AudioHelper::getInstance()->getMusicValue(), 1.f);
    EXPECT_FLOAT_EQ(AudioHelper::getInstance()->getSoundValue(), 1.f);
}

TEST_F(AudioHelperTest, ReadingAVolumeReappliesIt) {
    AudioHelper::getInstance()->setup(1.f, 1.f);
    AudioHelper::getInstance()->setMusicValue(0.4f);
    audio().setBackgroundMusicVolume(0.9f);
    EXPECT_FLOAT_EQ(AudioHelper::getInstance()->getMusicValue(), 0.4f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.4f);
}

TEST_F(AudioHelperTest, PlayingTheSameTrackDoesNotRestartIt) {
    auto* helper = AudioHelper::getInstance();
    helper->playBackGroundMusic("sounds/in_game.mp3", true);
    helper->playBackGroundMusic("sounds/in_game.mp3", true);
    EXPECT_EQ(musicStarts(), 1);
    EXPECT_EQ(harness.audio().currentMusic(), "sounds/in_game.mp3");

    // After a stop the same name no longer counts as playing, so the count goes from 1 to 2.
    helper->stopBackGroundMusic();
    helper->playBackGroundMusic("sounds/in_game.mp3", true);
    EXPECT_EQ(musicStarts(), 2) << "a stopped track starts again";

    helper->playBackGroundMusic("sounds/other.mp3", true);
    EXPECT_EQ(musicStarts(), 3);
    EXPECT_EQ(harness.audio().currentMusic(), "sounds/other.mp3");
    EXPECT_EQ(helper->getBackgroundMusicName(), "sounds/other.mp3");
}

TEST_F(AudioHelperTest, EffectsPlayOnceWhateverTheLoopFlag) {
    AudioHelper::getInstance()->playSound("sounds/tap_button.mp3", true);
    // Guards the back() below, which is undefined on an empty list.
    ASSERT_FALSE(harness.audio().requests().empty());
    const auto& r = harness.audio().requests().back();
    EXPECT_EQ(r.kind, "playEffect");
    EXPECT_EQ(r.name, "sounds/tap_button.mp3");
    EXPECT_FALSE(r.loop);
}
