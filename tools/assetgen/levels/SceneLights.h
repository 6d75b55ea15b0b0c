#pragma once

// The light each scene theme is lit by.

#include <string>

#include "tools/assetgen/levels/SceneLight.h"

namespace assetgen::levels {

// The theme's light; a neutral light for a theme that names none.
SceneLight sceneLightFor(const std::string& theme);

}  // namespace assetgen::levels
