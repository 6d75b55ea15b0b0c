#pragma once

// The catalogue of object kinds (content/kinds.csv): for every emoji the generator uses, the
// thing a player takes it for, how large that thing is in the world, how it can rest in a
// scene and the places it belongs to. Emoji that a player would take for the same thing share
// one kind, so that a level never shows a copy of a target's kind as another object or as a
// look-alike.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace assetgen::levels {

// How a thing can be set in a scene so that it makes sense.
enum class Rest { Stand, Lie, Hang, Float, Fly };

struct KindEntry {
    std::string emoji;                // as written in the catalogue
    std::string kind;                 // lowercase-dash id, shared by every emoji of one thing
    int64_t size = 0;                 // the thing's typical longest dimension in the world, centimetres
    std::vector<Rest> rests;          // one or two, the most natural first
    std::vector<std::string> places;  // tags of placeTags()
    int line = 0;                     // in the catalogue file, for messages
};

// The fixed vocabulary of place tags, in the order content/README.md lists them.
const std::vector<std::string>& placeTags();
bool isPlaceTag(const std::string& tag);

class KindCatalogue {
public:
    // The header row the catalogue starts with.
    static constexpr const char* kHeader = "emoji,kind,size,rests,places";
    // Larger things (a galaxy) are given this size.
    static constexpr int64_t kMaxSize = 1000000000000000000;

    // Reads the catalogue's text; false with a message naming `sourceName`, the line and the
    // fault (a short row, an unknown place tag, an emoji listed twice, ...).
    bool parse(const std::string& text, const std::string& sourceName, std::string* error);
    // Reads the file at `path`, naming it `sourceName` in messages.
    bool load(const std::string& path, const std::string& sourceName, std::string* error);

    // The row of an emoji, compared without variation selectors; nullptr when it has none.
    const KindEntry* find(const std::string& emoji) const;
    // Whether some row has this kind (a painter may name kinds it draws with cairo).
    bool hasKind(const std::string& kind) const;
    const std::vector<KindEntry>& entries() const { return entries_; }

private:
    std::vector<KindEntry> entries_;
    std::map<std::string, size_t> byEmoji_;  // normalizedEmoji -> index
    std::map<std::string, size_t> kindRows_;
};

// "stand", "lie", ... as the catalogue writes them.
const char* restName(Rest rest);

}  // namespace assetgen::levels
