// assetgen: builds the asset pack from the authored content.
//   assetgen --content <content dir> --out <pack dir> [--seed N] [--verbose]
//            [--levels 01,02,...] [--preview DIR] [--audit FILE.json] [--contact-sheet FILE.png]
//            [--caption-report FILE.json]
// --levels builds only the named levels (for art work; the pack is then incomplete) and
// --preview writes each level's scene as played, objects included, to DIR; --audit and
// --contact-sheet write the content audit's figures and a picture of every level; --caption-report
// writes every caption drawn into a picture, per language, with how much it had to shrink.
// A translation's text that is missing or stale is said on stderr and drawn in English.

#include <chrono>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/WriterSupport.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/levels/LevelGenerator.h"

namespace {

int usage(const char* message) {
    std::fprintf(stderr,
                 "assetgen: %s\nusage: assetgen --content <dir> --out <dir> [--seed N] [--verbose] [--levels 01,02] "
                 "[--preview DIR]\n"
                 "                [--audit FILE.json] [--contact-sheet FILE.png] [--caption-report FILE.json]\n",
                 message);
    return 2;
}

// Says on stderr what each language lacks (its texts then show in English): a line per text,
// and a count per language.
void reportTranslations(const assetgen::Translations& translations, const std::vector<assetgen::SourceText>& texts) {
    std::map<std::string, int> missing, stale;
    for (const assetgen::TranslationProblem& p : translations.check(texts)) {
        std::fprintf(stderr, "assetgen: warning: %s\n", p.describe().c_str());
        if (p.kind == assetgen::TranslationProblem::Kind::Missing) ++missing[p.tag];
        if (p.kind == assetgen::TranslationProblem::Kind::Stale) ++stale[p.tag];
    }
    for (size_t l = 1; l < translations.languages().size(); ++l) {
        const std::string& tag = translations.languages()[l].tag;
        if (missing[tag] || stale[tag])
            std::fprintf(stderr, "assetgen: warning: %s: %d of %zu texts missing and %d stale; they show in English\n",
                         tag.c_str(), missing[tag], texts.size(), stale[tag]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    assetgen::GenContext context;
    assetgen::levels::LevelPackOptions levelOptions;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            context.contentDir = argv[++i];
        } else if (arg == "--out" && hasValue) {
            context.outRoot = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(argv[++i], &end, 10);
            if (!end || *end != '\0') return usage("--seed needs a whole number");
            context.seed = static_cast<unsigned>(seed);
        } else if (arg == "--levels" && hasValue) {
            std::string list = argv[++i];
            for (size_t start = 0; start <= list.size();) {
                const size_t comma = std::min(list.find(',', start), list.size());
                if (comma > start) levelOptions.onlyLevels.push_back(list.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (arg == "--audit" && hasValue) {
            levelOptions.auditFile = argv[++i];
        } else if (arg == "--contact-sheet" && hasValue) {
            levelOptions.contactSheetFile = argv[++i];
        } else if (arg == "--caption-report" && hasValue) {
            context.captionReportFile = argv[++i];
        } else if (arg == "--preview" && hasValue) {
            levelOptions.previewDirectory = argv[++i];
        } else if (arg == "--verbose") {
            context.verbose = true;
        } else {
            return usage(("unknown or incomplete argument \"" + arg + "\"").c_str());
        }
    }
    if (context.contentDir.empty() || context.outRoot.empty()) return usage("--content and --out are required");

    // The tool reports how long generation took; this clock never reaches the pack.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    assetgen::Translations translations;
    std::vector<assetgen::SourceText> texts;
    if (!translations.load(context.contentDir + "/languages", &error) ||
        !assetgen::collectSourceTexts(context.contentDir, &texts, &error)) {
        std::fprintf(stderr, "assetgen: languages: %s\n", error.c_str());
        return 1;
    }
    context.translations = &translations;
    reportTranslations(translations, texts);
    if (!assetgen::makeDirectories(context.outRoot, &error) || !assetgen::generateInterface(context, &error)) {
        std::fprintf(stderr, "assetgen: interface: %s\n", error.c_str());
        return 1;
    }
    const auto interfaceDone = std::chrono::steady_clock::now();
    if (!assetgen::levels::generateLevelPack(context, levelOptions, nullptr, &error)) {
        std::fprintf(stderr, "assetgen: levels: %s\n", error.c_str());
        return 1;
    }
    const auto end = std::chrono::steady_clock::now();
    const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    std::printf("assetgen: pack written to %s (interface %.0f ms, levels %.0f ms, total %.0f ms)\n",
                context.outRoot.c_str(), ms(start, interfaceDone), ms(interfaceDone, end), ms(start, end));
    return 0;
}
