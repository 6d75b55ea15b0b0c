#pragma once

#include <string>

namespace tarnwick {

// The game's one entry point for sound: keeps the music and effect volumes in the store and
// applies them, starts the looping background track without restarting it, plays effects.
// Every write of a volume releases the store object afterwards (the next access reopens it).
class AudioHelper {
public:
    static constexpr const char* kFirstLoadKey = "Audio_FirstLoad_Bool";
    static constexpr const char* kMusicKey = "Audio_Music_Value";
    static constexpr const char* kSoundKey = "Audio_Sound_Value";

    static AudioHelper* getInstance();
    // Forgets the remembered track (tests only; the game never destroys the helper).
    static void resetForTests();

    // Launch: applies the stored volumes, or on the very first run stores and applies the
    // defaults given here.
    void setup(float defaultSoundValue, float defaultMusicValue);
    // The first-run branch of setup, unconditionally (after all saved data is deleted).
    void reset(float soundValue, float musicValue);

    void setMusicValue(float value);
    void setSoundValue(float value);
    // Read the stored volume, re-apply and re-store it, and return it.
    float getMusicValue();
    float getSoundValue();

    // Starts `fileName` unless it is the remembered track and music is playing.
    void playBackGroundMusic(const std::string& fileName, bool loop);
    // Stops the music, keeping its data loaded.
    void stopBackGroundMusic();
    // Plays an effect once at pitch 1, pan 0, gain 1 (`loop` is not passed on).
    void playSound(const std::string& fileName, bool loop = false);

    const std::string& getBackgroundMusicName() const { return musicName_; }

private:
    AudioHelper() = default;
    std::string musicName_;
};

}  // namespace tarnwick
