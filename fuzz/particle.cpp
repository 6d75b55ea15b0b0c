/*
 * Parses the input as a particle plist and, only when that succeeds with embedded texture data,
 * decodes the picture too, so one input can reach both stages.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/ParticleConfig.h"
#include "fuzz/FuzzQuiet.h"

TW_FUZZ_SUPPRESS_SDL_LEAKS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    auto config = tw::parseParticleConfig(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    if (config.ok() && !config->textureImageData.empty()) {
        tw::decodeParticleImageData(config->textureImageData, "fuzz.plist");
    }
    return 0;
}
