// Floating-point std::to_chars / std::from_chars for standard libraries that lack them (the
// libc++ of Debian's emscripten). Included ahead of every source by the web build, which sets
// the TARNWICK_COMPAT_* macros from what the library was found to be missing, so that the
// engine and the game use the standard calls unchanged.
#pragma once

#include <charconv>

#if defined(TARNWICK_COMPAT_CHARS_FORMAT) || defined(TARNWICK_COMPAT_TO_CHARS_FLOAT) || \
    defined(TARNWICK_COMPAT_FROM_CHARS_FLOAT)
namespace std {
#if defined(TARNWICK_COMPAT_CHARS_FORMAT)
enum class chars_format { scientific = 0x1, fixed = 0x2, hex = 0x4, general = fixed | scientific };
#endif
#if defined(TARNWICK_COMPAT_TO_CHARS_FLOAT)
// The shortest text that reads back as the same value, fixed or scientific as is shorter.
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
#endif
#if defined(TARNWICK_COMPAT_FROM_CHARS_FLOAT)
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);
#endif
}  // namespace std
#endif
