#pragma once

#include <cstdint>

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
// the view transform it was given. Each drawTriangles call is one draw call.
class Renderer {
public:
    virtual ~Renderer() = default;

    // World point -> output pixel transform (set by the engine from the view every frame).
    virtual void setViewTransform(const AffineTransform& worldToPixel) { worldToPixel_ = worldToPixel; }
    const AffineTransform& getViewTransform() const { return worldToPixel_; }

    virtual void beginFrame(const Color4B& clear) { drawCalls_ = 0; }
    // `texture` may be null for untextured (coloured) triangles. indices index `vertices`.
    virtual void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    // Restricts drawing to a world rectangle (intersected with the current clip) until popClip.
    virtual void pushClip(const Rect& worldRect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() {}

    // A texture is going away: drop any backend copy of it.
    virtual void forgetTexture(Texture2D* texture) {}

    int getDrawCallCount() const { return drawCalls_; }

protected:
    AffineTransform worldToPixel_;
    int drawCalls_ = 0;
};

}  // namespace tw
