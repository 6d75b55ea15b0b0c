/*
 * Draws all values from one shared 64-bit engine, so the order of calls decides which number each
 * caller gets.
 */
#include "engine/base/Random.h"

namespace tw {

Random& Random::instance() {
    static Random random;
    return random;
}

void Random::seed(uint64_t value) { engine_.seed(value); }

uint32_t Random::next32() { return static_cast<uint32_t>(engine_() >> 32); }

int Random::rangeInclusive(int low, int high) {
    if (high <= low) return low;
    // Widening to 64 bits avoids int overflow; 1..6 gives span 6 and remainders 0..5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(high) - low) + 1;
    return static_cast<int>(low + static_cast<int64_t>(engine_() % span));
}

// Keeps 24 bits, which a float holds exactly, so the result cannot round up to 1.
float Random::unit() { return static_cast<float>((engine_() >> 40) * (1.0 / 16777216.0)); }

float Random::minusOneToOne() { return unit() * 2.f - 1.f; }

long Random::nonNegative31() { return static_cast<long>(engine_() >> 33); }

}  // namespace tw
