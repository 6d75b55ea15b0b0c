#include <cstddef>
#include <cstdint>
#include <string>

#include "tools/assetgen/levels/LevelDefinition.h"

// Authored level files are read by the asset generator at build time; a broken one must give
// a message, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    assetgen::levels::LevelDefinition level;
    std::string error;
    if (assetgen::levels::parseLevelDefinition(xml, "fuzz.xml", &level, &error)) {
        for (const auto& object : level.objects) (void)assetgen::levels::normalizedEmoji(object.emoji);
    }
    return 0;
}
