#include "engine/render/sdl/SoftwareFrame.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"

static_assert(sizeof(tw::Color4B) == sizeof(SDL_Color), "a vertex's colour is read as SDL_Color");

namespace tw {

namespace {
constexpr const char* kTag = "SdlRenderer";
// Rectangles of fewer pixels than this hide too little to be worth testing against.
constexpr int kSmallestOccluder = 32 * 32;
constexpr size_t kMostOccluders = 32;
}  // namespace

void SoftwareFrame::begin(int width, int height, SDL_Color clear, bool pixelExact) {
    ops_.clear();
    clips_.clear();
    currentClip_ = -1;
    pixelExact_ = pixelExact;
    width_ = pixelExact ? width : std::numeric_limits<int>::max() / 2;
    height_ = pixelExact ? height : std::numeric_limits<int>::max() / 2;
    clear_ = clear;
    hidden_ = cut_ = 0;
    Op op;
    op.kind = Kind::Clear;
    op.area = Box{0, 0, width_, height_};
    ops_.push_back(op);
}

void SoftwareFrame::setClip(const SDL_Rect* clip) {
    if (!clip) {
        currentClip_ = -1;
        return;
    }
    if (currentClip_ >= 0) {
        const SDL_Rect& c = clips_[size_t(currentClip_)];
        if (c.x == clip->x && c.y == clip->y && c.w == clip->w && c.h == clip->h) return;
    }
    clips_.push_back(*clip);
    currentClip_ = int(clips_.size()) - 1;
}

SoftwareFrame::Box SoftwareFrame::clipBox(int clip) const {
    Box box{0, 0, width_, height_};
    if (clip < 0) return box;
    const SDL_Rect& c = clips_[size_t(clip)];
    box.x0 = std::max(box.x0, c.x);
    box.y0 = std::max(box.y0, c.y);
    box.x1 = std::min(box.x1, c.x + c.w);
    box.y1 = std::min(box.y1, c.y + c.h);
    return box;
}

void SoftwareFrame::copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, int flip,
                         SDL_BlendMode mode, uint8_t alpha, bool oneToOne) {
    Op op;
    op.kind = Kind::Copy;
    op.texture = texture;
    op.wholeSource = !source;
    if (source) op.source = *source;
    if (!source && oneToOne) {
        op.source = SDL_Rect{0, 0, target.w, target.h};
        op.wholeSource = false;
    }
    op.target = target;
    op.flip = flip;
    op.mode = mode;
    op.alpha = alpha;
    op.oneToOne = oneToOne && flip == 0;
    op.clip = currentClip_;
    const Box clip = clipBox(currentClip_);
    op.area = Box{std::max(clip.x0, target.x), std::max(clip.y0, target.y), std::min(clip.x1, target.x + target.w),
                  std::min(clip.y1, target.y + target.h)};
    if (op.area.empty()) return;
    ops_.push_back(op);
}

void SoftwareFrame::geometry(SDL_Texture* texture, SDL_BlendMode mode, const Vertex* vertices, const int* indices,
                             int indexCount, int lowest, int highest) {
    if (indexCount <= 0 || highest < lowest) return;
    runKept(currentClip_);
    if (texture) {
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureBlendMode(texture, mode);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, mode);
    }
    // SDL looks at every vertex it is handed, so a call gets only the span its indices reach.
    const int* from = indices;
    if (lowest > 0) {
        rebased_.resize(size_t(indexCount));
        for (int i = 0; i < indexCount; ++i) rebased_[size_t(i)] = indices[i] - lowest;
        from = rebased_.data();
    }
    const Vertex* v = vertices + lowest;
    if (SDL_RenderGeometryRaw(renderer_, texture, &v->position.x, int(sizeof(Vertex)),
                              reinterpret_cast<const SDL_Color*>(&v->color), int(sizeof(Vertex)), &v->u,
                              int(sizeof(Vertex)), highest - lowest + 1, from, indexCount, int(sizeof(int))) != 0) {
        TW_LOGW(kTag, "SDL_RenderGeometry failed: %s", SDL_GetError());
    }
}

void SoftwareFrame::hideWhatIsCovered() {
    if (!pixelExact_) return;
    std::vector<Box> occluders;
    for (size_t i = ops_.size(); i-- > 0;) {
        Op& op = ops_[i];
        Box& a = op.area;
        for (const Box& o : occluders) {
            if (a.empty()) break;
            if (o.x0 <= a.x0 && o.y0 <= a.y0 && o.x1 >= a.x1 && o.y1 >= a.y1) a = Box{};
        }
        const bool cuttable = op.kind == Kind::Clear || (op.kind == Kind::Copy && op.oneToOne);
        if (cuttable && !a.empty()) {
            // An occluder across the whole width (or height) takes its band off the area; a
            // second round catches bands that the first round's cuts made whole.
            const Box before = a;
            for (int round = 0; round < 2 && !a.empty(); ++round) {
                for (const Box& o : occluders) {
                    if (a.empty()) break;
                    if (o.x0 <= a.x0 && o.x1 >= a.x1) {
                        if (o.y0 <= a.y0 && o.y1 > a.y0) a.y0 = o.y1;
                        if (o.y1 >= a.y1 && o.y0 < a.y1) a.y1 = o.y0;
                    }
                    if (o.y0 <= a.y0 && o.y1 >= a.y1) {
                        if (o.x0 <= a.x0 && o.x1 > a.x0) a.x0 = o.x1;
                        if (o.x1 >= a.x1 && o.x0 < a.x1) a.x1 = o.x0;
                    }
                }
            }
            if (!a.empty() && (a.x0 != before.x0 || a.y0 != before.y0 || a.x1 != before.x1 || a.y1 != before.y1))
                ++cut_;
        }
        if (a.empty()) {
            op.skip = true;
            ++hidden_;
            continue;
        }
        const bool overwrites =
            op.kind == Kind::Clear || (op.kind == Kind::Copy && op.mode == SDL_BLENDMODE_NONE && op.alpha == 255);
        if (overwrites && (a.x1 - a.x0) * (a.y1 - a.y0) >= kSmallestOccluder && occluders.size() < kMostOccluders)
            occluders.push_back(a);
    }
}

void SoftwareFrame::setSdlClip(int clip) {
    if (clip < 0) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty clip rectangle as "no clipping", so an empty one becomes a one-pixel
    // rectangle outside the output.
    SDL_Rect rect = clips_[size_t(clip)];
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SoftwareFrame::run(const Op& op, int& clipSet) {
    if (op.clip != clipSet) {
        setSdlClip(op.clip);
        clipSet = op.clip;
    }
    const Box& a = op.area;
    switch (op.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
            if (!pixelExact_ || (a.x0 == 0 && a.y0 == 0 && a.x1 == width_ && a.y1 == height_)) {
                SDL_RenderClear(renderer_);
            } else {
                const SDL_Rect rest{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
                SDL_RenderFillRect(renderer_, &rest);
            }
            break;
        case Kind::Copy: {
            SDL_SetTextureBlendMode(op.texture, op.mode);
            SDL_SetTextureAlphaMod(op.texture, op.alpha);
            SDL_SetTextureColorMod(op.texture, 255, 255, 255);
            SDL_Rect source = op.source;
            SDL_Rect target = op.target;
            if (op.oneToOne) {
                // Only what is still seen: the area, and the same texels of the source.
                source = SDL_Rect{source.x + a.x0 - target.x, source.y + a.y0 - target.y, a.x1 - a.x0, a.y1 - a.y0};
                target = SDL_Rect{a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0};
            }
            const SDL_Rect* from = op.wholeSource ? nullptr : &source;
            const int rc = op.flip ? SDL_RenderCopyEx(renderer_, op.texture, from, &target, 0.0, nullptr,
                                                      SDL_RendererFlip(op.flip))
                                   : SDL_RenderCopy(renderer_, op.texture, from, &target);
            if (rc != 0) TW_LOGW(kTag, "SDL_RenderCopy failed: %s", SDL_GetError());
            break;
        }
    }
}

void SoftwareFrame::runKept(int clip) {
    hideWhatIsCovered();
    int clipSet = -2;  // unknown: the first call sets it
    for (const Op& op : ops_) {
        if (!op.skip) run(op, clipSet);
    }
    ops_.clear();
    if (clipSet != clip) setSdlClip(clip);
}

void SoftwareFrame::flush() {
    runKept(currentClip_);
    // Later calls keep the clip in force.
    if (currentClip_ >= 0) {
        const SDL_Rect keep = clips_[size_t(currentClip_)];
        clips_.assign(1, keep);
        currentClip_ = 0;
    } else {
        clips_.clear();
    }
}

}  // namespace tw
