#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace tw {

// Plays nothing; records every request with the volumes in force, so tests can check them.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Request {
        std::string kind;  // "playMusic", "stopMusic", "pauseMusic", "resumeMusic", "playEffect", ...
        std::string name;
        bool loop = false;
        float volume = 0.f;  // music or effects volume at the time
    };

    void playMusic(const std::string& name, bool loop) override;
    void stopMusic(bool releaseData) override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void setMusicVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }
    unsigned playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override;
    void setEffectsVolume(float volume) override;
    float getEffectsVolume() const override { return effectsVolume_; }
    void stopAllEffects() override;

    const std::vector<Request>& requests() const { return requests_; }
    void clear() { requests_.clear(); }
    const std::string& currentMusic() const { return music_; }
    // How often the named effect was played.
    int effectCount(const std::string& name) const;

private:
    std::vector<Request> requests_;
    std::string music_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    unsigned nextEffect_ = 1;
};

}  // namespace tw
