#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tools/assetgen/Translations.h"

// The list of languages and the translations are authored by hand (by translators) and read by
// the asset generator at build time; a broken one must give a message naming the file and line,
// never a crash. The input is the list, a NUL, then the translation every listed language reads.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t split = text.find('\0');
    const std::string list = text.substr(0, split);
    const std::string translation = split == std::string::npos ? "" : text.substr(split + 1);
    assetgen::Translations translations;
    std::string error;
    auto readFile = [&](const std::string& path) -> std::optional<std::string> {
        if (path == "fuzz/languages.csv") return list;
        return translation;
    };
    if (translations.parse("fuzz", readFile, &error)) {
        const std::vector<assetgen::SourceText> content = {{"strings", "button_yes", "Yes"}, {"level01", "key", "Key"}};
        for (const assetgen::TranslationProblem& p : translations.check(content)) (void)p.describe();
        for (const assetgen::Language& l : translations.languages())
            (void)translations.text(l.tag, "strings", "button_yes", "Yes");
        (void)assetgen::translatedTable(translations, "strings", {{"button_yes", "Yes"}});
    }
    return 0;
}
