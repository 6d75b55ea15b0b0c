#pragma once

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace tw {

// Plays sound through SDL_mixer on the default audio device: one music track at a time and
// short effects, each effect file loaded once and kept by name. Files are looked up through
// FileUtils; a missing or unreadable file is a logged warning naming it, and play goes on. A
// file not found is looked for again (an effect at its next play, music at filesArrived), since
// a host may bring it later; one that cannot be read is not.
// Pitch is not supported by SDL_mixer and is ignored; pan and gain apply per effect.
class SdlMixerAudioBackend : public AudioBackend {
public:
    // Opens the audio device; nullptr (with a logged reason) when none can be opened, in which
    // case the caller keeps its current backend. Only one instance should exist at a time.
    static std::unique_ptr<SdlMixerAudioBackend> create();
    // Stops everything, frees the loaded sounds and closes the device.
    ~SdlMixerAudioBackend() override;

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    // True while a track is started and not stopped, paused or not.
    bool isMusicPlaying() const override;
    // Volumes are clamped to 0..1.
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override;
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override;
    void stopAllEffects() override;
    void filesArrived() override;

private:
    SdlMixerAudioBackend();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tw
