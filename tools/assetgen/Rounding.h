#pragma once

// Rounding as std::lround does it (halves away from zero), for the pixel loops that round
// millions of values a run: the library's lround is a call that the compiler does not inline.

namespace assetgen {

// std::lround(v) for 0 <= v < 2^31 (and 0 for -0.5 < v < 0), exactly: the fraction left after
// truncating is exact in floating point, so comparing it with one half decides as lround does.
inline int roundNonNegative(double v) {
    const int whole = static_cast<int>(v);
    return whole + (v - whole >= 0.5 ? 1 : 0);
}

inline int roundNonNegative(float v) {
    const int whole = static_cast<int>(v);
    return whole + (v - static_cast<float>(whole) >= 0.5f ? 1 : 0);
}

}  // namespace assetgen
