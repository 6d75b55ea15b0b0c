// The pictures that carry words, drawn once per shipped language: the captions' sheet and the
// tutorial pages' captions. The content's own language lies where the other pictures lie;
// every other under lang/TAG/ at the same paths, which the game searches first when it plays
// in that language. The report (when asked for) says how much each caption had to shrink.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/InterfaceFrames.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/ParallelWork.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/Translations.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

std::string jsonText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

struct LanguageOutcome {
    std::string error;
    std::set<std::string> unknownIds;  // captions the pictures ask for that the table lacks
    std::vector<std::pair<std::string, std::vector<CaptionDraw>>> notes;
};

}  // namespace

std::string languageFolder(const GenContext& context, const std::string& tag) {
    const Translations& languages = context.languages();
    return tag == languages.fallback().tag ? context.outRoot : context.outRoot + "/" + kLanguageRoot + "/" + tag;
}

bool generateLanguagePictures(const GenContext& context, std::string* error) {
    const std::string tablePath = context.contentDir + "/strings/captions.csv";
    std::vector<std::pair<std::string, std::string>> rows;
    if (!readTextTable(tablePath, &rows, error)) return false;
    const std::map<std::string, std::string> english(rows.begin(), rows.end());

    // A language no longer shipped must not leave its pictures behind.
    std::error_code removeError;
    std::filesystem::remove_all(context.outRoot + "/" + kLanguageRoot, removeError);
    if (removeError) return fail(error, context.outRoot + "/" + kLanguageRoot + ": " + removeError.message());

    const Translations& languages = context.languages();
    const std::vector<Language>& list = languages.languages();
    std::vector<LanguageOutcome> outcomes(list.size());
    runSideBySide(list.size(), 0, [&](size_t i) {
        const std::string& tag = list[i].tag;
        LanguageOutcome& outcome = outcomes[i];
        const CaptionText text = [&](const std::string& id) {
            auto found = english.find(id);
            if (found == english.end()) {
                outcome.unknownIds.insert(id);
                return id;
            }
            return languages.text(tag, "captions", id, found->second);
        };
        const std::string uiDir = languageFolder(context, tag) + "/ui-1024X768";
        const std::string tutorialDir = uiDir + "/tutorial";
        if (!makeDirectories(tutorialDir, &outcome.error)) return;
        const InterfaceSheet sheet = drawCaptionSheet(text, &outcome.notes);
        if (!writeSpriteSheet(uiDir, sheet.baseName, sheet.frames, &outcome.error)) return;
        for (int page = 1; page <= 3; ++page) {
            const std::string name = "tutorial_" + std::to_string(page) + "_text.png";
            CaptionLog log;
            if (!writePng(tutorialDir + "/" + name, tutorialCaptions(page, text), &outcome.error)) return;
            outcome.notes.emplace_back(name, log.draws());
        }
    });
    for (size_t i = 0; i < outcomes.size(); ++i) {
        if (!outcomes[i].error.empty()) return fail(error, outcomes[i].error);
        if (!outcomes[i].unknownIds.empty())
            return fail(error, tablePath + ": the caption \"" + *outcomes[i].unknownIds.begin() +
                                   "\" that the pictures show is missing");
    }

    // A translator sees at the build which words are too long for their buttons.
    for (size_t i = 0; i < outcomes.size(); ++i) {
        for (const auto& [picture, draws] : outcomes[i].notes) {
            for (const CaptionDraw& d : draws) {
                if (d.inside && d.size >= kLeastCaptionSize) continue;
                std::fprintf(stderr, "assetgen: warning: %s %s: \"%s\" %s; a shorter word would read better\n",
                             list[i].tag.c_str(), picture.c_str(), d.text.c_str(),
                             d.inside
                                 ? ("is drawn at " + formatNumber(std::round(d.size * 10) / 10) + " points").c_str()
                                 : "overflows the picture");
            }
        }
    }
    if (context.captionReportFile.empty()) return true;
    std::string json = "{\"captions\": [";
    bool first = true;
    for (size_t i = 0; i < outcomes.size(); ++i) {
        for (const auto& [picture, draws] : outcomes[i].notes) {
            for (const CaptionDraw& d : draws) {
                json += std::string(first ? "" : ",") + "\n {\"language\": " + jsonText(list[i].tag) +
                        ", \"picture\": " + jsonText(picture) + ", \"text\": " + jsonText(d.text) +
                        ", \"scale\": " + formatNumber(std::round(d.scale * 1000) / 1000) +
                        ", \"size\": " + formatNumber(std::round(d.size * 10) / 10) +
                        ", \"inside\": " + (d.inside ? "true" : "false") + "}";
                first = false;
            }
        }
    }
    json += "\n]}\n";
    return writeText(context.captionReportFile, json, error);
}

}  // namespace assetgen
