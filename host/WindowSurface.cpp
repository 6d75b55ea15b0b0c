#include "host/WindowSurface.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "host/WindowIcon.h"

namespace tarnwick {

namespace {
constexpr const char* kTag = "host";
}  // namespace

tw::Size WindowSurface::fitWindow(const tw::Size& requested, const tw::Size& usable) {
    if (requested.width <= 0.f || requested.height <= 0.f) return requested;
    float scale = 1.f;
    if (usable.width > 0.f && usable.height > 0.f)
        scale = std::min(
            {1.f, usable.width * kScreenShare / requested.width, usable.height * kScreenShare / requested.height});
    scale = std::max({scale, float(kMinWindowWidth) / requested.width, float(kMinWindowHeight) / requested.height});
    return tw::Size(std::floor(requested.width * scale), std::floor(requested.height * scale));
}

WindowSurface::WindowSurface(const Options& options) : options_(options) {}

std::unique_ptr<WindowSurface> WindowSurface::open(const std::string& title, const tw::Size& size, bool sizeGiven,
                                                   bool fullscreen, const Options& options, std::string& error) {
    std::unique_ptr<WindowSurface> surface(new WindowSurface(options));
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start SDL video: ") + SDL_GetError();
        return nullptr;
    }
    surface->videoStarted_ = true;
    // Without a display SDL falls back to drivers that show nothing; a player would face a
    // silent, invisible game, so say so unless those drivers were asked for on purpose.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
        !(requested && *requested)) {
        error = "no display to open a window on (video driver \"" + std::string(driver) +
                "\"); run with --headless to play without a window";
        return nullptr;
    }
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const tw::Size fitted = options.fitScreen ? fitWindow(size, tw::Size(float(usable.w), float(usable.h))) : size;
    if (sizeGiven && !(fitted == size)) {
        if (fitted.width < size.width || fitted.height < size.height)
            TW_LOGW(kTag, "a %dx%d window does not fit the screen's usable %dx%d: it opens at %dx%d", int(size.width),
                    int(size.height), usable.w, usable.h, int(fitted.width), int(fitted.height));
        else
            TW_LOGW(kTag, "a %dx%d window is below the %dx%d minimum: it opens at %dx%d", int(size.width),
                    int(size.height), kMinWindowWidth, kMinWindowHeight, int(fitted.width), int(fitted.height));
    }
    surface->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        int(fitted.width), int(fitted.height),
                                        SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                                            (options.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
    if (!surface->window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return nullptr;
    }
    surface->renderer_ = tw::SdlRenderer::createForWindow(surface->window_);
    if (!surface->renderer_) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // After the renderer, which may make the window anew (and lose its size hints).
    if (options.fitScreen) SDL_SetWindowMinimumSize(surface->window_, kMinWindowWidth, kMinWindowHeight);
    surface->setIcon();
    SDL_RenderSetVSync(surface->renderer_->getSdlRenderer(), 1);
    return surface;
}

WindowSurface::~WindowSurface() {
    screenshotCanvas_.reset();
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowSurface::setIcon() {
    std::vector<unsigned char> pixels = WindowIcon::draw(WindowIcon::kWindowSide);
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), WindowIcon::kWindowSide, WindowIcon::kWindowSide, 32,
                                           WindowIcon::kWindowSide * 4, SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

tw::Size WindowSurface::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return tw::Size(float(w), float(h));
}

tw::Size WindowSurface::outputPixels() const {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_->getSdlRenderer(), &w, &h) != 0 || w <= 0 || h <= 0) return windowSize();
    return tw::Size(float(w), float(h));
}

bool WindowSurface::setCanvas(const tw::Size& frame, std::string&) {
    // SDL centres the canvas with bars and maps pointer positions back onto it.
    SDL_RenderSetLogicalSize(renderer_->getSdlRenderer(), int(frame.width), int(frame.height));
    canvasSize_ = frame;
    screenshotCanvas_.reset();
    return true;
}

tw::SdlRenderer* WindowSurface::draw() {
    drawRunningScene(*renderer_);
    return renderer_.get();
}

void WindowSurface::show() { renderer_->present(); }

tw::SdlRenderer* WindowSurface::screenshotCanvas() {
    if (!screenshotCanvas_)
        screenshotCanvas_ = tw::SdlRenderer::createOffscreen(int(canvasSize_.width), int(canvasSize_.height));
    return screenshotCanvas_.get();
}

bool WindowSurface::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) return true;
    TW_LOGW(kTag, "cannot switch fullscreen %s: %s", on ? "on" : "off", SDL_GetError());
    return false;
}

bool WindowSurface::requestSize(const tw::Size& size) {
    SDL_SetWindowSize(window_, int(size.width), int(size.height));
    return false;  // the window's resize event follows
}

bool WindowSurface::pollEvent(SDL_Event& event) { return SDL_PollEvent(&event) != 0; }

void WindowSurface::waitForEvent(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

}  // namespace tarnwick
