#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

namespace tw {

Renderer::~Renderer() { holdPending(nullptr); }

void Renderer::holdPending(Texture2D* texture) {
    if (texture == pendingTexture_) return;
    if (texture) texture->retain();
    if (pendingTexture_) pendingTexture_->release();
    pendingTexture_ = texture;
}

void Renderer::setViewTransform(const AffineTransform& worldToPixel) {
    flush();  // what waits was given in the old transform's points
    worldToPixel_ = worldToPixel;
}

void Renderer::discardPending() {
    pendingVertexCount_ = pendingIndexCount_ = 0;
    holdPending(nullptr);
}

void Renderer::beginFrame(const Color4B& clear) {
    discardPending();
    drawCalls_ = 0;
}

void Renderer::drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                             int indexCount, BlendMode blend) {
    if (!vertices || vertexCount <= 0) return;
    if (!indices) indexCount = vertexCount - vertexCount % 3;
    if (indexCount <= 0) return;
    if (pendingIndexCount_ && (texture != pendingTexture_ || blend != pendingBlend_)) flush();

    // The indices first, counted from the vertices already waiting; a call that reaches past its
    // own vertices is taken back out whole.
    const int base = int(pendingVertexCount_);
    const size_t firstIndex = pendingIndexCount_;
    if (pendingIndices_.size() < firstIndex + size_t(indexCount))
        pendingIndices_.resize(firstIndex + size_t(indexCount));
    int* to = pendingIndices_.data() + firstIndex;
    bool inside = true;
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            inside &= unsigned(indices[i]) < unsigned(vertexCount);
            to[i] = base + indices[i];
        }
    } else {
        for (int i = 0; i < indexCount; ++i) to[i] = base + i;
    }
    if (!inside) {
        TW_LOGW("Renderer", "triangles with indices outside their %d vertices are not drawn", vertexCount);
        return;
    }
    if (base == 0) {
        holdPending(texture);
        pendingBlend_ = blend;
        lookAt_.clear();
    }
    lookAtAll_ = true;  // nothing is known of triangles handed over whole
    pendingIndexCount_ += size_t(indexCount);
    // Into output pixels on the way in, so that the backend gets them as it draws them.
    if (pendingVertices_.size() < size_t(base) + size_t(vertexCount))
        pendingVertices_.resize(size_t(base) + size_t(vertexCount));
    Vertex* out = pendingVertices_.data() + base;
    const AffineTransform& m = worldToPixel_;
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        out[i].position.x = m.a * v.position.x + m.c * v.position.y + m.tx;
        out[i].position.y = m.b * v.position.x + m.d * v.position.y + m.ty;
        out[i].color = v.color;
        out[i].u = v.u;
        out[i].v = v.v;
    }
    pendingVertexCount_ += size_t(vertexCount);
}

Renderer::TriangleRoom Renderer::appendTrianglesSlowly(Texture2D* texture, BlendMode blend, int vertexCount,
                                                       int indexCount, bool turned, bool take) {
    if (pendingIndexCount_ && (texture != pendingTexture_ || blend != pendingBlend_)) flush();
    if (!pendingIndexCount_) {
        holdPending(texture);
        pendingBlend_ = blend;
        lookAt_.clear();
        lookAtAll_ = false;
    }
    if (!turned && !lookAtAll_) lookAt(int(pendingIndexCount_), indexCount);
    const size_t vertexEnd = pendingVertexCount_ + size_t(std::max(0, vertexCount));
    const size_t indexEnd = pendingIndexCount_ + size_t(std::max(0, indexCount));
    // Doubling, so that a node appending quad by quad grows the storage a few times at most.
    if (pendingVertices_.size() < vertexEnd) pendingVertices_.resize(std::max(vertexEnd, pendingVertices_.size() * 2));
    if (pendingIndices_.size() < indexEnd) pendingIndices_.resize(std::max(indexEnd, pendingIndices_.size() * 2));
    TriangleRoom room{pendingVertices_.data() + pendingVertexCount_, pendingIndices_.data() + pendingIndexCount_,
                      int(pendingVertexCount_)};
    if (take) {
        pendingVertexCount_ = vertexEnd;
        pendingIndexCount_ = indexEnd;
    }
    return room;
}

void Renderer::commitQuads(int quadCount, const std::vector<std::pair<int, int>>& upright) {
    if (!lookAtAll_) {
        for (const auto& [first, quads] : upright) lookAt(int(pendingIndexCount_) + 6 * first, 6 * quads);
    }
    pendingVertexCount_ += 4 * size_t(quadCount);
    pendingIndexCount_ += 6 * size_t(quadCount);
}

void Renderer::flush() {
    if (!pendingIndexCount_) return;
    // The draw call counts before the backend runs it, so that the backend sees its own number.
    ++drawCalls_;
    const size_t vertexCount = pendingVertexCount_, indexCount = pendingIndexCount_;
    pendingVertexCount_ = pendingIndexCount_ = 0;
    submittedLookAt_ = lookAtAll_ ? nullptr : &lookAt_;
    submitTriangles(pendingTexture_, pendingVertices_.data(), int(vertexCount), pendingIndices_.data(), int(indexCount),
                    pendingBlend_);
    holdPending(nullptr);
}

void Renderer::pushClip(const Rect& worldRect) {
    flush();
    clipPushed(worldRect);
}

void Renderer::popClip() {
    flush();
    clipPopped();
}

void Renderer::endFrame() { flush(); }

}  // namespace tw
