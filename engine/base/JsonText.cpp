#include "engine/base/JsonText.h"

#include <cstdio>

namespace tw {

namespace {

// Length of the valid UTF-8 sequence at `i`, 0 when it is not one.
size_t utf8Length(const std::string& s, size_t i) {
    const auto byte = [&](size_t k) { return (unsigned char)s[k]; };
    unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xc0) != 0x80) return 0;
    }
    if (n == 2 && c < 0xc2) return 0;                                          // overlong
    if (n == 3 && c == 0xe0 && byte(i + 1) < 0xa0) return 0;                   // overlong
    if (n == 3 && c == 0xed && byte(i + 1) >= 0xa0) return 0;                  // surrogate
    if (n == 4 && c == 0xf0 && byte(i + 1) < 0x90) return 0;                   // overlong
    if (n == 4 && (c > 0xf4 || (c == 0xf4 && byte(i + 1) >= 0x90))) return 0;  // beyond U+10FFFF
    return n;
}

}  // namespace

std::string jsonQuote(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        unsigned char c = (unsigned char)text[i];
        size_t n = utf8Length(text, i);
        if (n == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (n == 1) {
            switch (c) {
                case '"':
                    out += "\\\"";
                    break;
                case '\\':
                    out += "\\\\";
                    break;
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                default:
                    if (c < 0x20 || c == 0x7f) {
                        char buffer[8];
                        std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                        out += buffer;
                    } else {
                        out += char(c);
                    }
            }
        } else {
            out.append(text, i, n);
        }
        i += n;
    }
    out += "\"";
    return out;
}

}  // namespace tw
