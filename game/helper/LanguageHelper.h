#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// The language the game speaks. The pack lists its languages in "languages.csv" (columns "tag"
// and "name", the language's own name; the first is the one its texts are written in and the
// one every other falls back to). A table of texts ("strings/strings.csv", a level's
// "DisplayName.csv") holds that language in its column "Name" and every other in a column named
// by its tag; the pictures that carry words lie for each further language under "lang/TAG/" at
// the paths of the first language's, and the search paths look there first.
//
// At launch the language is the host's override (a command line's), else the player's choice as
// stored, else the first of the system's preferred languages that the pack ships (matchLanguage),
// else the first listed.
class LanguageHelper {
public:
    static constexpr const char* kLanguagesFile = "languages.csv";
    // The folder under the asset root that holds each further language's pictures.
    static constexpr const char* kLanguageRoot = "lang";
    // The sheet of the pictures that carry words, loaded beside the interface sheets.
    static constexpr const char* kCaptionSheet = "captions.plist";
    // The player's choice, stored once made (a language tag).
    static constexpr const char* kKeyLanguage = "savedata_language";
    // Posted after the language changed (apply).
    static constexpr const char* kLanguageChangedNotification = "language_changed_notification";

    struct Language {
        std::string tag;
        std::string name;
    };

    static LanguageHelper* getInstance();
    static void resetForTests();

    // Reads the list of languages (English alone without one; a malformed row is logged and
    // skipped) and picks the launch language as above. Sets the search paths for it.
    void setup();

    const std::vector<Language>& getLanguages() const { return languages_; }
    // The language now spoken (a tag of the list).
    const std::string& getLanguage() const { return language_; }
    // Whether it is the first listed, whose texts are the tables' "Name" and whose pictures lie
    // at the root.
    bool isFallback() const { return languages_.empty() || language_ == languages_.front().tag; }
    bool isShipped(const std::string& tag) const;
    // The language's own name, or the tag itself for one the pack does not list.
    std::string nameOf(const std::string& tag) const;

    // Speaks `tag` from now on: the search paths, the message table read again and the sheet of
    // captions loaded again as the next screen asks for it; posts kLanguageChangedNotification.
    // A language the pack does not list is logged and changes nothing (false).
    bool apply(const std::string& tag);
    // Stores `tag` as the player's choice (at once).
    void storeChoice(const std::string& tag);

    // The shipped tag for the first of the `preferred` languages (best first, as a system lists
    // them: "de-AT", "pt_BR", "fr_FR.UTF-8") that one matches, by the whole tag and else by its
    // language alone ("pt-PT" and "pt" find "pt-BR", "de-AT" finds "de"; a shipped tag that is the
    // language alone wins over one with a region). Case and "_" for "-" do not matter; "C" and
    // "POSIX" match nothing. "" when none matches.
    static std::string matchLanguage(const std::vector<std::string>& shipped,
                                     const std::vector<std::string>& preferred);

private:
    LanguageHelper() = default;
    std::vector<Language> languages_;
    std::string language_ = "en";
};

}  // namespace tarnwick
