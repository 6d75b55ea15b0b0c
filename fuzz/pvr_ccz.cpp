/*
 * Hands a copy of the input to the PVR CCZ decoder and ignores the result; rejection is fine.
 */
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/Image.h"
#include "fuzz/FuzzQuiet.h"

TW_FUZZ_SUPPRESS_SDL_LEAKS

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    tw::decodePvrCcz(std::vector<uint8_t>(data, data + size), "fuzz.pvr.ccz");
    return 0;
}
