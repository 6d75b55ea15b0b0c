#include "engine/audio/sdl/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/assets/FileUtils.h"
#include "engine/audio/Mp3Scan.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "audio";
// The limit on effects sounding at once; with all channels busy, playEffect gives 0.
constexpr int kEffectChannels = 16;

float clampVolume(float volume) {
    // std::clamp would let NaN through, since its comparisons are all false, and NaN has no
    // meaningful integer value.
    if (std::isnan(volume)) return 0.f;
    return std::clamp(volume, 0.f, 1.f);
}

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64, and 2.0 is first clamped to 1 and becomes 128.
int mixerVolume(float volume) { return static_cast<int>(std::lround(clampVolume(volume) * MIX_MAX_VOLUME)); }

// The decoders play what they can of a damaged MP3 and tell only stderr; the log names the file.
void reportDamagedMp3(const std::string& path) {
    // The length test keeps size() - 4 from wrapping round on short paths.
    if (path.size() < 4 || path.compare(path.size() - 4, 4, ".mp3") != 0) return;
    auto bytes = FileUtils::readWholeFile(path);
    // An unreadable file is left for the load that follows to report.
    if (!bytes) return;
    const std::string damage = Mp3Scan::findDamage(*bytes);
    if (!damage.empty()) TW_LOGW(kTag, "sound \"%s\" is damaged: %s", path.c_str(), damage.c_str());
}

}  // namespace

struct SdlMixerAudioBackend::Impl {
    Mix_Music* music = nullptr;
    std::string musicName;
    // The track last asked for while its file was not there ("" when none), to start when it comes.
    std::string missingMusic;
    bool missingLoop = false, missingPaused = false;
    float musicVolume = 1.f;
    float effectsVolume = 1.f;
    // A null chunk remembers a file that could not be read, so it is reported once, not on every
    // play; a file not found is looked for again at each play, and reported once.
    std::map<std::string, Mix_Chunk*> effects;
    std::set<std::string> effectsNotFound;
    unsigned nextEffectId = 1;

    // Pointer and name are reset together, because playMusic compares both to decide whether a
    // track is already loaded. Does no harm when nothing is loaded.
    void releaseMusic() {
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        musicName.clear();
    }

    Mix_Chunk* effect(const std::string& name) {
        auto found = effects.find(name);
        if (found != effects.end()) return found->second;
        Mix_Chunk* chunk = nullptr;
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (path.empty()) {
            if (effectsNotFound.insert(name).second) TW_LOGW(kTag, "effect file \"%s\" not found", name.c_str());
            return nullptr;
        }
        if (reportDamagedMp3(path), !(chunk = Mix_LoadWAV(path.c_str()))) {
            TW_LOGW(kTag, "cannot load effect \"%s\": %s", path.c_str(), Mix_GetError());
        } else {
            Mix_VolumeChunk(chunk, mixerVolume(effectsVolume));
        }
        effects.emplace(name, chunk);
        return chunk;
    }
};

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        TW_LOGW(kTag, "no audio: %s", SDL_GetError());
        return nullptr;
    }
    // Lack of MP3 support only warns, as other formats can still play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        TW_LOGW(kTag, "SDL_mixer has no MP3 support (%s); MP3 files will not play", Mix_GetError());
    }
    // Opens stereo output with a buffer of 1024 sample frames. On failure the earlier steps are
    // undone, so a null result leaves nothing initialised by this call.
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        TW_LOGW(kTag, "no audio device could be opened: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    Mix_VolumeMusic(MIX_MAX_VOLUME);
    TW_LOGI(kTag, "audio device opened (driver %s)", SDL_GetCurrentAudioDriver());
    return backend;
}

SdlMixerAudioBackend::SdlMixerAudioBackend() : impl_(std::make_unique<Impl>()) {}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    // Playback stops first, then music and chunks are freed, and only then is the device closed:
    // the mixer must not be using a chunk when it is freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    impl_->releaseMusic();
    for (auto& [name, chunk] : impl_->effects) {
        if (chunk) Mix_FreeChunk(chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerAudioBackend::playMusic(const std::string& name, bool loop) {
    impl_->missingMusic.clear();
    if (!impl_->music || impl_->musicName != name) {
        Mix_HaltMusic();
        impl_->releaseMusic();
        std::string path = FileUtils::instance().fullPathForFilename(name);
        if (path.empty()) {
            TW_LOGW(kTag, "music file \"%s\" not found", name.c_str());
            impl_->missingMusic = name;
            impl_->missingLoop = loop;
            impl_->missingPaused = false;
            return;
        }
        reportDamagedMp3(path);
        impl_->music = Mix_LoadMUS(path.c_str());
        if (!impl_->music) {
            TW_LOGW(kTag, "cannot load music \"%s\": %s", path.c_str(), Mix_GetError());
            return;
        }
        impl_->musicName = name;
    }
    if (Mix_PlayMusic(impl_->music, loop ? -1 : 0) != 0) {
        TW_LOGW(kTag, "cannot play music \"%s\": %s", name.c_str(), Mix_GetError());
    }
    Mix_VolumeMusic(mixerVolume(impl_->musicVolume));
}

void SdlMixerAudioBackend::stopMusic(bool releaseData) {
    impl_->missingMusic.clear();
    Mix_HaltMusic();
    if (releaseData) impl_->releaseMusic();
}

void SdlMixerAudioBackend::pauseMusic() {
    impl_->missingPaused = true;
    Mix_PauseMusic();
}

void SdlMixerAudioBackend::resumeMusic() {
    impl_->missingPaused = false;
    Mix_ResumeMusic();
}

void SdlMixerAudioBackend::filesArrived() {
    if (impl_->missingMusic.empty() || FileUtils::instance().fullPathForFilename(impl_->missingMusic).empty()) return;
    const std::string name = impl_->missingMusic;
    const bool paused = impl_->missingPaused;
    playMusic(name, impl_->missingLoop);
    if (paused) Mix_PauseMusic();
}

// Paused music still counts as playing, since SDL_mixer does not look at the pause state here.
bool SdlMixerAudioBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlMixerAudioBackend::setMusicVolume(float volume) {
    impl_->musicVolume = clampVolume(volume);
    Mix_VolumeMusic(mixerVolume(impl_->musicVolume));
}

float SdlMixerAudioBackend::getMusicVolume() const { return impl_->musicVolume; }

unsigned SdlMixerAudioBackend::playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) {
    Mix_Chunk* chunk = impl_->effect(name);
    if (!chunk) return 0;
    // The first -1 picks any free channel; the last argument counts extra repeats, so 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        TW_LOGD(kTag, "effect \"%s\" not played: %s", name.c_str(), Mix_GetError());
        return 0;
    }
    // The chunk carries the effects volume; the channel carries this play's gain.
    Mix_Volume(channel, mixerVolume(gain));
    // Panning only lowers the far side: 0 gives 255 and 255, 0.5 gives left 128 and right 255, and
    // -1 gives left 255 and right 0.
    float side = std::isnan(pan) ? 0.f : std::clamp(pan, -1.f, 1.f);
    auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - side)));
    auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + side)));
    Mix_SetPanning(channel, left, right);
    // The id is a running count of started effects, not the channel number.
    return impl_->nextEffectId++;
}

void SdlMixerAudioBackend::setEffectsVolume(float volume) {
    impl_->effectsVolume = clampVolume(volume);
    for (auto& [name, chunk] : impl_->effects) {
        // Null entries stand for files that failed to load and have no volume to set.
        if (chunk) Mix_VolumeChunk(chunk, mixerVolume(impl_->effectsVolume));
    }
}

float SdlMixerAudioBackend::getEffectsVolume() const { return impl_->effectsVolume; }

// -1 means all channels; music does not run on one of them, so it plays on.
void SdlMixerAudioBackend::stopAllEffects() { Mix_HaltChannel(-1); }

}  // namespace tw
