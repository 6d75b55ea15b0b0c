// The interface's message table and the other texts of content/strings: checked for every
// message the game looks up, given a column per shipped language, and written to the pack.

#include <cstdio>
#include <set>
#include <vector>

#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

// The messages the game shows: a table without one of them is refused.
const char* const kRequiredMessages[] = {
    "quit_content",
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
    "tutorial_3_warning",
};

// The web page's own messages (web/page/app.js looks them up).
const char* const kRequiredPageTexts[] = {
    "loading", "loading_scene", "offline_scene",  "offline_game",          "rotate", "play_again",
    "updated", "stopped",       "could_not_load", "could_not_read_scenes", "closed",
};

using TextRows = std::vector<std::pair<std::string, std::string>>;

bool requireIds(const std::string& path, const TextRows& rows, const std::vector<const char*>& required,
                std::string* error) {
    std::set<std::string> ids;
    for (const auto& [id, text] : rows) ids.insert(id);
    for (const char* id : required)
        if (!ids.count(id)) return fail(error, path + ": the text \"" + std::string(id) + "\" is missing");
    return true;
}

template <size_t N>
std::vector<const char*> listOf(const char* const (&ids)[N]) {
    return std::vector<const char*>(ids, ids + N);
}

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", c);
            out += code;
        } else {
            out += char(c);
        }
    }
    return out + "\"";
}

}  // namespace

bool generateMessages(const GenContext& context, std::string* error) {
    const std::string dir = context.contentDir + "/strings";
    TextRows messages, email, page;
    if (!readTextTable(dir + "/strings.csv", &messages, error) ||
        !requireIds(dir + "/strings.csv", messages, listOf(kRequiredMessages), error))
        return false;
    if (!readTextTable(dir + "/email.csv", &email, error) || !requireIds(dir + "/email.csv", email, {"body"}, error) ||
        !readTextTable(dir + "/web.csv", &page, error) ||
        !requireIds(dir + "/web.csv", page, listOf(kRequiredPageTexts), error))
        return false;

    // The game reads one line per row, so a text's line breaks travel as "\n" (and a backslash as
    // "\\"); the share e-mail's body is one of its messages.
    std::vector<std::vector<std::string>> table = translatedTable(context.languages(), "strings", messages);
    for (auto& row : translatedTable(context.languages(), "email", email)) {
        if (row[0] != "body") continue;
        row[0] = "email_body";
        table.push_back(std::move(row));
    }

    const Translations& languages = context.languages();
    std::vector<std::vector<std::string>> list = {{"tag", "name"}};
    for (const Language& l : languages.languages()) list.push_back({l.tag, l.name});

    // The web page reads its own texts before the game starts, in the language it picks.
    std::string json = "{\n \"languages\": [";
    for (size_t l = 0; l < languages.languages().size(); ++l) {
        const Language& language = languages.languages()[l];
        json += std::string(l ? ", " : "") + "{\"tag\": " + jsonString(language.tag) +
                ", \"name\": " + jsonString(language.name) + "}";
    }
    json += "],\n \"texts\": {";
    for (size_t l = 0; l < languages.languages().size(); ++l) {
        const std::string& tag = languages.languages()[l].tag;
        json += std::string(l ? "," : "") + "\n  " + jsonString(tag) + ": {";
        for (size_t i = 0; i < page.size(); ++i) {
            json += std::string(i ? ", " : "") + jsonString(page[i].first) + ": " +
                    jsonString(languages.text(tag, "web", page[i].first, page[i].second));
        }
        json += "}";
    }
    json += "\n }\n}\n";

    const std::string out = context.outRoot + "/strings";
    return makeDirectories(out, error) && writeCsv(out + "/strings.csv", table, error) &&
           writeCsv(context.outRoot + "/languages.csv", list, error) && writeText(out + "/page.json", json, error);
}

}  // namespace assetgen
