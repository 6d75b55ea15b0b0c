#pragma once

// The comma-separated tables the game reads.

#include <string>
#include <vector>

namespace assetgen {

// Comma-separated rows, "\n" line ends, cells quoted when they hold a comma or a quote.
bool writeCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows, std::string* error);

}  // namespace assetgen
