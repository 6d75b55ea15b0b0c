#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/sdl/ScaledCopyCache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
struct SDL_Texture;

namespace tw {

class SoftwareFrame;

// Draws through SDL2's SDL_RenderGeometry: vertices go through the view transform to pixels,
// keep their colour (which modulates the texture) and blend by the node's mode (Alpha ->
// SDL_BLENDMODE_BLEND, Additive -> SDL_BLENDMODE_ADD). A texture is uploaded on first use from
// its CPU image, which a texture from a file then releases; the SDL copy lives in
// Texture2D::backendHandle until the texture or this renderer goes away. Clip rectangles stack
// (each intersected with the one below).
//
// On SDL's software renderer, whose general triangle path and scaled blending cost many times
// more per pixel than its plain blitters, an untinted textured quad that stays upright in pixels
// is copied as a rectangle with SDL_RenderCopy instead: textures are kept in the output's pixel
// format; a quad drawn at the same scaled size frame after frame is drawn from a copy scaled
// once (ScaledCopyCache); the opaque part of a picture is copied without blending; and the
// frame's calls wait until it ends, so that what opaque pictures hide is left out
// (SoftwareFrame). Turned or tinted quads still go through SDL_RenderGeometry.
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
    void endFrame() override;
    // Shows a window's frame once it has ended (with vsync, after waiting for the display's
    // refresh); an offscreen renderer has nothing to show.
    void present();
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
    // Whether this is SDL's software renderer (which copies upright quads as rectangles).
    bool isSoftware() const { return software_; }
    // The scaled copies kept for the next frame (software renderer only).
    size_t getScaledCopyCount() const { return scaledCopies_ ? scaledCopies_->getCopyCount() : 0; }
    // The SDL calls of the last frame that were left out as hidden, and cut back (software only).
    int getHiddenCallCount() const;
    int getCutCallCount() const;
    // SDL's texture for `texture` once uploaded by this renderer (benchmarks draw it directly).
    static SDL_Texture* sdlTextureOf(const Texture2D* texture);

protected:
    void submitTriangles(Texture2D* texture, Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                         BlendMode blend) override;
    void clipPushed(const Rect& worldRect) override;
    void clipPopped() override;

private:
    // The largest part of a texture rectangle found to be fully opaque (texels, relative to the
    // rectangle; empty when none is worth copying on its own).
    struct OpaqueInside {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool whole = false;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    // What the renderer keeps of an uploaded texture (Texture2D::backendHandle points at it).
    struct Uploaded {
        SDL_Texture* sdl = nullptr;
        int width = 0, height = 0;
        bool opaque = false;  // every pixel fully opaque: copied without blending
        // The opaque inside of parts of it (a sheet's frames, keyed by their rectangle).
        std::unordered_map<uint64_t, OpaqueInside> opaqueParts;
    };
    // An upright quad as a rectangle to copy.
    struct RectCopy {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // output pixels
        int sx = 0, sy = 0, sw = 0, sh = 0;    // texels
        int flip = 0;                          // SDL_RendererFlip bits
        uint8_t alpha = 255;
    };
    // How a quad is drawn: copied as a rectangle, as two triangles each on its own, or left to
    // SDL_RenderGeometry with its neighbours.
    enum class QuadKind { Copy, Triangles, Geometry };

    SdlRenderer() = default;
    void setUp(SDL_Renderer* sdl, uint32_t textureFormat);
    Uploaded* textureFor(Texture2D* texture);
    void applyClip();
    // Draws the quads of a call one by one where the software renderer copies them faster.
    void drawSoftwareQuads(Uploaded& texture, Vertex* vertices, int vertexCount, const int* indices, int indexCount,
                           BlendMode blend);
    QuadKind classifyQuad(const Uploaded& texture, const Vertex* v, const int* six, RectCopy& out) const;
    void copyRect(Uploaded& texture, const RectCopy& copy, BlendMode blend);
    // The opaque inside of the copy's source rectangle, which is copied without blending
    // (software textures can be read back, so a part is looked at once, when first drawn).
    const OpaqueInside& opaqueInside(Uploaded& texture, const RectCopy& copy);
    // Makes the software frame's SDL calls kept so far (before anything reads or drops pixels).
    void flushSoftware();

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // owned when offscreen
    int width_ = 0, height_ = 0;
    bool software_ = false;
    bool unitScale_ = true;                          // the frame's points are the output's pixels (no logical size)
    uint32_t textureFormat_ = 0;                     // SDL pixel format of uploaded textures
    uint32_t alphaMask_ = 0;                         // its alpha bits
    std::unique_ptr<ScaledCopyCache> scaledCopies_;  // software only
    std::unique_ptr<SoftwareFrame> frame_;           // software only
    std::vector<unsigned char> converted_;           // upload scratch for another pixel format
    struct PixelRect {
        int x, y, w, h;
    };
    std::vector<PixelRect> clips_;
    std::unordered_set<Texture2D*> uploaded_;
};

}  // namespace tw
