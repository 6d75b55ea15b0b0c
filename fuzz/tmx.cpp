/*
 * Hands each input as text to the TMX parser under a fixed map path and ignores the result.
 */
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/TmxMapInfo.h"
#include "fuzz/FuzzQuiet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    tw::parseTmx(std::string(reinterpret_cast<const char*>(data), size), "maps/fuzz.tmx");
    return 0;
}
