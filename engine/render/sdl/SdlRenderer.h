#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;

namespace tw {

// Draws through SDL2's SDL_RenderGeometry: vertices go through the view transform to pixels,
// keep their colour (which modulates the texture) and blend by the node's mode (Alpha ->
// SDL_BLENDMODE_BLEND, Additive -> SDL_BLENDMODE_ADD). A texture is uploaded on first use from
// its CPU image, which a texture from a file then releases; the SDL copy lives in
// Texture2D::backendHandle until the texture or this renderer goes away. Clip rectangles stack (each intersected with the one below).
//
// Made either on a window or offscreen, as a software renderer on a surface of a given pixel
// size (headless runs, screenshots, pixel tests). Either can save the last frame as PNG and
// read single pixels back.
class SdlRenderer : public Renderer {
public:
    // nullptr (logged) when SDL cannot make a renderer for the window.
    static std::unique_ptr<SdlRenderer> createForWindow(SDL_Window* window, bool software = false);
    // nullptr (logged) when the size is not positive or SDL fails.
    static std::unique_ptr<SdlRenderer> createOffscreen(int widthPixels, int heightPixels);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Color4B& clear) override;
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void pushClip(const Rect& worldRect) override;
    void popClip() override;
    void endFrame() override;
    void forgetTexture(Texture2D* texture) override;

    // Writes what was drawn last as a PNG file; false (logged) when reading or writing fails.
    bool saveScreenshot(const std::string& path);
    // The pixel at (x, y) of the output, origin top-left; transparent black when outside.
    Color4B pixelAt(int x, int y);
    int getOutputWidth() const { return width_; }
    int getOutputHeight() const { return height_; }
    bool isOffscreen() const { return surface_ != nullptr; }
    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The textures uploaded so far that are still alive.
    size_t getUploadedTextureCount() const { return uploaded_.size(); }

private:
    SdlRenderer() = default;
    void* textureFor(Texture2D* texture);
    void applyClip();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned when offscreen
    int width_ = 0, height_ = 0;
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> clips_;
    std::unordered_set<Texture2D*> uploaded_;
    std::vector<unsigned char> scratch_;  // SDL_Vertex array, reused between calls
};

}  // namespace tw
