/*
 * Hands each input as text to the sprite-sheet parser under a fixed file name and ignores the
 * result.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/SpriteFrameCache.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    tw::parseSpriteSheet(std::string(reinterpret_cast<const char*>(data), size), "fuzz.plist");
    return 0;
}
