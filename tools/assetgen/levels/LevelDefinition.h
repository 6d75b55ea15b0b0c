#pragma once

// Authored level definitions (content/levels/*.xml): what a level is called, which scene
// painter draws it and which objects hide in it.

#include <string>
#include <vector>

namespace assetgen::levels {

// Where in the scene an object belongs: above the scene's horizon (sky, wall, shelves),
// below it (floor, ground, sea bed) or anywhere.
enum class Zone { Any, High, Low };

// Relative size the author asks for; the placer keeps it within the sizes a tap can hit.
enum class SizeHint { Any, Small, Medium, Large };

struct ObjectDefinition {
    std::string id;     // unique within the level; frame names are built from it
    std::string name;   // shown in the word mode
    std::string emoji;  // UTF-8 text of one emoji
    Zone zone = Zone::Any;
    SizeHint size = SizeHint::Any;
    // From the kind catalogue: what the thing is (every emoji of one thing shares it), its real
    // longest side in centimetres (0: unknown) and how it can be set in a scene ("stand",
    // "lie", "hang", "float", "fly", or two joined by "|").
    std::string kind;
    double sizeCm = 0;
    std::string rests;
};

struct LevelDefinition {
    std::string sourceFile;               // for messages
    std::string resid;                    // "01", "02", ...: byte order is play order
    std::string folderid;                 // "level01", ...
    std::string title;                    // for the report
    std::string theme;                    // which scene painter draws the picture
    std::string background = "bg";        // picture name inside the folder, without ".jpg"
    std::string thumbnail = "thumb.png";  // file name inside the folder
    std::vector<std::string> places;      // 1-3 place tags (placeTags()) the level's objects belong to
    std::vector<ObjectDefinition> objects;
};

// Reads one definition file. false with a message naming the file and the fault.
bool parseLevelDefinition(const std::string& xml, const std::string& sourceName, LevelDefinition* level,
                          std::string* error);

// Reads every "*.xml" in the folder, sorted by resid. An empty folder is an error.
bool loadLevelDefinitions(const std::string& directory, std::vector<LevelDefinition>* levels, std::string* error);

// The emoji text without variation selectors, so that "☂" and "☂️" count as the same emoji.
std::string normalizedEmoji(const std::string& utf8);

}  // namespace assetgen::levels
