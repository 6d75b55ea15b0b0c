#pragma once

#include <cstdint>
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

// Where nodes draw. The engine hands it world points; the backend maps them to pixels with
// the view transform it was given.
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
    int getDrawCallCount() const { return drawCalls_ + (pendingIndices_.empty() ? 0 : 1); }

protected:
    // One draw call: the backend draws the triangles.
    virtual void submitTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                                 int indexCount, BlendMode blend) = 0;
    virtual void clipPushed(const Rect& worldRect) = 0;
    virtual void clipPopped() = 0;
    // Forgets what waits undrawn; a backend's destructor calls it first, while the backend can
    // still be told of a texture that dies with it.
    void discardPending();

    AffineTransform worldToPixel_;
    int drawCalls_ = 0;

private:
    void holdPending(Texture2D* texture);
    Texture2D* pendingTexture_ = nullptr;  // retained until drawn, so that it outlives the wait
    BlendMode pendingBlend_ = BlendMode::Alpha;
    std::vector<Vertex> pendingVertices_;
    std::vector<int> pendingIndices_;
};

}  // namespace tw
