// The web build's number text against the standard library's own std::to_chars and
// std::from_chars (which the desktop build uses): the same text, the same values, the same end
// and the same errors, so saves and dumps read alike on both.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "web/compat/NumberText.h"

namespace {

using tarnwick::compat::readChars;
using tarnwick::compat::shortestChars;

// Reads one text with both parsers and compares error, end position and value. Both results start
// at -7.25, so a failed read that leaves its output untouched has to do so on both sides.
template <typename T>
void expectSameReading(const std::string& text, std::chars_format format) {
    T ours = T(-7.25), theirs = T(-7.25);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto a = readChars(first, last, ours, format);
    const auto b = std::from_chars(first, last, theirs, format);
    EXPECT_EQ(int(a.ec), int(b.ec)) << "\"" << text << "\" format " << int(format);
    EXPECT_EQ(a.ptr - first, b.ptr - first) << "\"" << text << "\" format " << int(format);
    // NaN compares unequal even to itself, so it needs its own check.
    if (std::isnan(theirs)) {
        EXPECT_TRUE(std::isnan(ours)) << text;
    } else {
        EXPECT_EQ(ours, theirs) << "\"" << text << "\" format " << int(format);
        // 0.0 == -0.0 holds, so a lost minus sign shows only through signbit.
        EXPECT_EQ(std::signbit(ours), std::signbit(theirs)) << text;
    }
}

// Writes one value both ways and compares the characters. 64 bytes are ample: the longest shortest
// form of a double, such as -2.2250738585072014e-308, has 24.
template <typename T>
void expectSameText(T value) {
    char ours[64], theirs[64];
    const auto a = shortestChars(ours, ours + sizeof ours, value);
    const auto b = std::to_chars(theirs, theirs + sizeof theirs, value);
    ASSERT_EQ(int(a.ec), int(b.ec));
    EXPECT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << "value " << double(value);
}

TEST(NumberText, ReadsAsTheStandardLibraryDoes) {
    // Besides plain numbers the list holds broken exponents, signs without digits, special names
    // and range limits. "+1" and " 1" must fail, because from_chars takes neither a plus sign nor
    // leading space. "3.5e38" overflows a float but not a double.
    const char* const texts[] = {
        "0",
        "-0",
        "1",
        "-1",
        "42",
        "3.25",
        "-3.25",
        ".5",
        "-.5",
        "5.",
        "007",
        "1e5",
        "1E5",
        "1e+5",
        "1e-5",
        "1e",
        "1e+",
        "1e-",
        "2.5e3x",
        "12abc",
        "",
        "-",
        ".",
        "-.",
        "+1",
        " 1",
        "e5",
        "inf",
        "-inf",
        "INF",
        "infinity",
        "Infinity",
        "infinit",
        "nan",
        "-nan",
        "NaN",
        "nan()",
        "nan(abc_1)",
        "nan(",
        "nan(a-b)",
        "1e400",
        "-1e400",
        "1e-400",
        "4.9e-324",
        "1e-310",
        "3.4e38",
        "3.5e38",
        "1e-46",
        "0.1",
        "0.30000000000000004",
        "123456789012345678901234567890",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "0x10",
        "1..2",
        "1.2.3",
    };
    for (const char* text : texts) {
        // The format moves the end of the number: "1e5" is 100000 in general, but in fixed it is 1
        // with the end at the e. In scientific a text without an exponent, such as "42", is
        // refused.
        for (auto format : {std::chars_format::general, std::chars_format::fixed, std::chars_format::scientific}) {
            expectSameReading<double>(text, format);
            expectSameReading<float>(text, format);
        }
    }
}

TEST(NumberText, WritesTheShortestTextAsTheStandardLibraryDoes) {
    // The values cover both signs of zero, the switch between fixed and scientific text, the
    // smallest subnormal and normal doubles, and both infinities. 9007199254740993 is 2^53 + 1,
    // which a double rounds to 9007199254740992.
    const double doubles[] = {0.0,
                              -0.0,
                              1.0,
                              -1.0,
                              0.1,
                              0.2,
                              0.30000000000000004,
                              100.0,
                              1234.5,
                              1e15,
                              1e16,
                              1e20,
                              1e21,
                              1.5e300,
                              1e-4,
                              1e-5,
                              0.000123,
                              123456789.0,
                              5e-324,
                              2.2250738585072014e-308,
                              std::numeric_limits<double>::max(),
                              1.0 / 3.0,
                              511.99998,
                              120.0,
                              12000.0,
                              123456789012345678.0,
                              9007199254740993.0,
                              4.35e18,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity()};
    for (double v : doubles) expectSameText(v);
    // Floats need their own run, since the shortest text depends on the type: 0.1f is "0.1", while
    // the same value widened to double needs many more digits.
    const float floats[] = {0.f,   -0.f,       1.f,        0.1f,  1.f / 3.f,  3.4028235e38f, 1e-45f,
                            1e-7f, 16777216.f, 55010010.f, 3e10f, 511.99998f, 2.5f};
    for (float v : floats) expectSameText(v);
}

TEST(NumberText, ShortestTextReadsBackExactly) {
    // A spread of magnitudes and digit counts, each written and read again.
    double v = 1.2345678901234567e-300;
    // Each step flips the sign and adds about 0.57 to the decimal exponent, so the digits keep
    // changing.
    for (int i = 0; i < 400; ++i, v *= -3.7) {
        char text[64];
        const auto end = shortestChars(text, text + sizeof text, v).ptr;
        double back = 0;
        ASSERT_EQ(int(readChars(text, end, back).ec), 0) << std::string(text, end);
        // Equality is exact on purpose; a near miss would mean that the text lost bits.
        EXPECT_EQ(back, v) << std::string(text, end);
        if (std::isinf(v)) break;
    }
}

TEST(NumberText, ABufferTooSmallIsSaidAndLeftAlone) {
    char text[4];
    std::memset(text, '#', sizeof text);
    // The shortest form, "123456", needs six characters and the buffer has four.
    const auto result = shortestChars(text, text + sizeof text, 123456.0);
    EXPECT_EQ(result.ec, std::errc::value_too_large);
    // On this error the returned pointer is the end of the buffer, as with std::to_chars, and not
    // the end of any text.
    EXPECT_EQ(result.ptr, text + sizeof text);
    char theirs[4];
    EXPECT_EQ(std::to_chars(theirs, theirs + sizeof theirs, 123456.0).ec, std::errc::value_too_large);
}

}  // namespace
