#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace tw {

// Draws nothing; counts draw calls, vertices and the clip depth for tests and benchmarks.
class NullRenderer : public Renderer {
public:
    long getVertexCount() const { return vertices_; }
    size_t getClipDepth() const { return clips_.size(); }

protected:
    void submitTriangles(Texture2D* texture, Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                         BlendMode blend) override;
    void clipPushed(const Rect& worldRect) override;
    void clipPopped() override;

private:
    long vertices_ = 0;
    std::vector<Rect> clips_;
};

}  // namespace tw
