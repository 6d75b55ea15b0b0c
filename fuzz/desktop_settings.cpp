#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzQuiet.h"
#include "host/HostPlatformBridge.h"

// Reads arbitrary bytes as the desktop's settings.ini. Whatever it keeps must still be a value
// the bridge may act on: the provider one of the two it knows, the addresses free of control
// characters and spaces (they are handed to the URL opener).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = fuzzQuietInit();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto settings = tarnwick::HostPlatformBridge::parseSettings(text);
    if (settings.adsProvider != "none" && settings.adsProvider != "test") std::abort();
    for (const std::string* address : {&settings.storeUrl, &settings.moreGamesUrl}) {
        for (unsigned char c : *address) {
            if (c <= 0x20 || c == 0x7f) std::abort();
        }
    }
    return 0;
}
