// Floating-point number text in the form std::to_chars and std::from_chars give and take, for
// standard libraries that lack them (the libc++ of Debian's emscripten). Built on the C
// library's printf and strtod, which read and write in the "C" locale there.
#pragma once

#include <charconv>

namespace tarnwick::compat {

// The shortest text that reads back as the same value, fixed or scientific as is shorter
// (fixed on a tie), as std::to_chars(first, last, value) writes it.
std::to_chars_result shortestChars(char* first, char* last, double value);
std::to_chars_result shortestChars(char* first, char* last, float value);

// A number at `first` as std::from_chars reads it: an optional '-', digits with an optional
// fraction, an exponent unless `format` is fixed, or inf, infinity, nan, nan(...); no leading
// space or '+'. Out of range: result_out_of_range, `value` untouched.
std::from_chars_result readChars(const char* first, const char* last, double& value,
                                 std::chars_format format = std::chars_format::general);
std::from_chars_result readChars(const char* first, const char* last, float& value,
                                 std::chars_format format = std::chars_format::general);

}  // namespace tarnwick::compat
