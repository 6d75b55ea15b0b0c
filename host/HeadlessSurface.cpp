#include "host/HeadlessSurface.h"

#include "engine/render/sdl/SdlRenderer.h"

namespace tarnwick {

namespace {

bool positive(const tw::Size& size) { return size.width > 0.f && size.height > 0.f; }

}  // namespace

HeadlessSurface::HeadlessSurface(const tw::Size& window, const tw::Size& screen)
    : window_(window), windowed_(window), screen_(screen) {}

HeadlessSurface::~HeadlessSurface() = default;

bool HeadlessSurface::setCanvas(const tw::Size& frame, std::string& error) {
    canvasSize_ = frame;
    canvas_ = tw::SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
    if (canvas_) return true;
    error = "cannot make an offscreen canvas of " + std::to_string(int(frame.width)) + "x" +
            std::to_string(int(frame.height)) + " pixels";
    return false;
}

tw::SdlRenderer* HeadlessSurface::screenshotCanvas() {
    if (!canvas_) canvas_ = tw::SdlRenderer::createOffscreen(int(canvasSize_.width), int(canvasSize_.height));
    return canvas_.get();
}

bool HeadlessSurface::setFullscreen(bool on) {
    if (on) {
        windowed_ = window_;
        if (positive(screen_)) window_ = screen_;
    } else if (positive(windowed_)) {
        window_ = windowed_;
    }
    return true;
}

bool HeadlessSurface::requestSize(const tw::Size& size) {
    if (positive(size)) window_ = size;
    return true;
}

tw::Size HeadlessSurface::resized(const tw::Size& size) {
    if (positive(size)) window_ = size;
    return size;
}

}  // namespace tarnwick
