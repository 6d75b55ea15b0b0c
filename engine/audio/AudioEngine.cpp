#include "engine/audio/AudioEngine.h"

#include "engine/audio/RecordingAudioBackend.h"

namespace tw {

AudioEngine& AudioEngine::instance() {
    // Never destroyed: effects may still be asked for while static objects are torn down.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

AudioEngine::AudioEngine() : backend_(std::make_unique<RecordingAudioBackend>()) {}

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    // A null backend would leave every call dangling; silence is the recording backend.
    backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

}  // namespace tw
