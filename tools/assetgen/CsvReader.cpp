#include "tools/assetgen/CsvReader.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}
}  // namespace

bool parseCsv(const std::string& text, std::vector<std::vector<std::string>>* rows, std::string* problem,
              std::vector<unsigned>* lines) {
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, cellStarted = false;
    unsigned line = 1, rowLine = 1;
    const size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (size_t i = start; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                // A line break inside a cell reads the same from a file with Windows line ends.
            } else {
                cell += c;
            }
        } else if (c == '"' && !cellStarted) {
            quoted = cellStarted = true;
        } else if (c == ',') {
            row.push_back(cell);
            cell.clear();
            cellStarted = false;
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                ++line;
            }
            row.push_back(cell);
            rows->push_back(row);
            if (lines) lines->push_back(rowLine);
            rowLine = line;
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        *problem = "a quoted cell that starts on line " + std::to_string(rowLine) + " is not closed";
        return false;
    }
    if (cellStarted || !row.empty()) {
        row.push_back(cell);
        rows->push_back(row);
        if (lines) lines->push_back(rowLine);
    }
    return true;
}

bool readCsvFile(const std::string& path, std::vector<std::vector<std::string>>* rows, std::string* error,
                 std::vector<unsigned>* lines) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, path + ": missing");
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string problem;
    if (!parseCsv(buffer.str(), rows, &problem, lines)) return fail(error, path + ": " + problem);
    return true;
}

}  // namespace assetgen
