#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace tw {

// Scaled copies of texture regions for a software renderer, so that a picture drawn at the same
// size frame after frame is scaled once and then copied pixel for pixel, which SDL's software
// blitters do many times faster than scaling and blending in one pass.
//
// A copy is made only for a region asked for at the same size in two frames in a row (a size
// that changes every frame, a zoom or a growing sprite, is drawn scaled as it comes), only while
// it fits the budget, and it goes when a frame passes without it. The copies are target
// textures of the given renderer; the cache destroys them, and must go before the renderer.
class ScaledCopyCache {
public:
    struct Region {
        SDL_Texture* source = nullptr;
        int x = 0, y = 0, w = 0, h = 0;  // texels of the source
        int flip = 0;                    // SDL_RendererFlip bits
        int width = 0, height = 0;       // pixels of the copy
        bool operator<(const Region& o) const {
            return std::tie(source, x, y, w, h, flip, width, height) <
                   std::tie(o.source, o.x, o.y, o.w, o.h, o.flip, o.width, o.height);
        }
    };

    // `pixelFormat` is the copies' SDL pixel format (the source's, so that copying needs no
    // conversion); `budgetPixels` bounds the pixels of all copies together, and one copy may
    // take at most half of it.
    ScaledCopyCache(SDL_Renderer* renderer, uint32_t pixelFormat, size_t budgetPixels);
    ~ScaledCopyCache();
    ScaledCopyCache(const ScaledCopyCache&) = delete;
    ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

    // The scaled copy of the region for the current frame, made now when the region was asked
    // for in the previous frame too; nullptr when there is none (draw the region scaled). Making
    // a copy draws into it: the renderer's target is the default one again on return.
    SDL_Texture* find(const Region& region);
    // Ends a frame: copies that were not asked for in it go.
    void endFrame();
    // Drops every copy made from `source` (the texture is going away).
    void forgetSource(SDL_Texture* source);
    void setBudget(size_t budgetPixels) { budgetPixels_ = budgetPixels; }

    size_t getCopyCount() const;
    size_t getPixelCount() const { return pixels_; }

private:
    struct Entry {
        SDL_Texture* copy = nullptr;  // nullptr: asked for once, not made yet
        uint64_t lastFrame = 0;
    };
    SDL_Texture* make(const Region& region);
    void destroy(Entry& entry, const Region& region);

    SDL_Renderer* renderer_;
    uint32_t format_;
    size_t budgetPixels_;
    size_t pixels_ = 0;
    uint64_t frame_ = 1;
    std::map<Region, Entry> entries_;
};

}  // namespace tw
