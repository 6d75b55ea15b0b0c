#pragma once

#include <memory>

#include "host/HostSurface.h"

namespace tarnwick {

// A surface with no window: a pretend window of a given size (resized, made fullscreen on a
// pretend screen, as a window manager would at once) and an offscreen canvas, which is what
// screenshots are taken of. Nothing is shown and no event ever comes.
class HeadlessSurface final : public HostSurface {
public:
    // `window`: the pretend window's pixels; `screen`: the pretend screen's, for fullscreen.
    HeadlessSurface(const tw::Size& window, const tw::Size& screen);
    ~HeadlessSurface() override;

    tw::Size windowSize() const override { return window_; }
    tw::Size outputPixels() const override { return window_; }
    bool setCanvas(const tw::Size& frame, std::string& error) override;
    tw::SdlRenderer* draw() override { return nullptr; }
    void show() override {}
    bool showsEveryStep() const override { return false; }
    tw::SdlRenderer* screenshotCanvas() override;
    bool setFullscreen(bool on) override;
    bool requestSize(const tw::Size& size) override;
    tw::Size resized(const tw::Size& size) override;
    bool pollEvent(SDL_Event&) override { return false; }
    void waitForEvent(int) override {}

private:
    tw::Size window_;
    tw::Size windowed_;  // the size to come back to from fullscreen
    tw::Size screen_;
    tw::Size canvasSize_;
    std::unique_ptr<tw::SdlRenderer> canvas_;
};

}  // namespace tarnwick
