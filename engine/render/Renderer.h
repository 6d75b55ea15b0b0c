#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace tw {

class Texture2D;

// One vertex in world points with its colour (already multiplied by the node's displayed
// colour and opacity) and texture coordinates 0..1.
struct Vertex {
    Vec2 position;
    Color4B color;
    float u = 0.f, v = 0.f;
};

enum class BlendMode {
    Alpha,     // source over, straight alpha
    Additive,  // source added to what is there
    None,      // overwrite
};

// Where nodes draw. The engine hands it world points, which the renderer maps to output pixels
// with the view transform it was given.
//
// Triangles wait before they reach the backend: the calls of one texture and blend mode that
// follow each other (the frames of a tray, the words of a shared text picture) become one draw
// call, handed over when a call of another texture or mode comes, the clip or the view
// transform changes, or the frame ends. Drawing order is kept.
class Renderer {
public:
    virtual ~Renderer();

    // World point -> output pixel transform (set by the engine from the view every frame).
    virtual void setViewTransform(const AffineTransform& worldToPixel);
    const AffineTransform& getViewTransform() const { return worldToPixel_; }

    // Overrides call this first: it forgets what waits and counts the draw calls from zero.
    virtual void beginFrame(const Color4B& clear);
    // `texture` may be null for untextured (coloured) triangles. indices index `vertices`;
    // without indices the vertices are taken three by three. A call whose indices fall
    // outside its vertices is left out. Virtual so that a test renderer can see each call.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend);
    // Room that a node fills itself with triangles already in output pixels (through the view
    // transform), before its next call to the renderer: `vertexCount` vertices and
    // `indexCount` indices, each index `base` plus the number of one of those vertices. It
    // saves the copy and transform of drawTriangles, for nodes that draw many quads. `turned`
    // says that the quads (six indices each) are known to have no side along a pixel axis,
    // which spares a backend that copies upright rectangles the look at them.
    struct TriangleRoom {
        Vertex* vertices;
        int* indices;
        int base;
    };
    TriangleRoom appendTriangles(Texture2D* texture, BlendMode blend, int vertexCount, int indexCount,
                                 bool turned = false) {
        // The common case inline: one more quad of the call that waits, with room to spare.
        if (!pendingIndexCount_ || texture != pendingTexture_ || blend != pendingBlend_ || !turned ||
            pendingVertexCount_ + size_t(vertexCount) > pendingVertices_.size() ||
            pendingIndexCount_ + size_t(indexCount) > pendingIndices_.size())
            return appendTrianglesSlowly(texture, blend, vertexCount, indexCount, turned);
        TriangleRoom room{pendingVertices_.data() + pendingVertexCount_, pendingIndices_.data() + pendingIndexCount_,
                          int(pendingVertexCount_)};
        pendingVertexCount_ += size_t(vertexCount);
        pendingIndexCount_ += size_t(indexCount);
        return room;
    }
    // Room for up to `quadCount` more quads (four vertices and six indices each, as above) at the
    // end of the waiting call, for a node that writes many in turn (a sprite batch): the quads
    // join the call one by one with commitQuad, and room left unwritten is not drawn. One check
    // of the call and its storage for them all; the room lasts until the next call to the
    // renderer other than commitQuad.
    TriangleRoom reserveQuads(Texture2D* texture, BlendMode blend, int quadCount) {
        return appendTrianglesSlowly(texture, blend, 4 * quadCount, 6 * quadCount, true, false);
    }
    // The next quad of the room made by reserveQuads joins the waiting call; `turned` as above.
    void commitQuad(bool turned) {
        if (!turned && !lookAtAll_) lookAt(int(pendingIndexCount_), 6);
        pendingVertexCount_ += 4;
        pendingIndexCount_ += 6;
    }
    // The next `quadCount` quads of the room join the waiting call at once; `upright` lists the
    // runs of them (first quad, quads, counted from the first of these) that may be upright.
    void commitQuads(int quadCount, const std::vector<std::pair<int, int>>& upright);
    // The indices of the two triangles of a quad whose corners bl, br, tl, tr are base + 0..3.
    static void writeQuadIndices(int* to, int base) {
        to[0] = base;
        to[1] = base + 1;
        to[2] = base + 2;
        to[3] = base + 2;
        to[4] = base + 1;
        to[5] = base + 3;
    }
    // Whether a quad whose lower-left corner goes `across` to the lower-right and `up` to the
    // upper-left corner (output pixels) has no side along a pixel axis.
    static bool isTurnedQuad(const Vec2& across, const Vec2& up) {
        constexpr float kSide = 1.f / 256.f;  // pixels
        // Without branches: quads turned every way come in any order.
        return bool(int(std::fabs(across.x) > kSide) & int(std::fabs(up.x) > kSide) &
                    int(std::fabs(across.x - up.x) > kSide));
    }
    // Restricts drawing to a world rectangle (intersected with the current clip) until popClip.
    void pushClip(const Rect& worldRect);
    void popClip();
    // Overrides call this first: it hands over what waits.
    virtual void endFrame();
    // Hands what waits to the backend as one draw call.
    void flush();

    // A texture is going away: drop any backend copy of it.
    virtual void forgetTexture(Texture2D* texture) {}

    // Draw calls of the frame so far, the one waiting included.
    int getDrawCallCount() const { return drawCalls_ + (pendingIndexCount_ ? 1 : 0); }

protected:
    // One draw call: the backend draws the triangles, whose positions are output pixels (origin
    // top-left) by now; every index lies within the vertices, which are the renderer's own until
    // the call returns (the backend may change them).
    virtual void submitTriangles(Texture2D* texture, Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendMode blend) = 0;
    virtual void clipPushed(const Rect& worldRect) = 0;
    virtual void clipPopped() = 0;
    // While submitTriangles runs: the parts of the call whose quads may be upright, as (first
    // index, index count), in order; nullptr when any quad may be.
    const std::vector<std::pair<int, int>>* getQuadsToLookAt() const { return submittedLookAt_; }
    // Forgets what waits undrawn; a backend's destructor calls it first, while the backend can
    // still be told of a texture that dies with it.
    void discardPending();

    AffineTransform worldToPixel_;
    int drawCalls_ = 0;

private:
    // Room for the triangles after the waiting call's, which grows by them unless `take` is false.
    TriangleRoom appendTrianglesSlowly(Texture2D* texture, BlendMode blend, int vertexCount, int indexCount,
                                       bool turned, bool take = true);
    // Those indices of the waiting call may hold upright quads: joined to the part before when
    // they follow on.
    void lookAt(int firstIndex, int indexCount) {
        if (!lookAt_.empty() && lookAt_.back().first + lookAt_.back().second == firstIndex) {
            lookAt_.back().second += indexCount;
        } else {
            lookAt_.emplace_back(firstIndex, indexCount);
        }
    }
    void holdPending(Texture2D* texture);
    Texture2D* pendingTexture_ = nullptr;  // retained until drawn, so that it outlives the wait
    BlendMode pendingBlend_ = BlendMode::Alpha;
    // The parts of the waiting call that may hold upright quads, unless anything may.
    std::vector<std::pair<int, int>> lookAt_;
    bool lookAtAll_ = false;
    const std::vector<std::pair<int, int>>* submittedLookAt_ = nullptr;
    // What waits: the first counts of these, which only ever grow, so that a frame writes into
    // storage made once instead of constructing it again.
    std::vector<Vertex> pendingVertices_;
    std::vector<int> pendingIndices_;
    size_t pendingVertexCount_ = 0, pendingIndexCount_ = 0;
};

}  // namespace tw
