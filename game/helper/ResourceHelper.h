#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Sets the folders in which every asset is looked up by its bare name, and loads the interface's
// sprite sheets.
class ResourceHelper {
public:
    static ResourceHelper* getInstance();
    // Destroys the singleton; the next getInstance makes a fresh one.
    static void releaseResourceHelper();

    // Image root "ui-1024X768/" and the search paths "ui-1024X768", "ui-1024X768/tutorial",
    // "ui-1024X768/maps", "ui-1024X768/tmx" (the asset root itself is searched last), with the
    // language's own folders before them when the game speaks another language than the first
    // (LanguageHelper).
    void setupResourceDir();
    // The search paths with the folder of a language's own files ("lang/de"; "" for none) first:
    // its "ui-1024X768" and its "ui-1024X768/tutorial".
    static std::vector<std::string> searchPathsFor(const std::string& languageFolder);
    // Stores `directory` followed by "/".
    void setImageRootDir(const std::string& directory);
    const std::string& getImageRootDir() const { return imageRootDir_; }

    // Loads an interface sheet and, beside it, the sheet of the pictures that carry words in the
    // language spoken (LanguageHelper::kCaptionSheet), whose frames the screens ask for by name
    // as they ask for the sheet's. false, logged, when either is missing or malformed.
    static bool addInterfaceSheet(const std::string& plistName);

private:
    ResourceHelper() = default;
    std::string imageRootDir_;
};

}  // namespace tarnwick
