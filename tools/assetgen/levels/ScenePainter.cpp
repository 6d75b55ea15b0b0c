#include "tools/assetgen/levels/ScenePainter.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/assetgen/levels/SceneCanvas.h"
#include "tools/assetgen/levels/SceneThemes.h"

namespace assetgen::levels {
namespace {

SceneLight light(double r, double g, double b, double strength, double desaturate, double brightness) {
    SceneLight l;
    l.tint[0] = r, l.tint[1] = g, l.tint[2] = b;
    l.strength = strength;
    l.desaturate = desaturate;
    l.brightness = brightness;
    return l;
}

SceneLight withPool(SceneLight l, double x, double y, double radius, double falloff) {
    l.poolX = x, l.poolY = y, l.poolRadius = radius, l.falloff = falloff;
    return l;
}

struct Theme {
    ScenePaint paint;
    // The place's light as a painter would set it: its colour, how strongly it colours what it
    // falls on, how much colour it washes out, its level, and a pool where a lamp or a fire is.
    SceneLight light;
};

// Every theme a level definition may name, the painter that draws it and the light it is lit by.
const std::map<std::string, Theme>& painters() {
    static const std::map<std::string, Theme> table = {
        {"cosy-room", {paintCosyRoom, withPool(light(1.0, 0.86, 0.66, 0.35, 0.08, 1.0), 512, 360, 380, 0.22)}},
        {"kitchen", {paintKitchen, light(1.0, 0.95, 0.85, 0.3, 0.1, 1.0)}},
        {"attic", {paintAttic, withPool(light(1.0, 0.84, 0.62, 0.55, 0.25, 0.92), 300, 200, 360, 0.35)}},
        {"toy-room", {paintToyRoom, light(1.0, 0.95, 0.9, 0.3, 0.12, 1.0)}},
        {"bathroom", {paintBathroom, light(0.8, 0.95, 1.0, 0.7, 0.38, 1.02)}},
        {"workshop", {paintWorkshop, light(0.92, 0.97, 1.0, 0.4, 0.22, 0.97)}},
        {"art-studio", {paintArtStudio, light(0.86, 0.92, 1.0, 0.65, 0.35, 1.0)}},
        {"music-room", {paintMusicRoom, withPool(light(1.0, 0.86, 0.7, 0.55, 0.2, 1.0), 512, 330, 380, 0.2)}},
        {"bakery", {paintBakery, light(1.0, 0.84, 0.64, 0.65, 0.28, 0.98)}},
        {"laboratory", {paintLaboratory, light(0.8, 0.95, 1.0, 0.5, 0.25, 1.0)}},
        {"library", {paintLibrary, withPool(light(1.0, 0.82, 0.58, 0.6, 0.22, 0.94), 512, 300, 400, 0.3)}},
        {"classroom", {paintClassroom, light(1.0, 0.93, 0.8, 0.6, 0.32, 1.0)}},
        {"castle-hall", {paintCastleHall, withPool(light(1.0, 0.74, 0.5, 0.7, 0.3, 0.9), 512, 300, 380, 0.35)}},
        {"garden", {paintGarden, light(1.0, 0.96, 0.8, 0.35, 0.1, 1.02)}},
        {"forest", {paintForest, withPool(light(0.78, 1.0, 0.7, 0.5, 0.2, 0.9), 512, 250, 420, 0.25)}},
        {"farm", {paintFarm, light(1.0, 0.85, 0.62, 0.55, 0.22, 1.0)}},
        {"jungle", {paintJungle, withPool(light(0.95, 1.0, 0.74, 0.5, 0.2, 0.95), 600, 200, 400, 0.3)}},
        {"camping", {paintCamping, withPool(light(0.72, 0.78, 1.0, 0.55, 0.3, 0.92), 512, 420, 330, 0.25)}},
        {"picnic", {paintPicnic, light(1.0, 0.94, 0.72, 0.75, 0.4, 1.02)}},
        {"beach", {paintBeach, light(1.0, 0.97, 0.88, 0.3, 0.22, 1.06)}},
        {"pirate-cove", {paintPirateCove, light(1.0, 0.72, 0.62, 0.8, 0.38, 0.94)}},
        {"under-sea", {paintUnderSea, light(0.55, 0.9, 1.0, 0.8, 0.35, 0.92)}},
        {"market", {paintMarket, light(1.0, 0.9, 0.72, 0.5, 0.2, 1.0)}},
        {"winter-village", {paintWinterVillage, light(0.78, 0.86, 1.0, 0.65, 0.35, 1.0)}},
        {"train-station", {paintTrainStation, light(1.0, 0.82, 0.62, 0.65, 0.3, 0.95)}},
        {"circus", {paintCircus, withPool(light(1.0, 0.78, 0.62, 0.75, 0.38, 0.94), 512, 360, 380, 0.3)}},
        {"space", {paintSpace, light(0.7, 0.75, 1.0, 0.7, 0.35, 0.85)}},
    };
    return table;
}

}  // namespace

// Built once, on the first call; the names come in the table's sorted key order.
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
    const float horizon = found->second.paint(canvas);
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
    out->paintedKinds = canvas.painted;
    out->horizon = horizon;
    out->sceneryEmoji = canvas.used;
    out->surfaces = canvas.surfaces;
    out->hangZones = canvas.hangs;
    out->floating = canvas.floating;
    out->light = found->second.light;
    return true;
}

}  // namespace assetgen::levels
