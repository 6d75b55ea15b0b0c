#include "web/compat/NumberText.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tarnwick::compat {

namespace {

// The test must run in the value's own type: "1e-01" read by strtof equals 0.1f, while strtod's
// result differs from 0.1f widened to double.
template <typename T>
T readBack(const char* text);
template <>
float readBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <>
double readBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

template <typename T>
std::string shortestText(T value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const int maxDigits = sizeof(T) == sizeof(float) ? 9 : 17;
    char buffer[64];
    int digits = 1;
    for (; digits < maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
        if (readBack<T>(buffer) == value) break;
    }
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, double(value));
    // [-]d[.ddd]e[+-]xx: the sign, the significant digits and the decimal exponent.
    std::string text(buffer);
    std::string sign;
    if (text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const size_t e = text.find('e');
    const int exponent = std::atoi(text.c_str() + e + 1);
    std::string mantissa = text.substr(0, e);
    mantissa.erase(std::remove(mantissa.begin(), mantissa.end(), '.'), mantissa.end());
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();

    std::string scientific = mantissa.substr(0, 1);
    // GCC 12 at -O3 sees an overlap in "." + a temporary string that cannot happen (a false
    // -Wrestrict inside std::string's insert).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
    if (mantissa.size() > 1) scientific += "." + mantissa.substr(1);
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exponentText;

    std::string fixed;
    const int length = int(mantissa.size());
    if (exponent >= 0) {
        if (length <= exponent + 1) {
            // An integer past the last significant digit is written out exactly, as printf's %.0f
            // does, not padded with zeros (the same length either way).
            char whole[400];
            std::snprintf(whole, sizeof whole, "%.0f", std::fabs(double(value)));
            fixed = whole;
        } else {
            fixed = mantissa.substr(0, size_t(exponent) + 1) + "." + mantissa.substr(size_t(exponent) + 1);
        }
    } else {
        fixed = "0." + std::string(size_t(-exponent - 1), '0') + mantissa;
    }
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

template <typename T>
std::to_chars_result writeShortest(char* first, char* last, T value) {
    const std::string text = shortestText(value);
    if (last - first < std::ptrdiff_t(text.size())) return {last, std::errc::value_too_large};
    std::copy(text.begin(), text.end(), first);
    return {first + text.size(), std::errc()};
}

// `word` must be lower-case letters, since only the input is folded, by setting bit 0x20.
bool startsWithNoCase(const char* first, const char* last, const char* word) {
    const size_t n = std::strlen(word);
    if (size_t(last - first) < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if ((first[i] | 0x20) != word[i]) return false;
    }
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isNanChar(char c) { return isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

// The length of the number at `first`, 0 when there is none.
size_t numberLength(const char* first, const char* last, std::chars_format format) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // The longer word goes first, or "infinity" would end after "inf".
    if (startsWithNoCase(p, last, "infinity")) return size_t(p + 8 - first);
    if (startsWithNoCase(p, last, "inf")) return size_t(p + 3 - first);
    if (startsWithNoCase(p, last, "nan")) {
        p += 3;
        if (p < last && *p == '(') {
            const char* q = p + 1;
            while (q < last && isNanChar(*q)) ++q;
            // An unclosed or odd bracket is left unread: "nan(x" has length 3.
            if (q < last && *q == ')') p = q + 1;
        }
        return size_t(p - first);
    }
    const char* digitsStart = p;
    while (p < last && isDigit(*p)) ++p;
    bool anyDigit = p > digitsStart;
    if (p < last && *p == '.') {
        const char* fraction = p + 1;
        const char* q = fraction;
        while (q < last && isDigit(*q)) ++q;
        // "5." and ".5" both count, a lone "." does not.
        if (anyDigit || q > fraction) {
            anyDigit = true;
            p = q;
        }
    }
    if (!anyDigit) return 0;
    const bool exponentAllowed = (int(format) & int(std::chars_format::scientific)) != 0;
    const bool exponentRequired = format == std::chars_format::scientific;
    if (exponentAllowed && p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        const char* exponentDigits = q;
        while (q < last && isDigit(*q)) ++q;
        // An exponent without digits is left out: "1e+" has length 1 in general format, but is no
        // number when the exponent is required.
        if (q > exponentDigits) p = q;
        else if (exponentRequired) return 0;
    } else if (exponentRequired) {
        return 0;
    }
    return size_t(p - first);
}

template <typename T>
std::from_chars_result readNumber(const char* first, const char* last, T& value, std::chars_format format) {
    const size_t length = numberLength(first, last, format);
    if (length == 0) return {first, std::errc::invalid_argument};
    // The copy gives strtod its terminator and keeps it from reading on, as it would with the hex
    // form "0x1", measured here as "0".
    const std::string text(first, length);
    errno = 0;
    const T parsed =
        sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), nullptr)) : T(std::strtod(text.c_str(), nullptr));
    // Too large for the type, or too small to be anything but zero.
    if (errno == ERANGE && (std::isinf(parsed) || parsed == 0)) return {first + length, std::errc::result_out_of_range};
    // A subnormal such as 1e-310 gets here even if ERANGE was set, as it is neither infinite nor
    // zero.
    value = parsed;
    return {first + length, std::errc()};
}

}  // namespace

std::to_chars_result shortestChars(char* first, char* last, double value) { return writeShortest(first, last, value); }
// Passing the float on as a double would print 0.1f as 0.10000000149011612.
std::to_chars_result shortestChars(char* first, char* last, float value) { return writeShortest(first, last, value); }

std::from_chars_result readChars(const char* first, const char* last, double& value, std::chars_format format) {
    return readNumber(first, last, value, format);
}
std::from_chars_result readChars(const char* first, const char* last, float& value, std::chars_format format) {
    return readNumber(first, last, value, format);
}

}  // namespace tarnwick::compat
