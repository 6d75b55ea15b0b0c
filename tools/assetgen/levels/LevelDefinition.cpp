#include "tools/assetgen/levels/LevelDefinition.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "tools/assetgen/levels/KindCatalogue.h"

namespace assetgen::levels {
namespace {

// Returns false so that callers can report and leave in one statement; `error` may be null.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// IDs become parts of file and frame names, so they stay plain.
bool isPlainId(const std::string& id) {
    // The character set leaves out capitals, dots, underscores and slashes, so an ID can't carry a
    // path or an extension.
    if (id.empty() || id.size() > 24) return false;
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'; });
}

bool isDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// Makes two spellings of one emoji equal: E2 9D A4 EF B8 8F and E2 9D A4 both become E2 9D A4.
// Going byte by byte is enough, because EF is only ever a lead byte in UTF-8 and so can't match in
// the middle of a character. Other joiners and modifiers stay.
std::string normalizedEmoji(const std::string& utf8) {
    // U+FE0E and U+FE0F are EF B8 8E / EF B8 8F in UTF-8.
    std::string out;
    for (size_t i = 0; i < utf8.size();) {
        if (i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i]) == 0xEF &&
            static_cast<unsigned char>(utf8[i + 1]) == 0xB8 &&
            (static_cast<unsigned char>(utf8[i + 2]) == 0x8E || static_cast<unsigned char>(utf8[i + 2]) == 0x8F)) {
            i += 3;
            continue;
        }
        out += utf8[i++];
    }
    return out;
}

bool parseLevelDefinition(const std::string& xml, const std::string& sourceName, LevelDefinition* level,
                          std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return fail(error, sourceName + ": not well-formed XML: " + parsed.description());
    const pugi::xml_node root = doc.child("level");
    if (!root) return fail(error, sourceName + ": no <level> element");

    LevelDefinition out;
    out.sourceFile = sourceName;
    out.resid = root.attribute("resid").as_string();
    out.folderid = root.attribute("folder").as_string();
    out.title = root.attribute("title").as_string();
    out.theme = root.attribute("theme").as_string();
    if (root.attribute("background")) out.background = root.attribute("background").as_string();
    if (root.attribute("thumbnail")) out.thumbnail = root.attribute("thumbnail").as_string();
    if (!isDigits(out.resid)) return fail(error, sourceName + ": resid must be digits, got \"" + out.resid + "\"");
    if (!isPlainId(out.folderid))
        return fail(error, sourceName + ": folder \"" + out.folderid + "\" is not a plain name");
    if (out.theme.empty()) return fail(error, sourceName + ": no theme");
    if (!isPlainId(out.background))
        return fail(error, sourceName + ": background \"" + out.background + "\" is not a plain name");
    {
        std::istringstream tags(root.attribute("places").as_string());
        for (std::string tag; tags >> tag;) {
            if (!isPlaceTag(tag)) return fail(error, sourceName + ": \"" + tag + "\" is not a place tag");
            if (std::find(out.places.begin(), out.places.end(), tag) != out.places.end())
                return fail(error, sourceName + ": the place \"" + tag + "\" is given twice");
            out.places.push_back(tag);
        }
        if (out.places.empty() || out.places.size() > 3)
            return fail(error,
                        sourceName + ": places must name 1 to 3 place tags, got " + std::to_string(out.places.size()));
    }

    for (pugi::xml_node node : root.children("object")) {
        ObjectDefinition object;
        object.id = node.attribute("id").as_string();
        object.name = node.attribute("name").as_string();
        object.emoji = node.attribute("emoji").as_string();
        const std::string where = sourceName + ": object \"" + object.id + "\"";
        if (!isPlainId(object.id)) return fail(error, where + ": id must be 1-24 of a-z, 0-9, -");
        if (object.emoji.empty()) return fail(error, where + ": no emoji");
        const std::string zone = node.attribute("place").as_string("any");
        if (zone == "any") object.zone = Zone::Any;
        else if (zone == "high") object.zone = Zone::High;
        else if (zone == "low") object.zone = Zone::Low;
        else return fail(error, where + ": place must be any, high or low, got \"" + zone + "\"");
        const std::string size = node.attribute("size").as_string("any");
        if (size == "any") object.size = SizeHint::Any;
        else if (size == "small") object.size = SizeHint::Small;
        else if (size == "medium") object.size = SizeHint::Medium;
        else if (size == "large") object.size = SizeHint::Large;
        else return fail(error, where + ": size must be any, small, medium or large, got \"" + size + "\"");
        out.objects.push_back(std::move(object));
    }
    *level = std::move(out);
    return true;
}

bool loadLevelDefinitions(const std::string& directory, std::vector<LevelDefinition>* levels, std::string* error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // With `ec` given, a directory that can't be opened yields an empty range instead of throwing,
    // so the error is looked at after the loop. Subdirectories aren't entered.
    for (const auto& entry : fs::directory_iterator(directory, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".xml") files.push_back(entry.path());
    }
    if (ec) return fail(error, directory + ": cannot list the level definitions: " + ec.message());
    // The file system lists entries in no set order; sorting makes the first reported fault the
    // same on every run.
    std::sort(files.begin(), files.end());
    std::vector<LevelDefinition> out;
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // A file that couldn't be opened is neither good nor at its end.
        if (!in.good() && !in.eof()) return fail(error, file.filename().string() + ": cannot be read");
        LevelDefinition level;
        if (!parseLevelDefinition(text.str(), "levels/" + file.filename().string(), &level, error)) return false;
        out.push_back(std::move(level));
    }
    if (out.empty()) return fail(error, directory + ": no level definitions (*.xml)");
    // resid is compared as text, so "10" comes before "9"; IDs of equal length fall in numerical
    // order. Being stable, the sort leaves equal IDs in file order, and the later file is the one
    // reported.
    std::stable_sort(out.begin(), out.end(),
                     [](const LevelDefinition& a, const LevelDefinition& b) { return a.resid < b.resid; });
    std::set<std::string> folders;
    for (size_t i = 0; i < out.size(); ++i) {
        // Equal IDs are neighbours after the sort, so looking one back finds them. Folders aren't
        // sorted and need the set.
        if (i > 0 && out[i].resid == out[i - 1].resid)
            return fail(
                error, out[i].sourceFile + ": resid \"" + out[i].resid + "\" is also used by " + out[i - 1].sourceFile);
        if (!folders.insert(out[i].folderid).second)
            return fail(error, out[i].sourceFile + ": folder \"" + out[i].folderid + "\" is used by another level");
    }
    *levels = std::move(out);
    return true;
}

}  // namespace assetgen::levels
