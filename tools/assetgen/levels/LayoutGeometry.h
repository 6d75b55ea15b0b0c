#pragma once

// Boxes on the scene and the part of it every supported screen shape shows.

#include <string>
#include <utility>
#include <vector>

namespace assetgen::levels {

struct Box {
    int x = 0, y = 0, w = 0, h = 0;  // scene pixels, y down
    int right() const { return x + w; }
    int bottom() const { return y + h; }
};

// Whether the two boxes come closer than `gap` pixels.
bool intersects(const Box& a, const Box& b, int gap);
int overlapArea(const Box& a, const Box& b);
bool insideBand(const Box& b, const Box& band);

// The part of the picture that every classic screen shape (5:4 to 16:9) shows at the start, at
// base scale, above the tray, less a small margin: where the first level keeps its objects.
Box startBand();

// What a 16:9 screen shows of the picture at the start, above the tray: the view a first
// glance takes in on the commonest screens.
Box startViewOf16By9();

// The part of the picture that every supported screen shape can pan wholly above the tray at
// base scale, less a small margin.
Box reachBand();

// Per supported screen shape (by name), whether the box can be panned wholly above the tray at
// base scale.
std::vector<std::pair<std::string, bool>> reachableOnShapes(const Box& box);

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace assetgen::levels
