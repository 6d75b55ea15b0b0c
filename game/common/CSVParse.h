#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace tarnwick {

// A comma-separated table read in one go: one text line is one row, a field may be quoted,
// row 0 names the columns. Cells are kept exactly as parsed (no trimming, no conversion) and
// rows may have different lengths. Every lookup outside the table gives the empty string.
class CSVParse : public tw::Ref {
public:
    // Opens `fileName` through the asset search paths with "," as separator. nullptr when
    // the file is missing, unreadable or empty. Auto-released: retain it to keep it.
    static CSVParse* create(const std::string& fileName);
    // The same from text already in memory (tests, fuzzing). nullptr when `text` is empty.
    static CSVParse* createWithText(const std::string& text, const std::string& separators = ",");

    // Rows, header row included.
    size_t getRows() const { return rows_.size(); }
    const std::vector<std::vector<std::string>>& getAllRows() const { return rows_; }

    // The cell of `row` in the column whose header equals `columnName` exactly. The pointer is
    // owned by the table and valid while it lives.
    const char* getDatas(unsigned row, const std::string& columnName) const;
    // The cell at (row, column), or "" when the row is missing or too short.
    const char* getData(unsigned row, unsigned column) const;
    // The first column of row 0 whose header equals `name`, or -1. `row` only has to exist.
    int findRowsData(unsigned row, const std::string& name) const;
    // The first row whose cell in `column` equals `value`, or -1.
    int findColsData(unsigned column, const std::string& value) const;

    // A cell as a number after removing every ","; an empty or non-numeric cell gives 0.
    int getDataValue(unsigned row, unsigned column) const;
    float getDataFloat(unsigned row, unsigned column) const;
    int getDataValues(unsigned row, const std::string& columnName) const;
    float getDataFloats(unsigned row, const std::string& columnName) const;
    // A cell "h:m:s" as a number of seconds (missing parts count 0).
    int getDataSecond(unsigned row, unsigned column) const;
    int getDataSeconds(unsigned row, const std::string& columnName) const;

    // Splits one line (already cut at "\n" and "\r") into fields. `separators` is the set of
    // characters that end a plain field.
    static std::vector<std::string> splitLine(const std::string& line, const std::string& separators);
    // Cuts `text` into lines and each line into fields.
    static std::vector<std::vector<std::string>> parseText(const std::string& text, const std::string& separators);

    // Text to number the way getDataValue and getDataSecond read cells.
    static int toInteger(const std::string& text);
    static float toFloat(const std::string& text);
    static int toSeconds(const std::string& text);

private:
    CSVParse() = default;
    bool initWithText(const std::string& text, const std::string& separators);

    std::string separators_ = ",";
    std::vector<std::vector<std::string>> rows_;
};

}  // namespace tarnwick
