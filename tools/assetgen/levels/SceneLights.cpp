#include "tools/assetgen/levels/SceneLights.h"

#include <map>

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

}  // namespace

SceneLight sceneLightFor(const std::string& theme) {
    // Each place's light, as a painter would set it: the colour of the light, how strongly it
    // colours what it falls on, how much colour it washes out, and a pool where a lamp or fire is.
    static const std::map<std::string, SceneLight> lights = {
        {"cosy-room", withPool(light(1.0, 0.86, 0.66, 0.35, 0.08, 1.0), 512, 360, 380, 0.22)},
        {"kitchen", light(1.0, 0.95, 0.85, 0.3, 0.1, 1.0)},
        {"garden", light(1.0, 0.96, 0.8, 0.35, 0.1, 1.02)},
        {"beach", light(1.0, 0.97, 0.88, 0.3, 0.22, 1.06)},
        {"forest", withPool(light(0.78, 1.0, 0.7, 0.5, 0.2, 0.9), 512, 250, 420, 0.25)},
        {"attic", withPool(light(1.0, 0.84, 0.62, 0.55, 0.25, 0.92), 300, 200, 360, 0.35)},
        {"workshop", light(0.92, 0.97, 1.0, 0.4, 0.22, 0.97)},
        {"library", withPool(light(1.0, 0.82, 0.58, 0.6, 0.22, 0.94), 512, 300, 400, 0.3)},
        {"toy-room", light(1.0, 0.95, 0.9, 0.3, 0.12, 1.0)},
        {"market", light(1.0, 0.9, 0.72, 0.5, 0.2, 1.0)},
        {"under-sea", light(0.55, 0.9, 1.0, 0.8, 0.35, 0.92)},
        {"space", light(0.7, 0.75, 1.0, 0.7, 0.35, 0.85)},
        {"winter-village", light(0.78, 0.86, 1.0, 0.65, 0.35, 1.0)},
        {"farm", light(1.0, 0.85, 0.62, 0.55, 0.22, 1.0)},
        {"music-room", withPool(light(1.0, 0.82, 0.64, 0.6, 0.25, 0.94), 512, 330, 360, 0.32)},
        {"castle-hall", withPool(light(1.0, 0.74, 0.5, 0.7, 0.3, 0.9), 512, 300, 380, 0.35)},
        {"train-station", light(1.0, 0.82, 0.62, 0.65, 0.3, 0.95)},
        {"jungle", withPool(light(0.74, 1.0, 0.66, 0.7, 0.3, 0.9), 600, 200, 400, 0.3)},
        {"bakery", light(1.0, 0.84, 0.64, 0.65, 0.28, 0.98)},
        {"laboratory", light(0.72, 0.95, 1.0, 0.7, 0.35, 0.96)},
        {"classroom", light(1.0, 0.93, 0.8, 0.6, 0.32, 1.0)},
        {"art-studio", light(0.86, 0.92, 1.0, 0.65, 0.35, 1.0)},
        {"bathroom", light(0.8, 0.95, 1.0, 0.7, 0.38, 1.02)},
        {"camping", withPool(light(0.62, 0.68, 1.0, 0.8, 0.4, 0.82), 512, 420, 330, 0.3)},
        {"circus", withPool(light(1.0, 0.78, 0.62, 0.75, 0.38, 0.94), 512, 360, 380, 0.3)},
        {"pirate-cove", light(1.0, 0.72, 0.62, 0.8, 0.38, 0.94)},
        {"picnic", light(1.0, 0.94, 0.72, 0.75, 0.4, 1.02)},
    };
    const auto it = lights.find(theme);
    return it == lights.end() ? SceneLight{} : it->second;
}

}  // namespace assetgen::levels
