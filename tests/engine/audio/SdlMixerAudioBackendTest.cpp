#include "engine/audio/sdl/SdlMixerAudioBackend.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A short 16-bit mono WAV tone: SDL_mixer reads WAV both as music and as an effect.
void writeTone(const std::string& path, int seconds) {
    const uint32_t rate = 22050;
    // Thirty seconds, as the fixture asks for, give 661500 samples, long enough that the tone does
    // not run out while a test looks at it.
    const uint32_t samples = rate * static_cast<uint32_t>(seconds);
    std::ofstream out(path, std::ios::binary);
    // Both helpers write the host's byte order, which is the one WAV wants on a little-endian
    // machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the fmt chunk, 8 for
    // the data header, 36 in sum, and then two bytes per sample.
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    // Format 1 is uncompressed PCM; the second 1 is the channel count.
    u16(1);
    u16(1);
    u32(rate);
    // Bytes per second: 22050 samples of two bytes make 44100. The 2 and 16 after it, bytes per
    // sample frame and bits per sample, have to agree with this.
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    // A square wave with a period of 100 samples, about 220 Hz at this rate.
    for (uint32_t i = 0; i < samples; ++i) u16(static_cast<uint16_t>((i % 100) < 50 ? 3000 : -3000));
}

// The dummy audio driver, an asset root with one good and one broken sound, captured warnings.
class SdlMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before create(), since SDL reads the variable when it opens audio. The final 0
        // keeps a driver already chosen in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        root_ = temp_.path();
        fs::create_directories(root_ + "/sounds");
        writeTone(root_ + "/sounds/tone.wav", 30);
        std::ofstream(root_ + "/sounds/broken.mp3", std::ios::binary) << std::string(300, '\x7f');
        tw::FileUtils::instance().setAssetRoot(root_);
        audio_ = tw::SdlMixerAudioBackend::create();
    }
    // Drops the backend while the log capture and the temporary directory still exist.
    void TearDown() override { audio_.reset(); }
    bool warned(const std::string& text) const { return log_.contains(text, tw::LogLevel::Warning); }
    // Empty when nothing was logged, so it can be streamed into a failure message without a check.
    std::string lastWarning() const {
        const std::vector<std::string> warnings = log_.messages(tw::LogLevel::Warning);
        return warnings.empty() ? "" : warnings.back();
    }

    tw::testing::TempDir temp_{"tw-audio"};
    std::string root_;
    tw::testing::LogCapture log_;
    std::unique_ptr<tw::SdlMixerAudioBackend> audio_;
};

TEST_F(SdlMixerTest, OpensTheDeviceOrSaysWhyNot) {
    if (!audio_) {
        EXPECT_FALSE(lastWarning().empty()) << "no backend and no reason given";
        GTEST_SKIP() << "no audio device: " << lastWarning();
    }
    EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlMixerTest, MissingAndUnreadableFilesAreWarningsNamingTheFile) {
    if (!audio_) GTEST_SKIP() << "no audio device";
    audio_->playMusic("sounds/absent.mp3", true);
    EXPECT_TRUE(warned("sounds/absent.mp3"));
    EXPECT_FALSE(audio_->isMusicPlaying());

    audio_->playMusic("sounds/broken.mp3", true);
    EXPECT_TRUE(warned("broken.mp3"));
    EXPECT_FALSE(audio_->isMusicPlaying());

    // Without this the warnings from the music calls, which name the same files, would satisfy the
    // effect checks below.
    log_.clear();
    EXPECT_EQ(audio_->playEffect("sounds/absent.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(warned("sounds/absent.mp3"));
    EXPECT_EQ(audio_->playEffect("sounds/broken.mp3", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_TRUE(warned("broken.mp3"));
    // Nothing was loaded, so these calls check that the backend copes with having no track and no
    // effect.
    audio_->pauseMusic();
    audio_->resumeMusic();
    audio_->stopMusic(true);
    audio_->stopAllEffects();
}

// A truncated MP3 still plays what it holds, but the log names it as damaged, for music and
// for effects alike (the decoder would only tell stderr).
TEST_F(SdlMixerTest, AnMp3CutShortIsLoggedAsDamagedWithItsName) {
    if (!audio_) GTEST_SKIP() << "no audio device";
    auto whole = tw::FileUtils::readWholeFile(tw::testing::fixturesDir() + "/audio/tap_button.mp3");
    ASSERT_TRUE(whole.has_value());
    // The temporary stream closes at the end of the statement, so the bytes are on disk before
    // playMusic opens the file.
    std::ofstream(root_ + "/sounds/whole.mp3", std::ios::binary)
        .write(reinterpret_cast<const char*>(whole->data()), std::streamsize(whole->size()));
    // The cut has to fall inside a frame; one exactly between two frames would leave nothing to
    // detect.
    std::ofstream(root_ + "/sounds/cut.mp3", std::ios::binary)
        .write(reinterpret_cast<const char*>(whole->data()), std::streamsize(whole->size() * 2 / 3 + 7));
    audio_->playMusic("sounds/whole.mp3", false);
    audio_->playEffect("sounds/whole.mp3", false, 1.f, 0.f, 1.f);
    EXPECT_FALSE(warned("damaged"));
    audio_->playMusic("sounds/cut.mp3", false);
    EXPECT_TRUE(warned("sound \"" + root_ + "/sounds/cut.mp3\" is damaged"));
    // Clears the music warning so that the effect has to log its own.
    log_.clear();
    audio_->playEffect("sounds/cut.mp3", false, 1.f, 0.f, 1.f);
    EXPECT_TRUE(warned("cut.mp3\" is damaged"));
    audio_->stopMusic(true);
    audio_->stopAllEffects();
}

TEST_F(SdlMixerTest, MusicPlaysPausesAndStopsWithItsVolumeMapped) {
    if (!audio_) GTEST_SKIP() << "no audio device";
    audio_->setMusicVolume(0.5f);
    audio_->playMusic("sounds/tone.wav", true);
    ASSERT_TRUE(audio_->isMusicPlaying()) << lastWarning();
    // Passing -1 reads SDL_mixer's volume without changing it. The range ends at MIX_MAX_VOLUME,
    // 128, so 0.5 becomes 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    audio_->pauseMusic();
    EXPECT_TRUE(audio_->isMusicPlaying()) << "paused music is still the current track";
    audio_->resumeMusic();
    audio_->stopMusic(false);
    EXPECT_FALSE(audio_->isMusicPlaying());
    audio_->playMusic("sounds/tone.wav", true);
    EXPECT_TRUE(audio_->isMusicPlaying()) << "a stopped track that was kept plays again";

    // Volumes are clamped to 0..1 before mapping: 3 is stored as 1 and becomes 128, and -1 becomes
    // 0.
    audio_->setMusicVolume(3.f);
    EXPECT_FLOAT_EQ(audio_->getMusicVolume(), 1.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
    audio_->setMusicVolume(-1.f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
}

TEST_F(SdlMixerTest, EffectsAreLoadedOnceAndCarryTheEffectsVolume) {
    if (!audio_) GTEST_SKIP() << "no audio device";
    audio_->setEffectsVolume(0.25f);
    unsigned first = audio_->playEffect("sounds/tone.wav", false, 1.f, -0.5f, 1.f);
    ASSERT_NE(first, 0u) << lastWarning();
    // With the file gone, the second play can succeed only from what the first one loaded.
    fs::remove(root_ + "/sounds/tone.wav");
    unsigned second = audio_->playEffect("sounds/tone.wav", false, 1.f, 0.f, 0.5f);
    EXPECT_NE(second, 0u) << "the cached effect plays without its file";
    EXPECT_NE(first, second);
    EXPECT_FLOAT_EQ(audio_->getEffectsVolume(), 0.25f);
    audio_->stopAllEffects();
    // With -1 SDL_mixer counts the playing channels, so 0 means that both effects were stopped.
    EXPECT_EQ(Mix_Playing(-1), 0);
}

// A host that brings files on demand (the web page) may start the music before its file has
// come: the track starts when the host says files arrived, paused if it was paused meanwhile,
// and not at all once stopped; an effect not found is looked for again at its next play.
TEST_F(SdlMixerTest, SoundsWhoseFilesArriveLaterPlayThen) {
    if (!audio_) GTEST_SKIP() << "no audio device";
    const std::string later = root_ + "/sounds/later.wav";
    struct Case {
        const char* what;
        bool paused, stopped;
    };
    for (const Case& c : {Case{"played", false, false}, Case{"paused", true, false}, Case{"stopped", false, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove(later);
        audio_->playMusic("sounds/later.wav", true);
        EXPECT_FALSE(audio_->isMusicPlaying());
        audio_->filesArrived();
        EXPECT_FALSE(audio_->isMusicPlaying()) << "nothing came";
        if (c.paused) audio_->pauseMusic();
        if (c.stopped) audio_->stopMusic(true);
        writeTone(later, 30);
        audio_->filesArrived();
        EXPECT_EQ(audio_->isMusicPlaying(), !c.stopped);
        if (!c.stopped) {
            EXPECT_EQ(Mix_PausedMusic() != 0, c.paused);
        }
        audio_->stopMusic(true);
    }

    fs::remove(later);
    log_.clear();
    EXPECT_EQ(audio_->playEffect("sounds/later.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(audio_->playEffect("sounds/later.wav", false, 1.f, 0.f, 1.f), 0u);
    EXPECT_EQ(log_.messages(tw::LogLevel::Warning).size(), 1u) << "told once, not at every play";
    writeTone(later, 1);
    EXPECT_NE(audio_->playEffect("sounds/later.wav", false, 1.f, 0.f, 1.f), 0u) << lastWarning();
    audio_->stopAllEffects();
}

}  // namespace
