#include "tools/assetgen/levels/KindCatalogue.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/assetgen/levels/LevelDefinition.h"

namespace assetgen::levels {
namespace {

bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

// One line cut into cells at commas; a cell may be quoted ("" inside quotes is a quote).
// false when a quoted cell is not closed on its line.
bool splitLine(const std::string& line, std::vector<std::string>* cells) {
    cells->clear();
    std::string cell;
    bool quoted = false, started = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cell += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cell += c;
            }
        } else if (c == '"' && !started) {
            quoted = started = true;
        } else if (c == ',') {
            cells->push_back(cell);
            cell.clear();
            started = false;
        } else {
            cell += c;
            started = true;
        }
    }
    cells->push_back(cell);
    return !quoted;
}

bool isKindId(const std::string& id) {
    if (id.empty() || id.size() > 32 || id.front() == '-' || id.back() == '-') return false;
    return std::all_of(id.begin(), id.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
}

bool parseSize(const std::string& text, int64_t* size) {
    if (text.empty() || text.size() > 19) return false;
    int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value <= 0 || value > KindCatalogue::kMaxSize) return false;
    *size = value;
    return true;
}

bool parseRest(const std::string& text, Rest* rest) {
    static const std::pair<const char*, Rest> names[] = {
        {"stand", Rest::Stand}, {"lie", Rest::Lie}, {"hang", Rest::Hang}, {"float", Rest::Float}, {"fly", Rest::Fly}};
    for (const auto& [name, value] : names) {
        if (text == name) {
            *rest = value;
            return true;
        }
    }
    return false;
}

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

const std::vector<std::string>& placeTags() {
    static const std::vector<std::string> tags = {
        "home",   "livingroom", "bedroom", "kitchen", "bathroom", "attic",  "workshop", "garden",  "farm",
        "forest", "jungle",     "beach",   "sea",     "space",    "town",   "market",   "station", "travel",
        "school", "library",    "lab",     "art",     "music",    "castle", "circus",   "camp",    "pirate",
        "winter", "bakery",     "picnic",  "food",    "toys",     "party",  "sport"};
    return tags;
}

bool isPlaceTag(const std::string& tag) {
    const std::vector<std::string>& tags = placeTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

const char* restName(Rest rest) {
    switch (rest) {
        case Rest::Stand:
            return "stand";
        case Rest::Lie:
            return "lie";
        case Rest::Hang:
            return "hang";
        case Rest::Float:
            return "float";
        case Rest::Fly:
            return "fly";
    }
    return "stand";
}

bool KindCatalogue::parse(const std::string& text, const std::string& sourceName, std::string* error) {
    std::vector<KindEntry> entries;
    std::map<std::string, size_t> byEmoji, kindRows;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool header = false;
    std::vector<std::string> cells;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string where = sourceName + ":" + std::to_string(number) + ": ";
        if (!header) {
            // A byte-order mark some editors put first is not part of the header.
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
            if (line != kHeader) return fail(error, where + "the first line must be the header \"" + kHeader + "\"");
            header = true;
            continue;
        }
        if (line.empty()) continue;
        if (!splitLine(line, &cells)) return fail(error, where + "a quoted cell is not closed");
        if (cells.size() != 5)
            return fail(error, where + std::to_string(cells.size()) + " cells, wanted 5 (" + kHeader + ")");
        KindEntry entry;
        entry.emoji = cells[0];
        entry.kind = cells[1];
        entry.line = number;
        const std::string normalized = normalizedEmoji(entry.emoji);
        if (normalized.empty()) return fail(error, where + "no emoji");
        if (!isKindId(entry.kind))
            return fail(error, where + "the kind \"" + entry.kind + "\" is not 1-32 of a-z and inner hyphens");
        if (!parseSize(cells[2], &entry.size))
            return fail(error, where + "the size \"" + cells[2] + "\" is not a whole number of centimetres from 1 to " +
                                   std::to_string(kMaxSize));
        std::string rests = cells[3];
        for (size_t from = 0;;) {
            const size_t bar = rests.find('|', from);
            Rest rest;
            const std::string name = rests.substr(from, bar == std::string::npos ? std::string::npos : bar - from);
            if (!parseRest(name, &rest))
                return fail(error, where + "the rest \"" + name + "\" is not stand, lie, hang, float or fly");
            if (std::find(entry.rests.begin(), entry.rests.end(), rest) != entry.rests.end())
                return fail(error, where + "the rest \"" + name + "\" is given twice");
            entry.rests.push_back(rest);
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        if (entry.rests.size() > 2) return fail(error, where + "at most two rests, separated by |");
        entry.places = words(cells[4]);
        if (entry.places.empty()) return fail(error, where + "no place tags");
        for (size_t i = 0; i < entry.places.size(); ++i) {
            const std::string& tag = entry.places[i];
            if (!isPlaceTag(tag))
                return fail(error,
                            where + "the place tag \"" + tag + "\" is not one of the vocabulary (content/README.md)");
            if (std::find(entry.places.begin(), entry.places.begin() + static_cast<std::ptrdiff_t>(i), tag) !=
                entry.places.begin() + static_cast<std::ptrdiff_t>(i))
                return fail(error, where + "the place tag \"" + tag + "\" is given twice");
        }
        const auto [at, fresh] = byEmoji.emplace(normalized, entries.size());
        if (!fresh)
            return fail(error, where + "the emoji \"" + entry.emoji + "\" is also on line " +
                                   std::to_string(entries[at->second].line));
        kindRows.emplace(entry.kind, entries.size());
        entries.push_back(std::move(entry));
    }
    if (!header) return fail(error, sourceName + ": empty; the first line must be the header \"" + kHeader + "\"");
    entries_ = std::move(entries);
    byEmoji_ = std::move(byEmoji);
    kindRows_ = std::move(kindRows);
    return true;
}

bool KindCatalogue::load(const std::string& path, const std::string& sourceName, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(error, sourceName + ": missing or unreadable");
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) return fail(error, sourceName + ": cannot be read");
    return parse(text.str(), sourceName, error);
}

const KindEntry* KindCatalogue::find(const std::string& emoji) const {
    const auto found = byEmoji_.find(normalizedEmoji(emoji));
    return found == byEmoji_.end() ? nullptr : &entries_[found->second];
}

bool KindCatalogue::hasKind(const std::string& kind) const { return kindRows_.count(kind) > 0; }

}  // namespace assetgen::levels
