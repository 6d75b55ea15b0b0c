#pragma once

#include <cstdint>
#include <random>

namespace tw {

// The one source of randomness of the process. `--seed` fixes it so that runs repeat.
class Random {
public:
    static Random& instance();

    void seed(uint64_t value);
    // Uniform 32-bit value.
    uint32_t next32();
    // Uniform integer in [low, high] inclusive; low when high < low.
    int rangeInclusive(int low, int high);
    // Uniform float in [0, 1).
    float unit();
    // Uniform float in [-1, 1), as particle variances use it.
    float minusOneToOne();
    // Non-negative value below 2^31, as the C library's 48-bit generator hands out.
    long nonNegative31();

private:
    std::mt19937_64 engine_{0x7a72776963ULL};
};

}  // namespace tw
