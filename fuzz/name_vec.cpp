#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/TmxMapInfo.h"
#include "fuzz/FuzzQuiet.h"
#include "game/helper/MapHelper.h"

// Reads arbitrary bytes as a layout map and builds its table of named points.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    auto map = tw::parseTmx(std::string(reinterpret_cast<const char*>(data), size), "tmx/fuzz.tmx");
    if (map) (void)tarnwick::MapHelper::getNameVec(map.value());
    return 0;
}
