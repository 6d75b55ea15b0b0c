/*
 * Plain colour values with byte channels, plus a float form that converts to the four-byte one.
 */
#pragma once

#include <cstdint>

namespace tw {

struct Color3B {
    // A default-constructed colour is white, not black; the types with an alpha channel also start
    // opaque.
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    static const Color3B WHITE, BLACK, GRAY;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    static const Color4B WHITE, BLACK, TRANSPARENT;
};

// Colour with components in 0..1, as particle definitions give them.
struct Color4F {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
    Color4B toColor4B() const;
};

}  // namespace tw
