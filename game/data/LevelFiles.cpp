#include "game/data/LevelFiles.h"

namespace tarnwick {

std::string LevelFiles::inFolder(const _levelInfo_& level, const std::string& name) {
    return level.folderid + "/" + name;
}

std::string LevelFiles::map(const _levelInfo_& level) { return inFolder(level, level.resid + ".tmx"); }

std::string LevelFiles::background(const _levelInfo_& level, const std::string& name) {
    return inFolder(level, name + ".jpg");
}

std::string LevelFiles::sheet(const _levelInfo_& level, const std::string& kind) {
    return inFolder(level, level.resid + "_" + kind + ".plist");
}

std::string LevelFiles::texture(const _levelInfo_& level, const std::string& kind) {
    return inFolder(level, level.resid + "_" + kind + ".pvr.ccz");
}

}  // namespace tarnwick
