#include "engine/render/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/render/sdl/SoftwareFrame.h"

static_assert(sizeof(tw::Color4B) == sizeof(SDL_Color), "a vertex's colour is read as SDL_Color");

namespace tw {

namespace {
constexpr const char* kTag = "SdlRenderer";
// Output pixels within which two corners count as lying on one edge.
constexpr float kSameEdge = 1.f / 256.f;
// Pixels below which an upright quad is left to SDL_RenderGeometry with its neighbours.
constexpr float kSmallestCopy = 16.f * 16.f;
// Pixels a quad whose texture runs crosswise is moved by (see drawSoftwareQuads).
constexpr float kCrosswiseNudge = 1.f / 1024.f;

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

// The format textures take on a software renderer drawing into a surface of `surfaceFormat`:
// the same channels with alpha, so that SDL copies them without converting each pixel.
uint32_t softwareTextureFormat(uint32_t surfaceFormat) {
    switch (surfaceFormat) {
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_ARGB8888:
            return SDL_PIXELFORMAT_ARGB8888;
        case SDL_PIXELFORMAT_BGR888:
        case SDL_PIXELFORMAT_ABGR8888:
            return SDL_PIXELFORMAT_ABGR8888;
        default:
            return SDL_PIXELFORMAT_RGBA32;
    }
}
}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window* window, bool software) {
    if (!window) return nullptr;
    Uint32 flags = software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    SDL_Renderer* sdl = SDL_CreateRenderer(window, -1, flags);
    if (!sdl && !software) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        TW_LOGE(kTag, "cannot create a renderer for the window: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->setUp(sdl, softwareTextureFormat(SDL_GetWindowPixelFormat(window)));
    SDL_GetRendererOutputSize(sdl, &renderer->width_, &renderer->height_);
    return renderer;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int widthPixels, int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0 || widthPixels > 16384 || heightPixels > 16384) {
        TW_LOGE(kTag, "offscreen size %dx%d is out of range", widthPixels, heightPixels);
        return nullptr;
    }
    // The textures' own format, so that copying them needs no conversion.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        TW_LOGE(kTag, "cannot create a %dx%d surface: %s", widthPixels, heightPixels, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        TW_LOGE(kTag, "cannot create a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> renderer(new SdlRenderer());
    renderer->setUp(sdl, SDL_PIXELFORMAT_RGBA32);
    renderer->surface_ = surface;
    renderer->width_ = widthPixels;
    renderer->height_ = heightPixels;
    return renderer;
}

void SdlRenderer::setUp(SDL_Renderer* sdl, uint32_t textureFormat) {
    renderer_ = sdl;
    SDL_RendererInfo info;
    software_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    textureFormat_ = software_ ? textureFormat : uint32_t(SDL_PIXELFORMAT_RGBA32);
    int bits = 0;
    Uint32 r = 0, g = 0, b = 0, a = 0;
    if (SDL_PixelFormatEnumToMasks(textureFormat_, &bits, &r, &g, &b, &a)) alphaMask_ = a;
    if (software_) {
        scaledCopies_ = std::make_unique<ScaledCopyCache>(sdl, textureFormat_, 0);
        frame_ = std::make_unique<SoftwareFrame>(sdl);
    }
}

SdlRenderer::~SdlRenderer() {
    discardPending();
    frame_.reset();
    scaledCopies_.reset();
    for (Texture2D* texture : uploaded_) {
        auto* uploaded = static_cast<Uploaded*>(texture->backendHandle);
        SDL_DestroyTexture(uploaded->sdl);
        delete uploaded;
        texture->backendHandle = nullptr;
        texture->backendOwner = nullptr;
    }
    uploaded_.clear();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderer::beginFrame(const Color4B& clear) {
    Renderer::beginFrame(clear);
    if (!surface_) SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    // Points are output pixels unless a logical size scales them or puts them between bars.
    float scaleX = 1.f, scaleY = 1.f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
    SDL_Rect viewport{0, 0, 0, 0};
    SDL_RenderGetViewport(renderer_, &viewport);
    unitScale_ = scaleX == 1.f && scaleY == 1.f && viewport.x == 0 && viewport.y == 0 &&
                 (logicalW == 0 || (logicalW == width_ && logicalH == height_));
    // Room for the scaled copies of a few screens' worth of pictures.
    if (scaledCopies_) scaledCopies_->setBudget(size_t(width_) * size_t(height_) * 4);
    clips_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_) {
        frame_->begin(width_, height_, SDL_Color{clear.r, clear.g, clear.b, clear.a}, unitScale_);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

int SdlRenderer::getHiddenCallCount() const { return frame_ ? frame_->getHiddenCount() : 0; }
int SdlRenderer::getCutCallCount() const { return frame_ ? frame_->getCutCount() : 0; }

void SdlRenderer::flushSoftware() {
    if (frame_) frame_->flush();
}

SdlRenderer::Uploaded* SdlRenderer::textureFor(Texture2D* texture) {
    if (texture->backendOwner == this && texture->backendHandle) return static_cast<Uploaded*>(texture->backendHandle);
    if (texture->backendOwner && texture->backendOwner != this) texture->backendOwner->forgetTexture(texture);
    const Image& image = texture->getImage();
    // A software texture is streaming so that its pixels can be looked at (see isOpaque).
    SDL_Texture* sdl =
        SDL_CreateTexture(renderer_, textureFormat_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                          image.width, image.height);
    if (!sdl) {
        TW_LOGE(kTag, "cannot upload texture \"%s\" (%dx%d): %s", texture->getKey().c_str(), image.width, image.height,
                SDL_GetError());
        return nullptr;
    }
    const int pitch = image.width * 4;
    const void* pixels = image.rgba.data();
    if (textureFormat_ != SDL_PIXELFORMAT_RGBA32) {
        converted_.resize(image.rgba.size());
        SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), pitch, textureFormat_,
                          converted_.data(), pitch);
        pixels = converted_.data();
    }
    SDL_UpdateTexture(sdl, nullptr, pixels, pitch);
    auto* uploaded = new Uploaded{sdl, image.width, image.height, false, {}};
    if (software_) {
        bool opaque = true;
        for (size_t i = 3; opaque && i < image.rgba.size(); i += 4) opaque = image.rgba[i] == 255;
        uploaded->opaque = opaque;
    }
    // SDL holds the pixels now; a texture from a file need not keep a second copy.
    texture->releasePixels();
    texture->backendHandle = uploaded;
    texture->backendOwner = this;
    uploaded_.insert(texture);
    return uploaded;
}

SDL_Texture* SdlRenderer::sdlTextureOf(const Texture2D* texture) {
    auto* uploaded = texture ? static_cast<Uploaded*>(texture->backendHandle) : nullptr;
    return uploaded ? uploaded->sdl : nullptr;
}

void SdlRenderer::forgetTexture(Texture2D* texture) {
    if (!texture || !uploaded_.erase(texture)) return;
    // The frame's calls so far may draw it or a scaled copy of it.
    flushSoftware();
    auto* uploaded = static_cast<Uploaded*>(texture->backendHandle);
    if (scaledCopies_) scaledCopies_->forgetSource(uploaded->sdl);
    SDL_DestroyTexture(uploaded->sdl);
    delete uploaded;
    texture->backendHandle = nullptr;
    texture->backendOwner = nullptr;
}

void SdlRenderer::submitTriangles(Texture2D* texture, Vertex* vertices, int vertexCount, const int* indices,
                                  int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0 || !vertices || !indices) return;
    Uploaded* uploaded = nullptr;
    if (texture) {
        uploaded = textureFor(texture);
        if (!uploaded) return;
    }
    if (frame_) {
        if (uploaded && indexCount % 6 == 0) {
            drawSoftwareQuads(*uploaded, vertices, vertexCount, indices, indexCount, blend);
        } else {
            frame_->geometry(uploaded ? uploaded->sdl : nullptr, toSdl(blend), vertices, indices, indexCount, 0,
                             vertexCount - 1);
        }
        return;
    }
    if (uploaded) {
        SDL_SetTextureBlendMode(uploaded->sdl, toSdl(blend));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend));
    }
    // The vertices are read where they lie: SDL takes each field with the vertex's stride.
    if (SDL_RenderGeometryRaw(renderer_, uploaded ? uploaded->sdl : nullptr, &vertices->position.x, int(sizeof(Vertex)),
                              reinterpret_cast<const SDL_Color*>(&vertices->color), int(sizeof(Vertex)), &vertices->u,
                              int(sizeof(Vertex)), vertexCount, indices, indexCount, int(sizeof(int))) != 0) {
        TW_LOGW(kTag, "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

void SdlRenderer::drawSoftwareQuads(Uploaded& texture, Vertex* vertices, int vertexCount, const int* indices,
                                    int indexCount, BlendMode blend) {
    // Quads left to SDL_RenderGeometry go in runs, one call per run between the copies, each
    // with the span of vertices its indices reach (all of them when nothing was copied).
    auto geometry = [&](int first, int end) {
        if (end <= first) return;
        int lowest = 0, highest = vertexCount - 1;
        if (first > 0 || end < indexCount) {
            // Four lanes, so that the comparisons need not wait for each other.
            int low[4], high[4];
            for (int k = 0; k < 4; ++k) low[k] = high[k] = indices[first];
            int i = first;
            for (; i + 4 <= end; i += 4) {
                for (int k = 0; k < 4; ++k) {
                    low[k] = std::min(low[k], indices[i + k]);
                    high[k] = std::max(high[k], indices[i + k]);
                }
            }
            for (; i < end; ++i) {
                low[0] = std::min(low[0], indices[i]);
                high[0] = std::max(high[0], indices[i]);
            }
            lowest = std::min({low[0], low[1], low[2], low[3]});
            highest = std::max({high[0], high[1], high[2], high[3]});
        }
        frame_->geometry(texture.sdl, toSdl(blend), vertices, indices + first, end - first, lowest, highest);
    };
    int runStart = 0;
    auto look = [&](int q) {
        // A turned quad is told at once: no two corners of its first triangle share an x, where
        // a triangle of an upright rectangle has two on one vertical side.
        const float x0 = vertices[indices[q]].position.x, x1 = vertices[indices[q + 1]].position.x,
                    x2 = vertices[indices[q + 2]].position.x;
        if (int(std::fabs(x0 - x1) > kSameEdge) & int(std::fabs(x1 - x2) > kSameEdge) &
            int(std::fabs(x0 - x2) > kSameEdge))
            return;
        RectCopy copy;
        const QuadKind kind = classifyQuad(texture, vertices, indices + q, copy);
        if (kind == QuadKind::Geometry) return;
        if (kind == QuadKind::Triangles) {
            // SDL's software renderer takes two triangles whose corners line up exactly for an
            // upright rectangle for a plain copy of the texture, which shows a picture whose
            // texture runs crosswise (a frame stored turned in its sheet, a sprite turned by a
            // right angle) wrongly: the corner only the first triangle has moves a thousandth of
            // a pixel, which no pixel's centre notices, so that SDL rasterises both triangles.
            const int* six = indices + q;
            for (int k = 0; k < 3; ++k) {
                if (six[k] != six[3] && six[k] != six[4] && six[k] != six[5]) {
                    vertices[six[k]].position.x += kCrosswiseNudge;
                    break;
                }
            }
            return;
        }
        geometry(runStart, q);
        runStart = q + 6;
        copyRect(texture, copy, blend);
    };
    // Only the quads that may be upright are looked at: those known turned go to SDL as they are.
    if (const auto* parts = getQuadsToLookAt()) {
        for (const auto& [first, count] : *parts) {
            for (int q = first; q + 6 <= first + count && q + 6 <= indexCount; q += 6) look(q);
        }
    } else {
        for (int q = 0; q < indexCount; q += 6) look(q);
    }
    geometry(runStart, indexCount);
}

SdlRenderer::QuadKind SdlRenderer::classifyQuad(const Uploaded& texture, const Vertex* v, const int* six,
                                                RectCopy& out) const {
    auto same = [](float a, float b) { return std::fabs(a - b) <= kSameEdge; };
    // Two triangles sharing an edge: the vertex of each that the other lacks, and the shared two.
    auto inFirst = [six](int k) { return k == six[0] || k == six[1] || k == six[2]; };
    auto inSecond = [six](int k) { return k == six[3] || k == six[4] || k == six[5]; };
    int onlyFirst = -1, onlySecond = -1, shared[2] = {-1, -1}, sharedCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (!inSecond(six[i])) {
            if (onlyFirst >= 0) return QuadKind::Geometry;
            onlyFirst = six[i];
        } else if (sharedCount < 2 && (sharedCount == 0 || shared[0] != six[i])) {
            shared[sharedCount++] = six[i];
        }
        if (!inFirst(six[3 + i])) {
            if (onlySecond >= 0) return QuadKind::Geometry;
            onlySecond = six[3 + i];
        }
    }
    if (onlyFirst < 0 || onlySecond < 0 || sharedCount != 2) return QuadKind::Geometry;

    // An upright rectangle: the shared edge is its diagonal and the others are its two other corners.
    const Vec2& a = v[shared[0]].position;
    const Vec2& b = v[shared[1]].position;
    if (same(a.x, b.x) || same(a.y, b.y)) return QuadKind::Geometry;
    const Vec2& p = v[onlyFirst].position;
    const Vec2& q = v[onlySecond].position;
    const bool pAtAxBy = same(p.x, a.x) && same(p.y, b.y), pAtBxAy = same(p.x, b.x) && same(p.y, a.y);
    const bool qAtAxBy = same(q.x, a.x) && same(q.y, b.y), qAtBxAy = same(q.x, b.x) && same(q.y, a.y);
    if (!((pAtAxBy && qAtBxAy) || (pAtBxAy && qAtAxBy))) return QuadKind::Geometry;

    // The corners by place: top-left, top-right, bottom-left (y grows downwards).
    const int corners[4] = {shared[0], shared[1], onlyFirst, onlySecond};
    const float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    int tl = -1, tr = -1, bl = -1, br = -1;
    for (int k : corners) {
        const bool isLeft = same(v[k].position.x, left), isTop = same(v[k].position.y, top);
        (isTop ? (isLeft ? tl : tr) : (isLeft ? bl : br)) = k;
    }
    if (tl < 0 || tr < 0 || bl < 0 || br < 0) return QuadKind::Geometry;

    // The texture must run along the rectangle's sides; crosswise or slanting it needs triangles.
    const float texelU = 1.f / 64.f / float(std::max(1, texture.width));
    const float texelV = 1.f / 64.f / float(std::max(1, texture.height));
    auto sameU = [texelU](float x, float y) { return std::fabs(x - y) <= texelU; };
    auto sameV = [texelV](float x, float y) { return std::fabs(x - y) <= texelV; };
    const Vertex &vTl = v[tl], &vTr = v[tr], &vBl = v[bl], &vBr = v[br];
    if (!(sameU(vTl.u, vBl.u) && sameU(vTr.u, vBr.u) && sameV(vTl.v, vTr.v) && sameV(vBl.v, vBr.v)))
        return QuadKind::Triangles;

    // A small picture costs SDL's own rectangle path no more than a copy, and kept with its
    // neighbours it leaves their call whole.
    if ((std::max(a.x, b.x) - left) * (std::max(a.y, b.y) - top) < kSmallestCopy) return QuadKind::Geometry;
    // Tinted or shaded quads stay with SDL_RenderGeometry, which modulates per vertex.
    const Color4B c = v[tl].color;
    for (int k : corners) {
        const Color4B& d = v[k].color;
        if (d.r != c.r || d.g != c.g || d.b != c.b || d.a != c.a) return QuadKind::Geometry;
    }
    if (c.r != 255 || c.g != 255 || c.b != 255) return QuadKind::Geometry;

    const float u0 = std::min(vTl.u, vTr.u) * float(texture.width), u1 = std::max(vTl.u, vTr.u) * float(texture.width);
    const float v0 = std::min(vTl.v, vBl.v) * float(texture.height),
                v1 = std::max(vTl.v, vBl.v) * float(texture.height);
    out.sx = int(std::lround(u0));
    out.sy = int(std::lround(v0));
    out.sw = int(std::lround(u1)) - out.sx;
    out.sh = int(std::lround(v1)) - out.sy;
    if (out.sw <= 0 || out.sh <= 0) return QuadKind::Geometry;
    out.flip = (vTr.u < vTl.u ? SDL_FLIP_HORIZONTAL : 0) | (vBl.v < vTl.v ? SDL_FLIP_VERTICAL : 0);
    out.x0 = left;
    out.y0 = top;
    out.x1 = std::max(a.x, b.x);
    out.y1 = std::max(a.y, b.y);
    out.alpha = c.a;
    return QuadKind::Copy;
}

void SdlRenderer::copyRect(Uploaded& texture, const RectCopy& copy, BlendMode blend) {
    if (copy.alpha == 0 && blend != BlendMode::None) return;  // leaves every pixel as it is
    // The size from the quad's own extent, so that it stays the same while the quad moves.
    const int w = int(std::lround(copy.x1 - copy.x0)), h = int(std::lround(copy.y1 - copy.y0));
    const SDL_Rect to{int(std::lround(copy.x0)), int(std::lround(copy.y0)), w, h};
    if (w <= 0 || h <= 0) return;
    if (unitScale_) {
        // SDL scales a rectangle that reaches past the output through a temporary picture of its
        // whole size, even when nothing of it is seen.
        SDL_Rect visible{0, 0, width_, height_};
        if (!clips_.empty()) visible = SDL_Rect{clips_.back().x, clips_.back().y, clips_.back().w, clips_.back().h};
        if (to.x >= visible.x + visible.w || to.y >= visible.y + visible.h || to.x + w <= visible.x ||
            to.y + h <= visible.y)
            return;
    }
    SDL_Texture* from = texture.sdl;
    SDL_Rect source{copy.sx, copy.sy, copy.sw, copy.sh};
    const SDL_Rect* part = &source;
    int flip = copy.flip;
    bool fromCopy = false;
    if ((w != copy.sw || h != copy.sh || flip) && unitScale_ && scaledCopies_) {
        ScaledCopyCache::Region region{texture.sdl, copy.sx, copy.sy, copy.sw, copy.sh, flip, w, h};
        if (SDL_Texture* scaled = scaledCopies_->find(region)) {
            from = scaled;
            part = nullptr;
            flip = 0;
            fromCopy = true;
        }
    }
    const bool oneToOne = fromCopy || (w == copy.sw && h == copy.sh && !flip);
    auto draw = [&](const SDL_Rect* sourcePart, const SDL_Rect& target, SDL_BlendMode mode) {
        frame_->copy(from, sourcePart, target, flip, mode, copy.alpha, oneToOne);
    };
    const SDL_BlendMode blended = toSdl(blend);
    const OpaqueInside* inside =
        copy.alpha == 255 && blend == BlendMode::Alpha ? &opaqueInside(texture, copy) : nullptr;
    if (inside && inside->whole) {
        draw(part, to, SDL_BLENDMODE_NONE);
        return;
    }
    if (!inside || inside->empty() || !oneToOne) {
        draw(part, to, blended);
        return;
    }
    // The opaque inside is copied as it is and only the border around it blended: the inside in
    // the copy's pixels, kept clear of pixels that scaling mixed with the border's texels.
    SDL_Rect core;
    if (fromCopy) {
        const float fx = float(w) / float(copy.sw), fy = float(h) / float(copy.sh);
        const int mx = int(std::ceil(fx)) + 1, my = int(std::ceil(fy)) + 1;
        int x0 = inside->x0, x1 = inside->x1, y0 = inside->y0, y1 = inside->y1;
        if (copy.flip & SDL_FLIP_HORIZONTAL) std::tie(x0, x1) = std::pair(copy.sw - x1, copy.sw - x0);
        if (copy.flip & SDL_FLIP_VERTICAL) std::tie(y0, y1) = std::pair(copy.sh - y1, copy.sh - y0);
        const int cx0 = int(std::ceil(float(x0) * fx)) + mx, cx1 = int(std::floor(float(x1) * fx)) - mx;
        const int cy0 = int(std::ceil(float(y0) * fy)) + my, cy1 = int(std::floor(float(y1) * fy)) - my;
        core = SDL_Rect{cx0, cy0, cx1 - cx0, cy1 - cy0};
    } else {
        core = SDL_Rect{inside->x0, inside->y0, inside->x1 - inside->x0, inside->y1 - inside->y0};
    }
    if (core.w <= 0 || core.h <= 0) {
        draw(part, to, blended);
        return;
    }
    // Pieces in the copy's own pixels (0..w, 0..h): the bands above, below, left and right of
    // the inside, then the inside.
    const int originX = part ? part->x : 0, originY = part ? part->y : 0;
    auto piece = [&](int x, int y, int pw, int ph, SDL_BlendMode mode) {
        if (pw <= 0 || ph <= 0) return;
        const SDL_Rect sourcePart{originX + x, originY + y, pw, ph};
        draw(&sourcePart, SDL_Rect{to.x + x, to.y + y, pw, ph}, mode);
    };
    piece(0, 0, w, core.y, blended);
    piece(0, core.y + core.h, w, h - core.y - core.h, blended);
    piece(0, core.y, core.x, core.h, blended);
    piece(core.x + core.w, core.y, w - core.x - core.w, core.h, blended);
    piece(core.x, core.y, core.w, core.h, SDL_BLENDMODE_NONE);
}

const SdlRenderer::OpaqueInside& SdlRenderer::opaqueInside(Uploaded& texture, const RectCopy& copy) {
    const uint64_t key = uint64_t(uint16_t(copy.sx)) | uint64_t(uint16_t(copy.sy)) << 16 |
                         uint64_t(uint16_t(copy.sw)) << 32 | uint64_t(uint16_t(copy.sh)) << 48;
    auto [it, fresh] = texture.opaqueParts.try_emplace(key);
    OpaqueInside& result = it->second;
    if (!fresh) return result;
    if (texture.opaque) {
        result = OpaqueInside{0, 0, copy.sw, copy.sh, true};
        return result;
    }
    if (!alphaMask_ || copy.sx < 0 || copy.sy < 0 || copy.sx + copy.sw > texture.width ||
        copy.sy + copy.sh > texture.height)
        return result;
    void* pixels = nullptr;
    int pitch = 0;
    const SDL_Rect rect{copy.sx, copy.sy, copy.sw, copy.sh};
    if (SDL_LockTexture(texture.sdl, &rect, &pixels, &pitch) != 0) return result;
    // Counts of texels that are not fully opaque, summed over rows and columns, so that any
    // rectangle's count is four look-ups.
    const int w = copy.sw, h = copy.sh;
    std::vector<int> sums(size_t(w + 1) * size_t(h + 1), 0);
    auto at = [&](int x, int y) -> int& { return sums[size_t(y) * size_t(w + 1) + size_t(x)]; };
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(pixels) + size_t(y) * pitch);
        int inRow = 0;
        for (int x = 0; x < w; ++x) {
            inRow += (row[x] & alphaMask_) != alphaMask_;
            at(x + 1, y + 1) = at(x + 1, y) + inRow;
        }
    }
    SDL_UnlockTexture(texture.sdl);
    auto seeThrough = [&](int x0, int y0, int x1, int y1) { return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0); };
    // Shrinks the rectangle from the side with the most see-through texels until none is left:
    // rounded or feathered borders go, a frame's solid body stays.
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    while (x0 < x1 && y0 < y1 && seeThrough(x0, y0, x1, y1) > 0) {
        const int top = seeThrough(x0, y0, x1, y0 + 1), bottom = seeThrough(x0, y1 - 1, x1, y1);
        const int left = seeThrough(x0, y0, x0 + 1, y1), right = seeThrough(x1 - 1, y0, x1, y1);
        const int most = std::max({top, bottom, left, right});
        if (most == top) {
            ++y0;
        } else if (most == bottom) {
            --y1;
        } else if (most == left) {
            ++x0;
        } else {
            --x1;
        }
    }
    const bool whole = x0 == 0 && y0 == 0 && x1 == w && y1 == h;
    // A small inside is not worth the four bands around it.
    if (whole || size_t(x1 - x0) * size_t(y1 - y0) * 2 >= size_t(w) * size_t(h))
        result = OpaqueInside{x0, y0, x1, y1, whole};
    return result;
}

void SdlRenderer::clipPushed(const Rect& worldRect) {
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
    clips_.push_back(PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    applyClip();
}

void SdlRenderer::clipPopped() {
    if (clips_.empty()) {
        TW_LOGW(kTag, "popClip without a matching pushClip");
        return;
    }
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    if (frame_) {
        if (clips_.empty()) {
            frame_->setClip(nullptr);
        } else {
            const PixelRect& top = clips_.back();
            const SDL_Rect rect{top.x, top.y, top.w, top.h};
            frame_->setClip(&rect);
        }
        return;
    }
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
    Renderer::endFrame();
    flushSoftware();
    // After the flush: the frame's calls drew from this frame's copies.
    if (scaledCopies_) scaledCopies_->endFrame();
}

void SdlRenderer::present() {
    if (!surface_) SDL_RenderPresent(renderer_);
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    flush();
    flushSoftware();
    Image image;
    image.width = width_;
    image.height = height_;
    image.rgba.resize(size_t(width_) * height_ * 4);
    SDL_Rect all{0, 0, width_, height_};
    SDL_RenderSetClipRect(renderer_, nullptr);
    int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), width_ * 4);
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

Color4B SdlRenderer::pixelAt(int x, int y) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color4B::TRANSPARENT;
    flush();
    flushSoftware();
    uint8_t rgba[4] = {0, 0, 0, 0};
    SDL_Rect one{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0) return Color4B::TRANSPARENT;
    return Color4B{rgba[0], rgba[1], rgba[2], rgba[3]};
}

}  // namespace tw
