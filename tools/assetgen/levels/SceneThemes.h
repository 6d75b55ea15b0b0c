#pragma once

// The scene themes, one painting function each, grouped in files by kind of place. A painter
// draws on the canvas's back and front layers, records where objects may rest or hang, names
// the emoji that may be strewn as look-alike clutter, and returns the scene's horizon (scene
// y, down, between the high and the low zone).

#include <map>
#include <string>

#include "tools/assetgen/levels/SceneCanvas.h"

namespace assetgen::levels {

using ScenePaint = float (*)(SceneCanvas&);
using ThemeTable = std::map<std::string, ScenePaint>;

void addIndoorScenes(ThemeTable& table);
void addOutdoorScenes(ThemeTable& table);

}  // namespace assetgen::levels
