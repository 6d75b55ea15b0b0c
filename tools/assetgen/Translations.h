#pragma once

// The languages the pack ships and their texts. content/languages/languages.csv lists them (the
// tag and the language's own name), the first being the language the content is written in,
// which every other falls back to. content/languages/TAG.csv translates that content by
// (context, id): "strings", "captions", "email" and "web" name the tables content/strings/*.csv,
// "levelNN" a level folder (its "title" and its objects' ids). Each row also carries the English
// it was made from, so that a text whose English has changed since reads as stale.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assetgen {

struct Language {
    std::string tag;   // "de", "pt-BR": a column name in the pack's tables, a folder name under lang/
    std::string name;  // as the language calls itself: "Deutsch", "Português (Brasil)"
};

// One text of the content a translation may give.
struct SourceText {
    std::string context;
    std::string id;
    std::string english;
};

// Why a text of a translation is not used (it falls back to the English), or a row that
// translates nothing.
struct TranslationProblem {
    enum class Kind {
        Missing,  // no row, or a row with no text
        Stale,    // the row was made from other English than the content's
        Unknown,  // a row for a text the content does not have
    };
    Kind kind = Kind::Missing;
    std::string tag;
    std::string file;   // the translation file
    unsigned line = 0;  // its row's line (0 when there is no row)
    std::string context, id;
    std::string english;         // the content's English ("" for an unknown row)
    std::string translatedFrom;  // the row's English (stale and unknown rows)

    // One line naming the file, the text and what is wrong with it.
    std::string describe() const;
};

class Translations {
public:
    // Only the content's own language: English, named "English".
    Translations();

    // Reads `directory`/languages.csv and the translation file of every language it lists after
    // the first. A missing directory gives English alone. false with `error` naming the file and
    // line when a file is missing or malformed (its header, a row's cells, a tag, a repeated row).
    bool load(const std::string& directory, std::string* error);
    // The same with the files read by `readFile` (a path -> its text, nullopt when missing), for
    // tests and fuzzing.
    using FileReader = std::function<std::optional<std::string>(const std::string& path)>;
    bool parse(const std::string& directory, const FileReader& readFile, std::string* error);

    // The shipped languages, the content's own first.
    const std::vector<Language>& languages() const { return languages_; }
    const Language& fallback() const { return languages_.front(); }

    // The text of (context, id) in `tag`: its translation when a row gives one made from this
    // very English; otherwise (the fallback language, an unknown tag, no row, a stale row) the
    // English itself.
    std::string text(const std::string& tag, const std::string& context, const std::string& id,
                     const std::string& english) const;

    // Every text of every translation that is missing or stale against the content's texts, and
    // every row that translates none of them, in language order, then the content's order.
    std::vector<TranslationProblem> check(const std::vector<SourceText>& content) const;

    // A language tag as languages.csv may give it: two or three lower-case letters, then parts
    // of letters and digits after hyphens ("pt-BR", "zh-Hant"), nothing a folder name could abuse.
    static bool isLanguageTag(const std::string& tag);

private:
    struct Row {
        std::string english;
        std::string text;
        unsigned line = 0;
    };
    using Key = std::pair<std::string, std::string>;  // context, id
    struct File {
        std::string path;
        std::map<Key, Row> rows;
        std::vector<Key> order;  // as the file lists them
    };
    std::vector<Language> languages_;
    std::map<std::string, File> files_;  // by tag
};

// Every text of the content under `contentDir` that a translation may give: the rows of
// strings/strings.csv, captions.csv, email.csv and web.csv (those present), then each level's
// title and object names. false with `error` when a table or a level file is malformed.
bool collectSourceTexts(const std::string& contentDir, std::vector<SourceText>* texts, std::string* error);

// The English of one table of content/strings ("strings", "captions", "email", "web"): its
// rows' id and "Name". false with `error` naming the file when it is missing or malformed (a
// header other than id,Name, a row without both cells, an id given twice).
bool readTextTable(const std::string& path, std::vector<std::pair<std::string, std::string>>* rows, std::string* error);

// A pack table of texts: "id", "Name" (the English) and a column per further language named by its
// tag, each cell the language's text (the English where it has none), its line breaks escaped.
std::vector<std::vector<std::string>> translatedTable(const Translations& languages, const std::string& context,
                                                      const std::vector<std::pair<std::string, std::string>>& rows);

// The text with its line breaks as "\n" and its backslashes as "\\", for the game's tables, which
// read one line per row.
std::string escapeLineBreaks(const std::string& text);

}  // namespace assetgen
