#include "engine/render/Renderer.h"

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
    pendingVertices_.clear();
    pendingIndices_.clear();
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
    if (indices) {
        for (int i = 0; i < indexCount; ++i) {
            if (indices[i] < 0 || indices[i] >= vertexCount) {
                TW_LOGW("Renderer", "triangles with index %d of %d vertices are not drawn", indices[i], vertexCount);
                return;
            }
        }
    }
    if (!pendingIndices_.empty() && (texture != pendingTexture_ || blend != pendingBlend_)) flush();
    if (pendingIndices_.empty()) {
        holdPending(texture);
        pendingBlend_ = blend;
    }
    const int base = int(pendingVertices_.size());
    pendingVertices_.insert(pendingVertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) pendingIndices_.push_back(base + (indices ? indices[i] : i));
}

void Renderer::flush() {
    if (pendingIndices_.empty()) return;
    // The draw call counts before the backend runs it, so that the backend sees its own number.
    ++drawCalls_;
    submitTriangles(pendingTexture_, pendingVertices_.data(), int(pendingVertices_.size()), pendingIndices_.data(),
                    int(pendingIndices_.size()), pendingBlend_);
    pendingVertices_.clear();
    pendingIndices_.clear();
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
