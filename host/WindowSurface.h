#pragma once

#include <memory>
#include <string>

#include "host/HostSurface.h"

struct SDL_Window;

namespace tarnwick {

// The game in an SDL window: resizable, with the application's icon, drawn with vsync. The
// canvas is shown scaled into the window between bars, and SDL maps pointer positions back onto
// it. Opening starts SDL's video; the surface's end closes the window and stops it again.
class WindowSurface final : public HostSurface {
public:
    // The smallest window, and the share of the screen's usable area the first window may take.
    static constexpr int kMinWindowWidth = 640;
    static constexpr int kMinWindowHeight = 480;
    static constexpr float kScreenShare = 0.9f;

    struct Options {
        // The window's drawable has the display's pixel density while the window is sized in
        // its points (a browser canvas at the device's pixel ratio); input stays in points.
        bool highDpi = false;
        // The first window fits the screen and the window keeps a minimum size; a browser's
        // canvas is as big as the page makes it, so the web front end turns this off.
        bool fitScreen = true;
        // Every engine step shows its frame, so that a script can be watched as it runs; a
        // browser shows nothing until the script returns, so the web front end turns this off
        // and its animation frames alone are shown.
        bool showEveryStep = true;
    };

    // The first window's size: `requested` shrunk, keeping its shape, to at most kScreenShare of
    // the usable area (when that is known, non-zero), and grown to the minimum window.
    static tw::Size fitWindow(const tw::Size& requested, const tw::Size& usable);

    // Opens a window of `size` (fitted to the screen unless options.fitScreen is off; the log
    // says so when the size was `sizeGiven`), in fullscreen when asked. nullptr, with `error`,
    // when SDL's video cannot start, there is no display, or the window cannot be made.
    static std::unique_ptr<WindowSurface> open(const std::string& title, const tw::Size& size, bool sizeGiven,
                                               bool fullscreen, const Options& options, std::string& error);
    ~WindowSurface() override;
    WindowSurface(const WindowSurface&) = delete;
    WindowSurface& operator=(const WindowSurface&) = delete;

    tw::Size windowSize() const override;
    tw::Size outputPixels() const override;
    bool setCanvas(const tw::Size& frame, std::string& error) override;
    tw::SdlRenderer* draw() override;
    void show() override;
    bool showsEveryStep() const override { return options_.showEveryStep; }
    tw::SdlRenderer* screenshotCanvas() override;
    bool setFullscreen(bool on) override;
    bool requestSize(const tw::Size& size) override;
    tw::Size resized(const tw::Size&) override { return outputPixels(); }
    bool pollEvent(SDL_Event& event) override;
    void waitForEvent(int milliseconds) override;

private:
    explicit WindowSurface(const Options& options);
    void setIcon();

    Options options_;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<tw::SdlRenderer> renderer_;
    tw::Size canvasSize_;
    std::unique_ptr<tw::SdlRenderer> screenshotCanvas_;
};

}  // namespace tarnwick
