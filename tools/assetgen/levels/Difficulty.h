#pragma once

// How hard a level is made, from its place in the catalogue: the first levels show large
// objects in the open among little clutter, the last ones small objects, mostly tucked behind
// scenery, among many look-alikes.

#include <cstddef>

namespace assetgen::levels {

struct Difficulty {
    // The shorter side of a hidden object's frame is drawn between these, in scene pixels.
    double sideMin = 44, sideMax = 60;
    // The share of the objects chosen to hide in part behind the scenery or a look-alike.
    double occludedShare = 0.2;
    // How much of such an object should be covered (share of its opacity).
    double hideMin = 0.12, hideMax = 0.25;
    // How many look-alikes are strewn over the scene.
    int clutter = 105;
    // How far objects take on the colour around them (0-1).
    double light = 0.05;
    // The chance that an object is turned, and the largest turn, in degrees either way.
    double turnChance = 0.25, turnMax = 10;
};

// The difficulty of the level at `index` of a catalogue of `count` levels.
Difficulty difficultyFor(size_t index, size_t count);

}  // namespace assetgen::levels
