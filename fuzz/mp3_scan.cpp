#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/audio/Mp3Scan.h"
#include "fuzz/FuzzQuiet.h"

// Walks arbitrary bytes as the frames of an MP3 file.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    (void)tw::Mp3Scan::findDamage(std::vector<uint8_t>(data, data + size));
    return 0;
}
