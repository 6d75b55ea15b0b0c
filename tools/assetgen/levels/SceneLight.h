#pragma once

// The light a scene is lit by (a warm lamp, a cool night, underwater blue-green, snow glare),
// as one pixel transform that the painted scene, every object laid on it and the object's tray
// picture all go through, so that an object sits in the scene's colours and its tray picture
// still shows it as it looks there.

#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {

struct SceneLight {
    double tint[3] = {1, 1, 1};  // the light's colour, 0-1 per channel (its brightest channel is 1)
    double strength = 0;         // 0-1: how far colours move towards the tinted ones
    double desaturate = 0;       // 0-1: how much of each colour's saturation the light washes out
    double brightness = 1;       // the light's level: below 1 a dim scene, above 1 a glare
    // A pool of light (a lamp, a fire, a spotlight) in scene pixels; outside it the scene dims by
    // `falloff` (0-1) at twice the radius and beyond. No pool when radius is 0.
    double poolX = 0, poolY = 0, poolRadius = 0, falloff = 0;

    bool isNeutral() const { return strength <= 0 && desaturate <= 0 && brightness == 1 && poolRadius <= 0; }
};

// One straight-alpha colour (0-255 per channel) at scene pixel (x, y) as the light shows it.
void lightColour(const SceneLight& light, double x, double y, double rgb[3]);

// Every pixel of `image`, whose top-left corner lies at scene pixel (left, top), as the light
// shows it there. Transparency is untouched.
void applyLight(const SceneLight& light, RgbaImage& image, int left, int top);

// Whether every pixel of the width x height box at scene pixel (left, top) lies in the same
// light: no pool, or the box wholly inside the pool's radius or wholly beyond twice it. Then
// `pool` gets the factor they share, for applyEvenLight.
bool evenLight(const SceneLight& light, int left, int top, int width, int height, double* pool);

// What applyLight gives for an image lying where evenLight() found the light even, from the
// factor it gave: the same picture wherever in that light the image lies.
void applyEvenLight(const SceneLight& light, RgbaImage& image, double pool);

// The whole of `image` as the light shows it at one scene point: a tray picture takes the light
// of the spot where its object lies.
void applyLightAt(const SceneLight& light, RgbaImage& image, double x, double y);

}  // namespace assetgen::levels
