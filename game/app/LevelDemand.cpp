#include "game/app/LevelDemand.h"

#include <algorithm>

#include "game/app/HostedScreen.h"
#include "game/data/DataManager.h"

namespace tarnwick {

namespace {

void addOnce(std::vector<std::string>& folders, const _levelInfo_* level) {
    if (!level || level->folderid.empty()) return;
    if (std::find(folders.begin(), folders.end(), level->folderid) == folders.end()) folders.push_back(level->folderid);
}

}  // namespace

LevelDemand LevelDemand::ofRunningGame() {
    LevelDemand demand;
    DataManager* data = DataManager::getInstance();
    const _levelInfo_* current = data->shareGameInfo()->currentLevel;
    // The fallback record stands for "no level chosen"; it has no folder.
    if (current && current->resid.empty()) current = nullptr;

    if (const HostedScreen* screen = HostedScreen::running())
        addOnce(demand.needed, screen->levelItsButtonsOpen(current));

    demand.wanted = demand.needed;
    addOnce(demand.wanted, current);
    if (current) addOnce(demand.wanted, current->nextLevel);
    const _levelInfo_* firstClosed = nullptr;
    for (const auto& entry : data->getLevelInfos()) {
        const _levelInfo_& level = entry.second;
        if (level.enabled) addOnce(demand.wanted, &level);
        else if (!firstClosed) firstClosed = &level;
    }
    addOnce(demand.wanted, firstClosed);
    return demand;
}

}  // namespace tarnwick
