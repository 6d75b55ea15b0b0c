#pragma once

#include <string>
#include <vector>

namespace tarnwick {

// Which levels' files the game may open soon, for a host that delivers them on demand (the web
// page downloads each level's folder apart from the rest of the pack). Read from the running
// screen and the saved progress; a host where every file is at hand has no use for it.
struct LevelDemand {
    // Folders that a button of the running screen opens: a tap must wait until they are
    // present. The mode screen opens its level, the home screen's resume button the level left
    // in the middle, and a finished level's "next" button the following one.
    std::vector<std::string> needed;
    // Folders worth having, most wanted first, without repeats: the needed ones, the current
    // level and the one after it, every level open to play in catalogue order, and the level
    // that the next win opens.
    std::vector<std::string> wanted;

    static LevelDemand ofRunningGame();
};

}  // namespace tarnwick
