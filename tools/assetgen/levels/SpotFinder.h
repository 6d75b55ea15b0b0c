#pragma once

// Where something of a given size may go in a scene: standing on a surface, hung in a hang
// zone, or anywhere in the band for what floats.

#include <vector>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/levels/LayoutGeometry.h"
#include "tools/assetgen/levels/LevelDefinition.h"
#include "tools/assetgen/levels/ScenePainter.h"

namespace assetgen::levels {

class SpotFinder {
public:
    // The spots for a thing of w x h pixels in `zone`; every spot keeps the whole box inside
    // the band. `groundTo`, when past the band, carries grounds that reach the band's bottom on
    // down to it (the near floor that only 4:3 screens show, where look-alikes may lie but no
    // object). `mayHang` false leaves the hang zones out, for what only stands or lies.
    SpotFinder(const SceneArt& scene, const Box& band, int w, int h, Zone zone, bool floating, int groundTo = 0,
               bool mayHang = true);
    // The spots point into the finder's own lists.
    SpotFinder(const SpotFinder&) = delete;
    SpotFinder& operator=(const SpotFinder&) = delete;

    bool empty() const { return spots_.empty(); }

    // The top-left corner at a random spot; `rests` tells whether it stands on a surface, and
    // `on`, when given, which one (nullptr when it hangs or floats).
    void pick(Rng& rng, int* x, int* y, bool* rests, const RestSurface** on = nullptr) const;

private:
    struct Spot {
        double weight;
        const RestSurface* surface;
        const HangZone* hang;
    };
    void add(double weight, const RestSurface* surface, const HangZone* hang);

    Box band_;
    int w_, h_;
    std::vector<RestSurface> surfaces_;
    std::vector<HangZone> hangs_;
    std::vector<Spot> spots_;
    double total_ = 0;
};

}  // namespace assetgen::levels
