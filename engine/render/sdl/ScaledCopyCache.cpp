#include "engine/render/sdl/ScaledCopyCache.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace tw {

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, uint32_t pixelFormat, size_t budgetPixels)
    : renderer_(renderer), format_(pixelFormat), budgetPixels_(budgetPixels) {}

ScaledCopyCache::~ScaledCopyCache() {
    for (auto& [region, entry] : entries_) {
        if (entry.copy) SDL_DestroyTexture(entry.copy);
    }
}

SDL_Texture* ScaledCopyCache::find(const Region& region) {
    auto [it, fresh] = entries_.try_emplace(region);
    Entry& entry = it->second;
    const bool askedBefore = !fresh && entry.lastFrame + 1 >= frame_;
    entry.lastFrame = frame_;
    if (!entry.copy && askedBefore) entry.copy = make(region);
    return entry.copy;
}

SDL_Texture* ScaledCopyCache::make(const Region& region) {
    const size_t pixels = size_t(region.width) * size_t(region.height);
    if (pixels == 0 || pixels * 2 > budgetPixels_ || pixels_ + pixels > budgetPixels_) return nullptr;
    SDL_Texture* copy = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, region.width, region.height);
    if (!copy) return nullptr;
    // The region's own pixels, alpha and all, so that drawing the copy blends as drawing the
    // region would.
    SDL_SetTextureBlendMode(region.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(region.source, 255);
    SDL_SetTextureColorMod(region.source, 255, 255, 255);
    const SDL_Rect from{region.x, region.y, region.w, region.h};
    bool ok = SDL_SetRenderTarget(renderer_, copy) == 0;
    ok = ok &&
         SDL_RenderCopyEx(renderer_, region.source, &from, nullptr, 0.0, nullptr, SDL_RendererFlip(region.flip)) == 0;
    if (SDL_SetRenderTarget(renderer_, nullptr) != 0) ok = false;
    if (!ok) {
        TW_LOGW("SdlRenderer", "cannot make a %dx%d scaled copy: %s", region.width, region.height, SDL_GetError());
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    pixels_ += pixels;
    return copy;
}

void ScaledCopyCache::destroy(Entry& entry, const Region& region) {
    if (!entry.copy) return;
    SDL_DestroyTexture(entry.copy);
    entry.copy = nullptr;
    pixels_ -= size_t(region.width) * size_t(region.height);
}

void ScaledCopyCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.lastFrame < frame_) {
            destroy(it->second, it->first);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
}

void ScaledCopyCache::forgetSource(SDL_Texture* source) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->first.source == source) {
            destroy(it->second, it->first);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t ScaledCopyCache::getCopyCount() const {
    size_t count = 0;
    for (const auto& [region, entry] : entries_) count += entry.copy ? 1 : 0;
    return count;
}

}  // namespace tw
