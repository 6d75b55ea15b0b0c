/*
 * Builds the whole table as one string in memory and hands it to writeText in a single call,
 * returning that result unchanged.
 */
#include "tools/assetgen/CsvWriter.h"

#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

bool writeCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows, std::string* error) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            const std::string& cell = row[i];
            // Line breaks force quoting too, and inner quotes are doubled: a"b is written as
            // "a""b".
            if (cell.find_first_of(",\"\n\r") != std::string::npos) {
                out += '"';
                for (char c : cell) {
                    if (c == '"') out += '"';
                    out += c;
                }
                out += '"';
            } else {
                out += cell;
            }
        }
        out += '\n';
    }
    return writeText(path, out, error);
}

}  // namespace assetgen
