#include "tools/assetgen/levels/SpotFinder.h"

#include <algorithm>
#include <cmath>

namespace assetgen::levels {

SpotFinder::SpotFinder(const SceneArt& scene, const Box& band, int w, int h, Zone zone, bool floating, int groundTo,
                       bool mayHang)
    : band_(band), w_(w), h_(h) {
    if (floating) {
        add(1.0, nullptr, nullptr);
        return;
    }
    for (const RestSurface& s : scene.surfaces) {
        if (zone == Zone::Low && !s.ground) continue;
        if (s.headroom > 0 && h > s.headroom) continue;
        const double x0 = std::max<double>(s.x0, band.x), x1 = std::min<double>(s.x1, band.right());
        const double reach = (s.ground && groundTo > 0 && s.bottom >= 470) ? groundTo : s.bottom;
        const double top = std::max<double>(s.top, band.y + h), bottom = std::min<double>(reach, band.bottom());
        if (x1 - x0 < w * 0.9 || bottom < top) continue;
        surfaces_.push_back({static_cast<float>(x0), static_cast<float>(x1), static_cast<float>(top),
                             static_cast<float>(bottom), s.ground, s.headroom});
    }
    for (const RestSurface& s : surfaces_) add((s.x1 - s.x0) * (1 + (s.bottom - s.top) / 60.0), &s, nullptr);
    if (zone == Zone::Low || !mayHang) return;
    for (const HangZone& z : scene.hangZones) {
        const int x0 = std::max<int>(static_cast<int>(z.x), band.x), y0 = std::max<int>(static_cast<int>(z.y), band.y);
        const int x1 = std::min<int>(static_cast<int>(z.x + z.w), band.right());
        const int y1 = std::min<int>(static_cast<int>(z.y + z.h), band.bottom());
        if (x1 - x0 < w || y1 - y0 < h) continue;
        hangs_.push_back(
            {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0), static_cast<float>(y1 - y0)});
    }
    for (const HangZone& z : hangs_) add(z.w * z.h / 150.0, nullptr, &z);
}

void SpotFinder::pick(Rng& rng, int* x, int* y, bool* rests, const RestSurface** on) const {
    double r = rng.u() * total_;
    size_t i = 0;
    while (i + 1 < spots_.size() && r >= spots_[i].weight) r -= spots_[i++].weight;
    const Spot& spot = spots_[i];
    *rests = spot.surface != nullptr;
    if (on) *on = spot.surface;
    if (spot.surface) {
        const RestSurface& s = *spot.surface;
        const double middle = rng.range(s.x0 + w_ * 0.45, std::max(s.x0 + w_ * 0.45, s.x1 - w_ * 0.45));
        // A little into the surface, so that the object looks set down rather than hovering.
        const double bottom = std::min<double>(rng.range(s.top, s.bottom) + rng.range(0.02, 0.1) * h_, band_.bottom());
        *x = static_cast<int>(std::lround(middle - w_ / 2.0));
        *y = static_cast<int>(std::lround(bottom)) - h_;
    } else if (spot.hang) {
        const HangZone& z = *spot.hang;
        *x = static_cast<int>(z.x) + rng.below(static_cast<int>(z.w) - w_ + 1);
        *y = static_cast<int>(z.y) + rng.below(static_cast<int>(z.h) - h_ + 1);
    } else {
        *x = band_.x + rng.below(std::max(1, band_.w - w_ + 1));
        *y = band_.y + rng.below(std::max(1, band_.h - h_ + 1));
    }
}

void SpotFinder::add(double weight, const RestSurface* surface, const HangZone* hang) {
    spots_.push_back({weight, surface, hang});
    total_ += weight;
}

}  // namespace assetgen::levels
