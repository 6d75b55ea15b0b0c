#include "tools/assetgen/levels/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/levels/SceneCanvas.h"
#include "tools/assetgen/levels/SceneThemes.h"

namespace assetgen::levels {
namespace {

// Every theme a level definition may name, and the painter that draws it.
const std::map<std::string, ScenePaint>& painters() {
    static const std::map<std::string, ScenePaint> table = {
        {"cosy-room", paintCosyRoom},
        {"kitchen", paintKitchen},
        {"attic", paintAttic},
        {"toy-room", paintToyRoom},
        {"bathroom", paintBathroom},
        {"workshop", paintWorkshop},
        {"art-studio", paintArtStudio},
        {"music-room", paintMusicRoom},
        {"bakery", paintBakery},
        {"laboratory", paintLaboratory},
        {"library", paintLibrary},
        {"classroom", paintClassroom},
        {"castle-hall", paintCastleHall},
        {"garden", paintGarden},
        {"forest", paintForest},
        {"farm", paintFarm},
        {"jungle", paintJungle},
        {"camping", paintCamping},
        {"picnic", paintPicnic},
        {"beach", paintBeach},
        {"pirate-cove", paintPirateCove},
        {"under-sea", paintUnderSea},
        {"market", paintMarket},
        {"winter-village", paintWinterVillage},
        {"train-station", paintTrainStation},
        {"circus", paintCircus},
        {"space", paintSpace},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& sceneThemes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& entry : painters()) out.push_back(entry.first);
        return out;
    }();
    return names;
}

bool paintScene(const std::string& theme, uint32_t seed, EmojiCache& emoji, SceneArt* out, std::string* error) {
    const auto found = painters().find(theme);
    if (found == painters().end()) {
        if (error) *error = "unknown scene theme \"" + theme + "\"";
        return false;
    }
    SceneCanvas canvas(emoji, seed);
    const float horizon = found->second(canvas);
    if (!canvas.error.empty()) {
        if (error) *error = "theme " + theme + ": " + canvas.error;
        return false;
    }
    out->picture = canvas.takeBack();
    // Anything the back leaves unpainted would show black in the shipped picture.
    size_t unpainted = 0;
    for (size_t i = 3; i < out->picture.rgba.size(); i += 4) unpainted += out->picture.rgba[i] < 255;
    if (unpainted > 0) {
        if (error)
            *error = "theme " + theme + ": " + std::to_string(unpainted) + " pixels of the picture are left unpainted";
        return false;
    }
    out->foreground = canvas.takeFront();
    out->clutterEmoji = canvas.clutter;
    out->horizon = horizon;
    out->sceneryEmoji = canvas.used;
    out->surfaces = canvas.surfaces;
    out->hangZones = canvas.hangs;
    out->floating = canvas.floating;
    return true;
}

}  // namespace assetgen::levels
