#pragma once

// Boxes on the scene and the part of it every supported screen shape shows.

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

// The part of the picture that every supported screen shape shows at base scale above the
// tray, less a small margin.
Box searchBand();

inline double lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace assetgen::levels
