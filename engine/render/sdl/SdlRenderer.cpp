/*
 * Turns textured triangles in world coordinates into SDL draw calls, either in a window or on a
 * memory surface. beginFrame refreshes the size, drops leftover clips and clears; drawTriangles
 * and the clip calls then map their input through worldToPixel_, and endFrame presents when there
 * is a window. Textures are uploaded lazily by textureFor, which records the handle and owner in
 * the Texture2D itself and the pointer in uploaded_. That set has to match those fields, because
 * forgetTexture and the destructor rely on it to free handles.
 */
#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

namespace tw {

namespace {
constexpr const char* kTag = "SdlRenderer";

// Alpha leaves the switch and shares the final return, so a value outside the enum also blends
// normally.
SDL_BlendMode toSdl(BlendMode mode) {
    switch (mode) {
        case BlendMode::Additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::None:
            return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    // A failed accelerated renderer falls back to software; when software was asked for, there is
    // no second attempt.
    if (!sdl && !software) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        TW_LOGE(kTag, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->renderer_ = sdl;
    SDL_GetRendererOutputSize(sdl, &renderer->width_, &renderer->height_);
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int widthPixels, int heightPixels) {
    // The limit applies to each side. At 16384 x 16384 and 4 bytes per pixel the surface already
    // takes 1 GiB.
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > 16384 || heightPixels > 16384) {
        TW_LOGE(kTag, "offscreen size %dx%d is out of range", widthPixels, heightPixels);
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        TW_LOGE(kTag, "cannot create a %dx%d surface: %s", widthPixels, heightPixels, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        TW_LOGE(kTag, "cannot create a software renderer: %s", SDL_GetError());
        // The software renderer draws into the surface without owning it, so the surface is freed
        // here on failure and by the destructor otherwise.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->renderer_ = sdl;
    renderer->surface_ = surface;
    renderer->width_ = widthPixels;
    renderer->height_ = heightPixels;
    return renderer;
}

// The order matters: SDL_DestroyRenderer would free the textures itself, leaving stale handles in
// the Texture2D objects, so they are destroyed and cleared first. The surface goes last because
// the renderer draws into it. The window is left to the caller.
SdlRenderer::~SdlRenderer() {
    for (Texture2D* texture : uploaded_) {
        SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->backendHandle));
        texture->backendHandle = nullptr;
        texture->backendOwner = nullptr;
    }
    uploaded_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    Renderer::beginFrame(clear);
    // A window's output can change size between frames, while an offscreen surface keeps the size
    // it was made with.
    if (!surface_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void* SdlRenderer::textureFor(Texture2D* texture) {
    if (texture->backendOwner == this && texture->backendHandle) return texture->backendHandle;
    // A Texture2D has room for one handle, so the previous owner must free its copy before the
    // fields are overwritten below.
    if (texture->backendOwner && texture->backendOwner != this) texture->backendOwner->forgetTexture(texture);
    const Image& image = texture->getImage();
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!sdl) {
        TW_LOGE(kTag, "cannot upload texture \"%s\" (%dx%d): %s", texture->getKey().c_str(), image.width, image.height,
                SDL_GetError());
        return nullptr;
    }
    // The pitch is width * 4, so rows are expected tightly packed, four bytes per pixel with no
    // padding.
    SDL_UpdateTexture(sdl, nullptr, image.rgba.data(), image.width * 4);
    // SDL holds the pixels now; a texture from a file need not keep a second copy.
    texture->releasePixels();
    texture->backendHandle = sdl;
    texture->backendOwner = this;
    uploaded_.insert(texture);
    return sdl;
}

void SdlRenderer::forgetTexture(Texture2D* texture) {
    // erase returns 0 for a texture this renderer did not upload, which keeps it from destroying a
    // handle that belongs to another renderer.
    if (!texture || !uploaded_.erase(texture)) return;
    SDL_DestroyTexture(static_cast<SDL_Texture*>(texture->backendHandle));
    texture->backendHandle = nullptr;
    texture->backendOwner = nullptr;
}

void SdlRenderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = static_cast<SDL_Texture*>(textureFor(texture));
        if (!sdlTexture) return;
        SDL_SetTextureBlendMode(sdlTexture, toSdl(blend));
    } else {
        // SDL takes the blend mode from the texture when there is one and from the renderer's draw
        // state otherwise, hence the two branches.
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }

    scratch_.resize(sizeof(SDL_Vertex) * size_t(vertexCount));
    auto* out = reinterpret_cast<SDL_Vertex*>(scratch_.data());
    const AffineTransform& m = worldToPixel_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        // With a = 2, b = c = 0, d = -2, tx = 10 and ty = 600, the point (3, 4) lands on pixel
        // (16, 592).
        out[i].position.x = m.a * v.position.x + m.c * v.position.y + m.tx;
        out[i].position.y = m.b * v.position.x + m.d * v.position.y + m.ty;
        out[i].color = SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a};
        out[i].tex_coord.x = v.u;
        out[i].tex_coord.y = v.v;
    }
    if (SDL_RenderGeometry(renderer_, sdlTexture, out, vertexCount, indices, indexCount) != 0) {
        TW_LOGW(kTag, "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
    // Counts submitted calls, including one SDL rejected, but not those that returned early above.
    ++drawCalls_;
}

// Edges are rounded rather than sizes, so rectangles sharing an edge meet without a gap. If the
// top is {10, 10, 100, 50} and the new edges are x 50 to 200 and y 0 to 30, the result is {50, 10,
// 60, 20}.
void SdlRenderer::pushClip(const Rect& worldRect) {
    Rect pixels = worldToPixel_.apply(worldRect);
    int x0 = int(std::lround(pixels.getMinX())), y0 = int(std::lround(pixels.getMinY()));
    int x1 = int(std::lround(pixels.getMaxX())), y1 = int(std::lround(pixels.getMaxY()));
    if (!clips_.empty()) {
        const PixelRect& top = clips_.back();
        x0 = std::max(x0, top.x);
        y0 = std::max(y0, top.y);
        x1 = std::min(x1, top.x + top.w);
        y1 = std::min(y1, top.y + top.h);
    }
    // Disjoint rectangles give a size clamped to 0, and the entry is still pushed so that the
    // matching popClip removes the right one.
    clips_.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::popClip() {
    if (clips_.empty()) {
        TW_LOGW(kTag, "popClip without a matching pushClip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

// SDL holds a single clip rectangle, so this must run after each push or pop to bring it in line
// with the top of clips_.
void SdlRenderer::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect& top = clips_.back();
    // SDL treats an empty clip rectangle as "no clipping", so an empty intersection becomes a
    // one-pixel rectangle outside the output.
    SDL_Rect rect{top.x, top.y, top.w, top.h};
    if (top.w <= 0 || top.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::endFrame() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    Image image;
    image.width = width_;
    image.height = height_;
    // The cast comes first so that the whole product is computed in size_t rather than int.
    image.rgba.resize(size_t(width_) * height_ * 4);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4);
    // Restores the current clip before rc is checked, so a failed read leaves clipping intact too.
    applyClip();
    if (rc != 0) {
        TW_LOGE(kTag, "cannot read the frame for \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    // The frame is opaque whatever the blending left in the alpha channel.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    if (!writePng(image, path)) {
        TW_LOGE(kTag, "cannot write the screenshot \"%s\"", path.c_str());
        return false;
    }
    return true;
}

// A failed read also yields transparent, and alpha is returned as read, unlike in saveScreenshot,
// which forces it to 255.
Color4B SdlRenderer::pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return Color4B::TRANSPARENT;
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace tw
