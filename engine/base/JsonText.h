#pragma once

#include <string>

namespace tw {

// A JSON string literal (quotes included) of `text`. Bytes that are not valid UTF-8 become
// U+FFFD, so that what is written always parses, whatever a name or a file held.
std::string jsonQuote(const std::string& text);

}  // namespace tw
