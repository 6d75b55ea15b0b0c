#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace tw {
class Scene;
}

namespace tarnwick {

// One screen that shows every kind of engine node drawn from the asset pack, so that a single
// screenshot tells whether drawing works: sprites from a sheet and from a .pvr.ccz, a sprite
// batch, colour layers, labels in two fonts, progress bars, a clipped scroll view, a particle
// effect, a button group (its tap counter is a label) and a TMX map with its objects marked.
// A cell whose asset is missing says so in its caption instead of failing the whole screen.
class EngineGallery {
public:
    static constexpr tw::Size kDesignSize{1024.f, 768.f};
    // Name of the label that counts taps on the gallery's button.
    static constexpr const char* kTapCounterName = "gallery_tap_counter";

    // nullptr with `error` set only when the scene itself cannot be made.
    static tw::Scene* createScene(std::string& error);
};

}  // namespace tarnwick
