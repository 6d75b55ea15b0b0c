#pragma once

// Small helpers shared by the drawing tests: solid textures and a renderer that keeps what it
// was asked to draw.

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/Renderer.h"

namespace tw::testing {

// A texture of one colour, or of colours given per pixel row band (top band first).
inline Texture2D* solidTexture(int width, int height, Color4B color, const std::string& key = "") {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = color.r;
        image.rgba[i + 1] = color.g;
        image.rgba[i + 2] = color.b;
        image.rgba[i + 3] = color.a;
    }
    return Texture2D::createWithImage(std::move(image), key);
}

// Left half one colour, right half another.
inline Texture2D* twoColourTexture(int width, int height, Color4B left, Color4B right, const std::string& key = "") {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Color4B& c = x < width / 2 ? left : right;
            uint8_t* p = &image.rgba[(size_t(y) * width + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return Texture2D::createWithImage(std::move(image), key);
}

// Keeps each call of drawTriangles as a node made it, before calls of one texture are merged,
// and the quads nodes append as the call they make (once handed over: flush).
class CaptureRenderer : public Renderer {
public:
    struct Call {
        Texture2D* texture;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
        BlendMode blend;
        // The parts (first index, indices) the backend is told may hold upright quads; all of
        // the call when lookAtAll.
        std::vector<std::pair<int, int>> lookAt = {};
        bool lookAtAll = true;
    };
    void beginFrame(const Color4B& clear) override {
        Renderer::beginFrame(clear);
        calls.clear();
    }
    void drawTriangles(Texture2D* texture, const Vertex* v, int vertexCount, const int* i, int indexCount,
                       BlendMode blend) override {
        flush();  // quads appended before it come first
        calls.push_back(
            Call{texture, std::vector<Vertex>(v, v + vertexCount), std::vector<int>(i, i + indexCount), blend});
        ++drawCalls_;
    }
    std::vector<Call> calls;
    std::vector<Rect> clips;
    int pops = 0;

protected:
    // Quads appended one after another (a sprite's, a batch's) arrive as one call, in pixels,
    // which the identity view makes points.
    void submitTriangles(Texture2D* texture, Vertex* v, int vertexCount, const int* i, int indexCount,
                         BlendMode blend) override {
        calls.push_back(
            Call{texture, std::vector<Vertex>(v, v + vertexCount), std::vector<int>(i, i + indexCount), blend});
        if (const auto* parts = getQuadsToLookAt()) {
            calls.back().lookAt = *parts;
            calls.back().lookAtAll = false;
        }
    }
    void clipPushed(const Rect& rect) override { clips.push_back(rect); }
    void clipPopped() override { ++pops; }
};

}  // namespace tw::testing
