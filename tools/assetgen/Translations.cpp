#include "tools/assetgen/Translations.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <set>

#include "tools/assetgen/CsvReader.h"
#include "tools/assetgen/levels/LevelDefinition.h"

namespace assetgen {

namespace {

// Control characters in a quoted text, so that a message shows where a stray one hides.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') out += "\\n";
        else if (c == '"') out += "\\\"";
        else out += c;
    }
    return out + "\"";
}

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool isLower(char c) { return c >= 'a' && c <= 'z'; }
bool isAlnum(char c) { return isLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The tables of content/strings a translation's context may name, in the order they are read.
const char* const kTables[] = {"strings", "captions", "email", "web"};

}  // namespace

std::string TranslationProblem::describe() const {
    const std::string where = file + (line ? ":" + std::to_string(line) : "") + ": " + context + "," + id;
    switch (kind) {
        case Kind::Missing:
            return where + " has no text in " + tag + "; the English " + quotedText(english) + " is used";
        case Kind::Stale:
            return where + " was translated from " + quotedText(translatedFrom) + ", but the English is now " +
                   quotedText(english) + "; the English is used until the text is translated again";
        case Kind::Unknown:
            return where + " translates no text of the content (" + quotedText(translatedFrom) + "); it is left out";
    }
    return where;
}

Translations::Translations() { languages_.push_back({"en", "English"}); }

bool Translations::isLanguageTag(const std::string& tag) {
    size_t i = 0;
    while (i < tag.size() && isLower(tag[i])) ++i;
    if (i < 2 || i > 3) return false;
    while (i < tag.size()) {
        if (tag[i] != '-') return false;
        const size_t start = ++i;
        while (i < tag.size() && isAlnum(tag[i])) ++i;
        if (i - start < 1 || i - start > 8) return false;
    }
    return true;
}

bool Translations::load(const std::string& directory, std::string* error) {
    const std::string listPath = directory + "/languages.csv";
    std::error_code ignored;
    if (!std::filesystem::exists(listPath, ignored)) return true;
    auto readFile = [](const std::string& path) -> std::optional<std::string> {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::stringstream buffer;
        buffer << in.rdbuf();
        return buffer.str();
    };
    return parse(directory, readFile, error);
}

bool Translations::parse(const std::string& directory, const FileReader& readFile, std::string* error) {
    const std::string listPath = directory + "/languages.csv";
    auto readTable = [&](const std::string& path, std::vector<std::vector<std::string>>* rows,
                         std::vector<unsigned>* lines) {
        const std::optional<std::string> text = readFile(path);
        if (!text) return fail(error, path + ": missing");
        std::string problem;
        if (!parseCsv(*text, rows, &problem, lines)) return fail(error, path + ": " + problem);
        return true;
    };
    std::vector<std::vector<std::string>> rows;
    std::vector<unsigned> lines;
    if (!readTable(listPath, &rows, &lines)) return false;
    if (rows.empty() || rows[0] != std::vector<std::string>{"tag", "name"})
        return fail(error, listPath + ": the first row must be the header \"tag\",\"name\"");
    std::vector<Language> languages;
    std::set<std::string> tags;
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::string where = listPath + ":" + std::to_string(lines[r]) + ": ";
        if (rows[r] == std::vector<std::string>{""}) continue;  // a blank line
        if (rows[r].size() != 2 || rows[r][1].empty())
            return fail(error, where + "a language needs a tag and its name");
        if (!isLanguageTag(rows[r][0]))
            return fail(error, where + quotedText(rows[r][0]) + " is no language tag (such as \"de\" or \"pt-BR\")");
        if (!tags.insert(rows[r][0]).second)
            return fail(error, where + "the language " + rows[r][0] + " is listed twice");
        languages.push_back({rows[r][0], rows[r][1]});
    }
    if (languages.empty()) return fail(error, listPath + ": lists no language");

    std::map<std::string, File> files;
    for (size_t l = 1; l < languages.size(); ++l) {
        const std::string& tag = languages[l].tag;
        File& file = files[tag];
        file.path = directory + "/" + tag + ".csv";
        std::vector<std::vector<std::string>> cells;
        std::vector<unsigned> at;
        if (!readTable(file.path, &cells, &at)) return false;
        if (cells.empty() || cells[0] != std::vector<std::string>{"context", "id", "en", "text"})
            return fail(error, file.path + ": the first row must be the header \"context\",\"id\",\"en\",\"text\"");
        for (size_t r = 1; r < cells.size(); ++r) {
            const std::string where = file.path + ":" + std::to_string(at[r]) + ": ";
            if (cells[r] == std::vector<std::string>{""}) continue;
            if (cells[r].size() != 4) {
                return fail(error, where + "a row has 4 cells (context, id, en, text), this one " +
                                       std::to_string(cells[r].size()) + "; is a comma or a quote mark unquoted?");
            }
            const Key key{cells[r][0], cells[r][1]};
            if (key.first.empty() || key.second.empty()) return fail(error, where + "a row needs a context and an id");
            if (!file.rows.emplace(key, Row{cells[r][2], cells[r][3], at[r]}).second)
                return fail(error, where + key.first + "," + key.second + " is translated twice");
            file.order.push_back(key);
        }
    }
    languages_ = std::move(languages);
    files_ = std::move(files);
    return true;
}

std::string Translations::text(const std::string& tag, const std::string& context, const std::string& id,
                               const std::string& english) const {
    auto file = files_.find(tag);
    if (file == files_.end()) return english;
    auto row = file->second.rows.find(Key{context, id});
    if (row == file->second.rows.end() || row->second.text.empty() || row->second.english != english) return english;
    return row->second.text;
}

std::vector<TranslationProblem> Translations::check(const std::vector<SourceText>& content) const {
    std::vector<TranslationProblem> problems;
    std::set<Key> known;
    for (const SourceText& s : content) known.insert(Key{s.context, s.id});
    for (size_t l = 1; l < languages_.size(); ++l) {
        const std::string& tag = languages_[l].tag;
        const File& file = files_.at(tag);
        for (const SourceText& s : content) {
            TranslationProblem p;
            p.tag = tag;
            p.file = file.path;
            p.context = s.context;
            p.id = s.id;
            p.english = s.english;
            auto row = file.rows.find(Key{s.context, s.id});
            if (row == file.rows.end() || row->second.text.empty()) {
                p.kind = TranslationProblem::Kind::Missing;
            } else if (row->second.english != s.english) {
                p.kind = TranslationProblem::Kind::Stale;
                p.translatedFrom = row->second.english;
            } else {
                continue;
            }
            if (row != file.rows.end()) p.line = row->second.line;
            problems.push_back(std::move(p));
        }
        for (const Key& key : file.order) {
            if (known.count(key)) continue;
            const Row& row = file.rows.at(key);
            TranslationProblem p;
            p.kind = TranslationProblem::Kind::Unknown;
            p.tag = tag;
            p.file = file.path;
            p.line = row.line;
            p.context = key.first;
            p.id = key.second;
            p.translatedFrom = row.english;
            problems.push_back(std::move(p));
        }
    }
    return problems;
}

bool readTextTable(const std::string& path, std::vector<std::pair<std::string, std::string>>* rows,
                   std::string* error) {
    std::vector<std::vector<std::string>> cells;
    std::vector<unsigned> lines;
    if (!readCsvFile(path, &cells, error, &lines)) return false;
    if (cells.empty() || cells[0].size() < 2 || cells[0][0] != "id" || cells[0][1] != "Name")
        return fail(error, path + ": the first row must be the header \"id\",\"Name\"");
    std::set<std::string> ids;
    for (size_t r = 1; r < cells.size(); ++r) {
        const std::string where = path + ":" + std::to_string(lines[r]) + ": ";
        if (cells[r].size() != 2 || cells[r][0].empty() || cells[r][1].empty())
            return fail(error, where + "a row needs an id and a text");
        if (!ids.insert(cells[r][0]).second) return fail(error, where + "the id \"" + cells[r][0] + "\" appears twice");
        rows->emplace_back(cells[r][0], cells[r][1]);
    }
    return true;
}

std::string escapeLineBreaks(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::vector<std::vector<std::string>> translatedTable(const Translations& languages, const std::string& context,
                                                      const std::vector<std::pair<std::string, std::string>>& rows) {
    std::vector<std::string> header = {"id", "Name"};
    for (size_t l = 1; l < languages.languages().size(); ++l) header.push_back(languages.languages()[l].tag);
    std::vector<std::vector<std::string>> table = {header};
    for (const auto& [id, english] : rows) {
        std::vector<std::string> row = {escapeLineBreaks(id), escapeLineBreaks(english)};
        for (size_t l = 1; l < languages.languages().size(); ++l)
            row.push_back(escapeLineBreaks(languages.text(languages.languages()[l].tag, context, id, english)));
        table.push_back(std::move(row));
    }
    return table;
}

bool collectSourceTexts(const std::string& contentDir, std::vector<SourceText>* texts, std::string* error) {
    std::error_code ignored;
    for (const char* table : kTables) {
        const std::string path = contentDir + "/strings/" + table + ".csv";
        if (!std::filesystem::exists(path, ignored)) continue;
        std::vector<std::pair<std::string, std::string>> rows;
        if (!readTextTable(path, &rows, error)) return false;
        for (auto& [id, english] : rows) texts->push_back({table, id, english});
    }
    std::vector<levels::LevelDefinition> levels;
    if (!std::filesystem::exists(contentDir + "/levels", ignored)) return true;
    if (!levels::loadLevelDefinitions(contentDir + "/levels", &levels, error)) return false;
    for (const levels::LevelDefinition& level : levels) {
        texts->push_back({level.folderid, "title", level.title});
        for (const levels::ObjectDefinition& o : level.objects) texts->push_back({level.folderid, o.id, o.name});
    }
    return true;
}

}  // namespace assetgen
