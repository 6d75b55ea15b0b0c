// The interface's message table: authored in content/strings/strings.csv, checked for every
// message the game looks up, and written to the pack.

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

// Comma-separated rows with quoted cells ("" inside quotes is a quote); \r\n or \n line ends.
bool parseCsv(const std::string& text, std::vector<std::vector<std::string>>* rows, std::string* problem) {
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, cellStarted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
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
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            row.push_back(cell);
            rows->push_back(row);
            row.clear();
            cell.clear();
            cellStarted = false;
        } else {
            cell += c;
            cellStarted = true;
        }
    }
    if (quoted) {
        *problem = "a quoted cell is not closed";
        return false;
    }
    if (cellStarted || !row.empty()) {
        row.push_back(cell);
        rows->push_back(row);
    }
    return true;
}

}  // namespace

bool generateMessages(const GenContext& context, std::string* error) {
    const std::string source = context.contentDir + "/strings/strings.csv";
    std::ifstream in(source, std::ios::binary);
    if (!in) {
        if (error) *error = source + ": missing";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::vector<std::string>> rows;
    std::string problem;
    if (!parseCsv(buffer.str(), &rows, &problem)) {
        if (error) *error = source + ": " + problem;
        return false;
    }
    if (rows.empty() || rows[0].size() < 2 || rows[0][0] != "id" || rows[0][1] != "Name") {
        if (error) *error = source + ": the first row must be the header \"id\",\"Name\"";
        return false;
    }
    std::set<std::string> ids;
    for (size_t r = 1; r < rows.size(); ++r) {
        if (rows[r].size() != 2 || rows[r][0].empty() || rows[r][1].empty()) {
            if (error) *error = source + ": row " + std::to_string(r + 1) + " needs an id and a text";
            return false;
        }
        if (!ids.insert(rows[r][0]).second) {
            if (error) *error = source + ": the id \"" + rows[r][0] + "\" appears twice";
            return false;
        }
    }
    for (const char* required : {"quit_content",
                                 "button_yes",
                                 "button_no",
                                 "button_ok",
                                 "tips_not_play_pre",
                                 "delete_content",
                                 "email_subject",
                                 "restart_content",
                                 "store_readonly",
                                 "store_write_failed",
                                 "level_damaged",
                                 "legend_move_cursor",
                                 "legend_tap_cursor",
                                 "legend_zoom",
                                 "legend_look",
                                 "legend_hint",
                                 "legend_pause",
                                 "legend_tray",
                                 "legend_next_page",
                                 "legend_start",
                                 "legend_choose",
                                 "legend_select",
                                 "legend_resume",
                                 "tray_relaxed",
                                 "complete_timed",
                                 "complete_relaxed",
                                 "complete_no_clock",
                                 "settings_relaxed_mode",
                                 "settings_large_text",
                                 "settings_reduced_motion",
                                 "settings_relaxed_next_level",
                                 "tutorial_1_body",
                                 "tutorial_1_body_relaxed",
                                 "tutorial_2_body",
                                 "tutorial_3_hint",
                                 "tutorial_3_clock",
                                 "tutorial_3_clock_relaxed",
                                 "tutorial_3_bonus",
                                 "tutorial_3_warning"}) {
        if (!ids.count(required)) {
            if (error) *error = source + ": the message \"" + std::string(required) + "\" is missing";
            return false;
        }
    }
    const std::string dir = context.outRoot + "/strings";
    return makeDirectories(dir, error) && writeCsv(dir + "/strings.csv", rows, error);
}

}  // namespace assetgen
