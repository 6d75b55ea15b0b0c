/*
 * Turns CSV text into rows of string cells and answers lookups by position or by header name.
 * create reads a file and goes through createWithText to initWithText, which fills rows_ by way of
 * parseText and splitLine; after that the table does not change. The number getters are a lookup
 * followed by a static conversion, so a cell outside the table arrives as empty text and converts
 * to 0.
 */
#include "game/common/CSVParse.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "engine/assets/FileUtils.h"

namespace tarnwick {

namespace {
// A literal lives as long as the program, so the pointer given for a missing cell stays valid.
const char* const kEmpty = "";

int clampToInt(long long v) { return int(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// Numbers may be written with grouping commas: strtoll would stop at the first one and read
// "1,250" as 1.
std::string withoutCommas(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ',') out += c;
    return out;
}
}  // namespace

CSVParse* CSVParse::create(const std::string& fileName) {
    auto& files = tw::FileUtils::instance();
    if (files.fullPathForFilename(fileName).empty()) return nullptr;
    auto text = files.getStringFromFile(fileName, true);
    if (!text || text->empty()) return nullptr;
    return createWithText(*text, ",");
}

CSVParse* CSVParse::createWithText(const std::string& text, const std::string& separators) {
    return tw::autoreleaseAfterInit(new CSVParse(), &CSVParse::initWithText, text, separators);
}

bool CSVParse::initWithText(const std::string& text, const std::string& separators) {
    if (text.empty()) return false;
    separators_ = separators;
    rows_ = parseText(text, separators_);
    return true;
}

// Blank lines become empty rows, so a row index plus one is the line number in the text.
// "a\n\nb\n" gives three rows, the middle one empty; the final line end adds none.
std::vector<std::vector<std::string>> CSVParse::parseText(const std::string& text, const std::string& separators) {
    std::vector<std::vector<std::string>> rows;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, (end == std::string::npos ? text.size() : end) - start);
        // Windows line ends leave a "\r": everything from the last one on goes.
        size_t cr = line.rfind('\r');
        if (cr != std::string::npos) line.erase(cr);
        rows.push_back(splitLine(line, separators));
        start = next;
    }
    return rows;
}

// The line a,"b,c",d gives the fields a, then b,c, then d. An empty line has no fields at all,
// while "a," has two, the second one empty.
std::vector<std::string> CSVParse::splitLine(const std::string& line, const std::string& separators) {
    std::vector<std::string> fields;
    if (line.empty()) return fields;
    const size_t n = line.size();
    size_t i = 0;
    for (;;) {
        std::string field;
        size_t stop;  // where the field's text ends: a separator or n
        // A quote opens a quoted field only as its first character; further on in a plain field it
        // is ordinary text.
        if (i < n && line[i] == '"') {
            size_t j = i + 1;
            bool closed = false;
            while (j < n) {
                if (line[j] == '"') {
                    // Two quotes in a row inside a quoted field stand for one quote and do not
                    // close it.
                    if (j + 1 < n && line[j + 1] == '"') {
                        field += '"';
                        j += 2;
                        continue;
                    }
                    ++j;
                    closed = true;
                    break;
                }
                field += line[j++];
            }
            if (!closed) {
                // An unclosed quote takes the rest of the line, separators included.
                fields.push_back(std::move(field));
                return fields;
            }
            // Text between the closing quote and the next separator is kept: "ab"cd gives abcd.
            stop = line.find_first_of(separators, j);
            field.append(line, j, (stop == std::string::npos ? n : stop) - j);
        } else {
            // i equals n after a separator at the very end of the line; the empty last field is
            // then added and the loop ends.
            stop = i < n ? line.find_first_of(separators, i) : std::string::npos;
            if (i < n) field.assign(line, i, (stop == std::string::npos ? n : stop) - i);
        }
        fields.push_back(std::move(field));
        if (stop == std::string::npos) return fields;
        i = stop + 1;
    }
}

const char* CSVParse::getDatas(unsigned row, const std::string& columnName) const {
    int column = findRowsData(0, columnName);
    if (column < 0) return kEmpty;
    return getData(row, unsigned(column));
}

const char* CSVParse::getData(unsigned row, unsigned column) const {
    if (row >= rows_.size() || column >= rows_[row].size()) return kEmpty;
    return rows_[row][column].c_str();
}

int CSVParse::findRowsData(unsigned row, const std::string& name) const {
    if (row >= rows_.size()) return -1;
    const auto& header = rows_[0];
    for (size_t c = 0; c < header.size(); ++c)
        if (header[c] == name) return int(c);
    return -1;
}

// The header row is searched as well, so a value equal to the column's own name gives 0. Rows too
// short for the column are passed over.
int CSVParse::findColsData(unsigned column, const std::string& value) const {
    for (size_t r = 0; r < rows_.size(); ++r)
        if (column < rows_[r].size() && rows_[r][column] == value) return int(r);
    return -1;
}

int CSVParse::toInteger(const std::string& text) {
    std::string digits = withoutCommas(text);
    errno = 0;
    // strtoll gives 0 for text without a number and the nearest long long limit on overflow, which
    // the clamp then brings into int.
    long long v = std::strtoll(digits.c_str(), nullptr, 10);
    return clampToInt(v);
}

float CSVParse::toFloat(const std::string& text) {
    std::string digits = withoutCommas(text);
    return std::strtof(digits.c_str(), nullptr);
}

// Parts fill from the left, so "1:02:03" is 3600 + 120 + 3 = 3723, "1:30" is an hour and a half
// (5400) and a lone "5" is five hours. Anything after a third part is ignored.
int CSVParse::toSeconds(const std::string& text) {
    long long parts[3] = {0, 0, 0};
    size_t start = 0;
    for (int k = 0; k < 3 && start <= text.size(); ++k) {
        size_t colon = text.find(':', start);
        std::string part = text.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        // Each part is held within int so that the products and their sum below cannot overflow
        // long long.
        parts[k] = std::clamp<long long>(std::strtoll(part.c_str(), nullptr, 10), INT_MIN, INT_MAX);
        if (colon == std::string::npos) break;
        start = colon + 1;
    }
    return clampToInt(parts[0] * 3600 + parts[1] * 60 + parts[2]);
}

int CSVParse::getDataValue(unsigned row, unsigned column) const { return toInteger(getData(row, column)); }
float CSVParse::getDataFloat(unsigned row, unsigned column) const { return toFloat(getData(row, column)); }
int CSVParse::getDataValues(unsigned row, const std::string& name) const { return toInteger(getDatas(row, name)); }
float CSVParse::getDataFloats(unsigned row, const std::string& name) const { return toFloat(getDatas(row, name)); }
int CSVParse::getDataSecond(unsigned row, unsigned column) const { return toSeconds(getData(row, column)); }
int CSVParse::getDataSeconds(unsigned row, const std::string& name) const { return toSeconds(getDatas(row, name)); }

}  // namespace tarnwick
