#include "engine/base/Color.h"

#include <algorithm>

namespace tw {

const Color3B Color3B::WHITE{255, 255, 255};
const Color3B Color3B::BLACK{0, 0, 0};
const Color3B Color3B::GRAY{166, 166, 166};
const Color4B Color4B::WHITE{255, 255, 255, 255};
const Color4B Color4B::BLACK{0, 0, 0, 255};
const Color4B Color4B::TRANSPARENT{0, 0, 0, 0};

// Clamped to [0, 255] first, where adding a half and truncating rounds to the nearest.
static uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);  // NOLINT(bugprone-incorrect-roundings)
}

Color4B Color4F::toColor4B() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }

}  // namespace tw
