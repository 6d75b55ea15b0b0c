#pragma once

// The comma-separated tables of the authored content.

#include <string>
#include <vector>

namespace assetgen {

// Comma-separated rows with quoted cells ("" inside quotes is a quote, and a quoted cell may hold
// line breaks); \r\n or \n line ends; a UTF-8 byte order mark before the first cell is skipped.
// `lines` (when given) gets the line each row starts on, from 1. false with `problem` when a
// quoted cell is not closed.
bool parseCsv(const std::string& text, std::vector<std::vector<std::string>>* rows, std::string* problem,
              std::vector<unsigned>* lines = nullptr);

// The whole file parsed; false with `error` naming the file when it is missing or malformed.
bool readCsvFile(const std::string& path, std::vector<std::vector<std::string>>* rows, std::string* error,
                 std::vector<unsigned>* lines = nullptr);

}  // namespace assetgen
