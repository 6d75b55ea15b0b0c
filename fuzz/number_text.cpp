#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "web/compat/NumberText.h"

namespace {

// The web build's reading must agree with the standard library's on every input: the same end,
// the same error and the same value; and what it then writes must be the standard's text.
template <typename T>
void compare(const char* first, const char* last, std::chars_format format) {
    T ours = T(1), theirs = T(1);
    const auto a = tarnwick::compat::readChars(first, last, ours, format);
    const auto b = std::from_chars(first, last, theirs, format);
    if (a.ec != b.ec || a.ptr != b.ptr) std::abort();
    if (std::isnan(theirs) != std::isnan(ours)) std::abort();
    if (!std::isnan(theirs) && (ours != theirs || std::signbit(ours) != std::signbit(theirs))) std::abort();
    if (a.ec != std::errc() || std::isnan(ours)) return;
    char mine[64], standard[64];
    const auto x = tarnwick::compat::shortestChars(mine, mine + sizeof mine, ours);
    const auto y = std::to_chars(standard, standard + sizeof standard, ours);
    if (std::string(mine, x.ptr) != std::string(standard, y.ptr)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* first = reinterpret_cast<const char*>(data);
    const char* last = first + size;
    for (auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
        compare<double>(first, last, format);
        compare<float>(first, last, format);
    }
    return 0;
}
