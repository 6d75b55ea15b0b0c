// Floating-point std::to_chars / std::from_chars for standard libraries that lack them (the
// libc++ of Debian's emscripten). Included ahead of every source by the web build, which sets
// the TARNWICK_COMPAT_* macros from what the library was found to be missing, so that the
// engine and the game use the standard calls unchanged.
#pragma once

#include "web/compat/NumberText.h"

namespace std {
#if defined(TARNWICK_COMPAT_TO_CHARS_FLOAT)
inline to_chars_result to_chars(char* first, char* last, float value) {
    return tarnwick::compat::shortestChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
    return tarnwick::compat::shortestChars(first, last, value);
}
#endif
#if defined(TARNWICK_COMPAT_FROM_CHARS_FLOAT)
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format format = chars_format::general) {
    return tarnwick::compat::readChars(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format format = chars_format::general) {
    return tarnwick::compat::readChars(first, last, value, format);
}
#endif
}  // namespace std
