/*
 * Keeps a log of audio requests and a small model of the playback state, without making a sound.
 * Each playback call appends one entry after updating the state it changes, so the log follows the
 * order of calls, and effectCount later searches it.
 */
#include "engine/audio/RecordingAudioBackend.h"

namespace tw {

void RecordingAudioBackend::playMusic(const std::string& name, bool loop) {
    music_ = name;
    musicPlaying_ = true;
    musicPaused_ = false;
    requests_.push_back({"playMusic", name, loop, musicVolume_});
}

void RecordingAudioBackend::stopMusic(bool releaseData) {
    musicPlaying_ = false;
    musicPaused_ = false;
    requests_.push_back({"stopMusic", music_, false, musicVolume_});
    // Cleared only after the entry is pushed, so the log still names the track that was stopped.
    if (releaseData) music_.clear();
}

void RecordingAudioBackend::pauseMusic() {
    // A pause with no music playing is logged but does not set the flag.
    if (musicPlaying_) musicPaused_ = true;
    requests_.push_back({"pauseMusic", music_, false, musicVolume_});
}

void RecordingAudioBackend::resumeMusic() {
    musicPaused_ = false;
    requests_.push_back({"resumeMusic", music_, false, musicVolume_});
}

void RecordingAudioBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    requests_.push_back({"setMusicVolume", music_, false, volume});
}

unsigned RecordingAudioBackend::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    requests_.push_back({"playEffect", name, loop, effectsVolume_});
    // Ids start at 1 because 0 means that nothing played.
    return nextEffect_++;
}

void RecordingAudioBackend::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    requests_.push_back({"setEffectsVolume", "", false, volume});
}

void RecordingAudioBackend::stopAllEffects() { requests_.push_back({"stopAllEffects", "", false, effectsVolume_}); }

// Counts exact name matches since the last clear().
int RecordingAudioBackend::effectCount(const std::string& name) const {
    int count = 0;
    for (const Request& request : requests_) {
        if (request.kind == "playEffect" && request.name == name) ++count;
    }
    return count;
}

}  // namespace tw
