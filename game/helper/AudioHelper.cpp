/*
 * Keeps the audio engine's volumes and the stored ones in step and tracks the current background
 * music. Setters apply a volume, store it and then release the store object; getters read the
 * stored value and pass it through the setter.
 */
#include "game/helper/AudioHelper.h"

#include "engine/audio/AudioEngine.h"
#include "engine/store/KeyValueStore.h"

namespace tarnwick {

namespace {
AudioHelper* gInstance = nullptr;

tw::AudioEngine& audio() { return tw::AudioEngine::instance(); }
// Fetched anew on each access, because a reference kept across destroyInstance would no longer be
// valid.
tw::KeyValueStore& store() { return *tw::KeyValueStore::instance(); }
}  // namespace

AudioHelper* AudioHelper::getInstance() {
    if (!gInstance) gInstance = new AudioHelper();
    return gInstance;
}

void AudioHelper::resetForTests() {
    delete gInstance;
    gInstance = nullptr;
}

void AudioHelper::setup(float defaultSoundValue, float defaultMusicValue) {
    // The flag is written by reset, so a missing flag means no volumes were stored yet and the
    // defaults apply.
    if (store().getBoolForKey(kFirstLoadKey, false)) {
        audio().setEffectsVolume(store().getFloatForKey(kSoundKey, 0.f));
        audio().setBackgroundMusicVolume(store().getFloatForKey(kMusicKey, 0.f));
        return;
    }
    reset(defaultSoundValue, defaultMusicValue);
}

// Sound comes first in the parameters, music second; swapping them would compile unnoticed.
void AudioHelper::reset(float soundValue, float musicValue) {
    store().setBoolForKey(kFirstLoadKey, true);
    audio().setBackgroundMusicVolume(musicValue);
    store().setFloatForKey(kMusicKey, musicValue);
    audio().setEffectsVolume(soundValue);
    store().setFloatForKey(kSoundKey, soundValue);
    tw::KeyValueStore::destroyInstance();
}

void AudioHelper::setMusicValue(float value) {
    audio().setBackgroundMusicVolume(value);
    store().setFloatForKey(kMusicKey, value);
    tw::KeyValueStore::destroyInstance();
}

void AudioHelper::setSoundValue(float value) {
    audio().setEffectsVolume(value);
    store().setFloatForKey(kSoundKey, value);
    tw::KeyValueStore::destroyInstance();
}

float AudioHelper::getMusicValue() {
    // Copied into a local before setMusicValue releases the store.
    float value = store().getFloatForKey(kMusicKey, 0.f);
    setMusicValue(value);
    return value;
}

float AudioHelper::getSoundValue() {
    float value = store().getFloatForKey(kSoundKey, 0.f);
    setSoundValue(value);
    return value;
}

void AudioHelper::playBackGroundMusic(const std::string& fileName, bool loop) {
    // The same track is left alone while playing and started again if it has stopped; a different
    // track first stops whatever is playing.
    if (fileName == musicName_) {
        if (audio().isBackgroundMusicPlaying()) return;
        audio().playBackgroundMusic(fileName, loop);
        return;
    }
    musicName_ = fileName;
    if (audio().isBackgroundMusicPlaying()) audio().stopBackgroundMusic(false);
    audio().playBackgroundMusic(fileName, loop);
}

void AudioHelper::stopBackGroundMusic() { audio().stopBackgroundMusic(false); }

void AudioHelper::playSound(const std::string& fileName, bool loop) {
    audio().playEffect(fileName, false, 1.f, 0.f, 1.f);
}

}  // namespace tarnwick
