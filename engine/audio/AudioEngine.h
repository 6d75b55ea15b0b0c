#pragma once

#include <memory>
#include <string>

namespace tw {

// What plays sound. The SDL_mixer backend plays for real; the recording backend remembers
// what was asked (tests, headless runs). Files are names looked up through FileUtils.
// A missing or unreadable file or no audio device: a logged warning, never a failure.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    // `releaseData` false keeps the track loaded.
    virtual void stopMusic(bool releaseData) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
    // Returns an effect id (0 when nothing plays).
    virtual unsigned playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getEffectsVolume() const = 0;
    virtual void stopAllEffects() = 0;
    // Files that were missing may have arrived (a host that brings files on demand says so):
    // music asked for while its file was missing, and not stopped since, starts now.
    virtual void filesArrived() {}
};

// The process-wide audio engine; forwards to its backend (a recording backend until the host
// installs another).
class AudioEngine {
public:
    static AudioEngine& instance();
    void setBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    void playBackgroundMusic(const std::string& name, bool loop) { backend_->playMusic(name, loop); }
    void stopBackgroundMusic(bool releaseData = false) { backend_->stopMusic(releaseData); }
    void pauseBackgroundMusic() { backend_->pauseMusic(); }
    void resumeBackgroundMusic() { backend_->resumeMusic(); }
    bool isBackgroundMusicPlaying() const { return backend_->isMusicPlaying(); }
    void setBackgroundMusicVolume(float v) { backend_->setMusicVolume(v); }
    float getBackgroundMusicVolume() const { return backend_->getMusicVolume(); }
    unsigned playEffect(const std::string& name, bool loop = false, float pitch = 1.f, float pan = 0.f,
                        float gain = 1.f) {
        return backend_->playEffect(name, loop, pitch, pan, gain);
    }
    void setEffectsVolume(float v) { backend_->setEffectsVolume(v); }
    float getEffectsVolume() const { return backend_->getEffectsVolume(); }
    void stopAllEffects() { backend_->stopAllEffects(); }
    void filesArrived() { backend_->filesArrived(); }

private:
    AudioEngine();
    std::unique_ptr<AudioBackend> backend_;
};

}  // namespace tw
