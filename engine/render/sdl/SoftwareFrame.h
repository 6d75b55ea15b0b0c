#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace tw {

// A frame for SDL's software renderer, kept as a list of SDL calls until it ends, so that what
// later opaque rectangles hide is not drawn: a copy or a clear under an opaque copy is left out,
// one whose edge lies under it is cut back (a copy one texel per pixel only). Triangles are
// drawn as they come, after the calls kept before them. Every pixel then costs about one write however much is stacked,
// which keeps the software renderer's cost in step with the output's size.
class SoftwareFrame {
public:
    explicit SoftwareFrame(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Starts a frame of that many pixels that first clears to the colour. When SDL scales the
    // frame's points to the output (a logical size with bars), calls are only kept, never left
    // out: what is hidden cannot be known in points.
    void begin(int width, int height, SDL_Color clear, bool pixelExact);
    // The clip of the calls that follow (nullptr: none).
    void setClip(const SDL_Rect* clip);
    // SDL_RenderCopy(Ex) of `source` (nullptr: all of it) to `target`, with the blend mode and
    // alpha modulation; `oneToOne` says that the copy is not scaled or flipped, so that it can
    // be cut back. SDL_BLENDMODE_NONE with alpha 255 makes it an occluder.
    void copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_Rect& target, int flip, SDL_BlendMode mode,
              uint8_t alpha, bool oneToOne);
    // SDL_RenderGeometryRaw of those triangles (the texture's mods reset to none), whose vertices
    // are output pixels; `texture` may be nullptr for coloured triangles. The indices must lie in
    // lowest..highest, the vertices SDL is handed. Triangles are drawn at once, after the calls
    // kept before them (so what later pictures hide is looked for among the calls since).
    void geometry(SDL_Texture* texture, SDL_BlendMode mode, const Vertex* vertices, const int* indices, int indexCount,
                  int lowest, int highest);
    // Makes the SDL calls kept so far (what they hide left out) and forgets them; the SDL clip is
    // then the current one.
    void flush();

    // The calls kept, and those that flush left out or cut back since begin (for tests).
    size_t getPendingCount() const { return ops_.size(); }
    int getHiddenCount() const { return hidden_; }
    int getCutCount() const { return cut_; }

private:
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    enum class Kind { Clear, Copy };
    struct Op {
        Kind kind = Kind::Copy;
        SDL_Texture* texture = nullptr;
        SDL_Rect source{0, 0, 0, 0};
        bool wholeSource = false;
        SDL_Rect target{0, 0, 0, 0};
        int flip = 0;
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        uint8_t alpha = 255;
        bool oneToOne = false;
        int clip = -1;  // index into clips_
        Box area;       // pixels it may change: the target within the clip and the output
        bool skip = false;
    };
    Box clipBox(int clip) const;
    void hideWhatIsCovered();
    void run(const Op& op, int& clipSet);
    // Makes the kept calls and forgets them; the SDL clip is then `clip`.
    void runKept(int clip);
    void setSdlClip(int clip);

    SDL_Renderer* renderer_;
    int width_ = 0, height_ = 0;
    bool pixelExact_ = true;
    SDL_Color clear_{0, 0, 0, 255};
    std::vector<Op> ops_;
    std::vector<SDL_Rect> clips_;
    int currentClip_ = -1;
    std::vector<int> rebased_;  // a geometry call's indices counted from its lowest vertex
    int hidden_ = 0, cut_ = 0;
};

}  // namespace tw
