/*
 * Drives the shared AudioEngine through its public calls and checks that they reach the backend it
 * holds, then checks the recording backend by itself as a log of requests. The engine tests share
 * one AudioEngine::instance(), so a backend installed by one is still there for the next. The
 * second test ends with a fresh recorder in place, which is the state the first one expects. The
 * recorder tests use local objects and share nothing.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/RecordingAudioBackend.h"

namespace {

using tw::AudioEngine;
using tw::RecordingAudioBackend;

TEST(AudioEngine, StartsSilentWithARecordingBackend) {
    EXPECT_NE(dynamic_cast<RecordingAudioBackend*>(&AudioEngine::instance().backend()), nullptr);
}

TEST(AudioEngine, ForwardsToTheInstalledBackendAndNeverHoldsNone) {
    auto& engine = AudioEngine::instance();
    auto owned = std::make_unique<RecordingAudioBackend>();
    // The engine takes ownership below, so this raw pointer is good until the next setBackend and
    // is not used after it.
    RecordingAudioBackend* recorder = owned.get();
    engine.setBackend(std::move(owned));
    engine.setBackgroundMusicVolume(0.25f);
    engine.playBackgroundMusic("sounds/in_game.mp3", true);
    EXPECT_TRUE(engine.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(engine.getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(recorder->currentMusic(), "sounds/in_game.mp3");

    // Null makes the engine install a new recorder; no music is playing on it, so it does not
    // carry over the track started above.
    engine.setBackend(nullptr);
    ASSERT_NE(dynamic_cast<RecordingAudioBackend*>(&engine.backend()), nullptr);
    EXPECT_FALSE(engine.isBackgroundMusicPlaying());
}

TEST(RecordingAudioBackend, RecordsEachRequestWithTheVolumeInForce) {
    RecordingAudioBackend audio;
    audio.setMusicVolume(0.3f);
    audio.playMusic("music.mp3", true);
    audio.setEffectsVolume(0.6f);
    unsigned first = audio.playEffect("tap.mp3", false, 1.f, 0.f, 1.f);
    unsigned second = audio.playEffect("tap.mp3", false, 1.f, 0.f, 1.f);
    audio.playEffect("hint.mp3", false, 1.f, 0.f, 1.f);

    EXPECT_NE(first, 0u);
    EXPECT_NE(first, second);
    EXPECT_EQ(audio.effectCount("tap.mp3"), 2);
    EXPECT_EQ(audio.effectCount("hint.mp3"), 1);
    EXPECT_EQ(audio.effectCount("other.mp3"), 0);

    const auto& requests = audio.requests();
    // Volume changes are logged too: index 0 is setMusicVolume, 1 playMusic, 2 setEffectsVolume
    // and 3 to 5 the three effects.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[1].kind, "playMusic");
    EXPECT_EQ(requests[1].name, "music.mp3");
    EXPECT_TRUE(requests[1].loop);
    EXPECT_FLOAT_EQ(requests[1].volume, 0.3f);
    EXPECT_EQ(requests[3].kind, "playEffect");
    EXPECT_FLOAT_EQ(requests[3].volume, 0.6f);
    audio.clear();
    EXPECT_TRUE(audio.requests().empty());
}

TEST(RecordingAudioBackend, PausedMusicStillCountsAsPlayingUntilStopped) {
    RecordingAudioBackend audio;
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playMusic("music.mp3", true);
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.resumeMusic();
    audio.stopMusic(false);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "music.mp3") << "stopping without releasing keeps the track";
    audio.stopMusic(true);
    EXPECT_EQ(audio.currentMusic(), "");
}

}  // namespace
