#include "engine/render/NullRenderer.h"

namespace tw {

void NullRenderer::submitTriangles(Texture2D* texture, Vertex* vertices, int vertexCount, const int* indices,
                                   int indexCount, BlendMode blend) {
    vertices_ += vertexCount;
}

void NullRenderer::clipPushed(const Rect& worldRect) {
    Rect clip = clips_.empty() ? worldRect : clips_.back().intersection(worldRect);
    clips_.push_back(clip);
}

void NullRenderer::clipPopped() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace tw
