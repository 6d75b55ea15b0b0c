#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/assetgen/levels/KindCatalogue.h"

// The kind catalogue is authored by hand and read by the asset generator at build time; a
// broken one must give a message naming the line, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    assetgen::levels::KindCatalogue catalogue;
    std::string error;
    if (catalogue.parse(text, "fuzz.csv", &error)) {
        for (const auto& entry : catalogue.entries()) {
            (void)catalogue.find(entry.emoji);
            (void)catalogue.hasKind(entry.kind);
        }
    }
    return 0;
}
