#include "host/DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "host/DesktopPlatformBridge.h"
#include "host/EngineGallery.h"
#include "host/Letterbox.h"
#include "host/WindowIcon.h"
#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/audio/sdl/SdlMixerAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/NodeQuery.h"
#include "engine/nodes/Scene.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/app/GameEntry.h"
#include "game/app/HostedScreen.h"
#include "game/app/ScreenRelayout.h"
#include "game/data/DataManager.h"
#include "game/platform/PlatformBridge.h"

namespace tarnwick {

namespace {

constexpr const char* kTag = "desktop";
constexpr const char* kStoreFileName = "tarnwick.sqlite";
constexpr const char* kWindowTitle = "Tarnwick";
// A real-time gap longer than this (a debugger stop, a dragged window) is not caught up.
constexpr double kMaxCatchUpSeconds = 0.25;
// Wheel events with more notches than this are clipped (a flung wheel would zoom wildly).
constexpr int kMaxWheelNotches = 10;

enum Phase { kBegan, kMoved, kEnded };

tw::EventDispatcher& dispatcher() { return *tw::Engine::instance()->getEventDispatcher(); }

}  // namespace

DesktopHost::DesktopHost(Config config) : config_(std::move(config)) {
    windowPixels_ = tw::Size(float(config_.width), float(config_.height));
}

tw::Size DesktopHost::fitWindow(const tw::Size& requested, const tw::Size& usable) {
    if (requested.width <= 0.f || requested.height <= 0.f) return requested;
    float scale = 1.f;
    if (usable.width > 0.f && usable.height > 0.f)
        scale = std::min(
            {1.f, usable.width * kScreenShare / requested.width, usable.height * kScreenShare / requested.height});
    scale = std::max({scale, float(kMinWindowWidth) / requested.width, float(kMinWindowHeight) / requested.height});
    return tw::Size(std::floor(requested.width * scale), std::floor(requested.height * scale));
}

DesktopHost::~DesktopHost() { teardown(); }

bool DesktopHost::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (config_.assetDir.empty() || !fs::is_directory(config_.assetDir, ec)) {
        error_ = "the asset directory \"" + config_.assetDir + "\" does not exist (give one with --assets DIR)";
        return false;
    }
    if (config_.saveDir.empty()) {
        error_ = "no save directory";
        return false;
    }
    fs::create_directories(config_.saveDir, ec);
    std::error_code statError;
    if (!fs::is_directory(config_.saveDir, statError)) {
        // A read-only mount, or a file where the folder should be, must not stop the game: the
        // store then keeps this run in memory and the home screen says that nothing is saved.
        TW_LOGW(kTag, "cannot create the save directory \"%s\" (%s); this run saves nothing", config_.saveDir.c_str(),
                ec ? ec.message().c_str() : "it is not a folder");
    }
    if (config_.width <= 0 || config_.height <= 0) {
        error_ = "the frame size must be positive";
        return false;
    }

    DesktopPlatformBridge::Settings settings = DesktopPlatformBridge::loadSettings(config_.saveDir);
    // A size asked for on the command line is a window of that size, whatever was stored.
    fullscreen_ = config_.fullscreen || (settings.fullscreen && !config_.sizeGiven);

    tw::FileUtils& files = tw::FileUtils::instance();
    files.setAssetRoot(config_.assetDir);
    files.setWritablePath(config_.saveDir);
    tw::KeyValueStore::destroyInstance();
    tw::KeyValueStore::setStoreFile((fs::path(config_.saveDir) / kStoreFileName).string());
    if (config_.seed) tw::Random::instance().seed(*config_.seed);

    view_.setFrameSize(tw::Size(float(config_.width), float(config_.height)));
    view_.setTitle(kWindowTitle);
    tw::Engine* engine = tw::Engine::instance();
    engine->setView(&view_);
    // The host draws when it wants a picture (each shown frame, each screenshot), not on every
    // step: a headless run then steps as fast as the game logic allows.
    engine->setRenderer(nullptr);
    opened_ = true;  // from here on the destructor undoes what was set up

    if (config_.headless) {
        windowedPixels_ = windowPixels_;
        if (fullscreen_) {
            windowPixels_ = tw::Size(float(config_.screenWidth), float(config_.screenHeight));
            const tw::Size frame = Letterbox::frameForWindow(windowPixels_);
            config_.width = int(frame.width);
            config_.height = int(frame.height);
            view_.setFrameSize(frame);
        }
        offscreenRenderer_ = tw::SdlRenderer::createOffscreen(config_.width, config_.height);
        if (!offscreenRenderer_) {
            error_ = "cannot make an offscreen canvas of " + std::to_string(config_.width) + "x" +
                     std::to_string(config_.height) + " pixels";
            return false;
        }
    } else {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error_ = std::string("cannot start SDL video: ") + SDL_GetError();
            return false;
        }
        sdlVideo_ = true;
        // Without a display SDL falls back to drivers that show nothing; a player would face a
        // silent, invisible game, so say so unless those drivers were asked for on purpose.
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        if (driver && (std::string(driver) == "offscreen" || std::string(driver) == "dummy") &&
            !(requested && *requested)) {
            error_ = "no display to open a window on (video driver \"" + std::string(driver) +
                     "\"); run with --headless to play without a window";
            return false;
        }
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        const tw::Size asked(float(config_.width), float(config_.height));
        const tw::Size fitted =
            config_.windowLimits ? fitWindow(asked, tw::Size(float(usable.w), float(usable.h))) : asked;
        if (config_.sizeGiven && !(fitted == asked)) {
            if (fitted.width < asked.width || fitted.height < asked.height)
                TW_LOGW(kTag, "a %dx%d window does not fit the screen's usable %dx%d: it opens at %dx%d", config_.width,
                        config_.height, usable.w, usable.h, int(fitted.width), int(fitted.height));
            else
                TW_LOGW(kTag, "a %dx%d window is below the %dx%d minimum: it opens at %dx%d", config_.width,
                        config_.height, kMinWindowWidth, kMinWindowHeight, int(fitted.width), int(fitted.height));
        }
        window_ = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(fitted.width),
                                   int(fitted.height),
                                   SDL_WINDOW_RESIZABLE | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) |
                                       (config_.highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
        if (!window_) {
            error_ = std::string("cannot open the window: ") + SDL_GetError();
            return false;
        }
        windowRenderer_ = tw::SdlRenderer::createForWindow(window_);
        if (!windowRenderer_) {
            error_ = std::string("cannot draw into the window: ") + SDL_GetError();
            return false;
        }
        // After the renderer, which may make the window anew (and lose its size hints).
        if (config_.windowLimits) SDL_SetWindowMinimumSize(window_, kMinWindowWidth, kMinWindowHeight);
        setWindowIcon();
        // The game draws a canvas of the window's own pixels when the layouts support its shape,
        // else the largest one of a supported shape; SDL centres it with bars and maps pointer
        // positions back onto it. A canvas waiting to be laid out anew shows the same way.
        const tw::Size frame = Letterbox::frameForWindow(windowOutputPixels());
        if (frame.width > 0.f && frame.height > 0.f) {
            config_.width = int(frame.width);
            config_.height = int(frame.height);
            view_.setFrameSize(frame);
        }
        SDL_RenderSetLogicalSize(windowRenderer_->getSdlRenderer(), config_.width, config_.height);
        SDL_RenderSetVSync(windowRenderer_->getSdlRenderer(), 1);
        if (auto audio = tw::SdlMixerAudioBackend::create()) {
            tw::AudioEngine::instance().setBackend(std::move(audio));
        } else {
            TW_LOGW(kTag, "no audio device: the game runs silently");
        }
    }

    auto bridge = std::make_unique<DesktopPlatformBridge>(settings);
    bridge->setHeadless(config_.headless);
    PlatformBridge::install(std::move(bridge));
    return true;
}

bool DesktopHost::launchGame() {
    tarnwickInit();
    tw::Application* app = tw::Application::instance();
    if (!app) {
        error_ = "the game did not register its application";
        return false;
    }
    gameLaunched_ = true;
    app->applicationDidFinishLaunching();
    const std::string fatal = fatalLoadError();
    if (!fatal.empty()) {
        error_ = fatal;
        return false;
    }
    return true;
}

bool DesktopHost::launchGallery() {
    view_.setDesignResolutionSize(EngineGallery::kDesignSize.width, EngineGallery::kDesignSize.height,
                                  tw::ResolutionPolicy::NoBorder);
    tw::Scene* scene = EngineGallery::createScene(error_);
    if (!scene) return false;
    tw::Engine::instance()->runWithScene(scene);
    return true;
}

std::string DesktopHost::fatalLoadError() const {
    if (!gameLaunched_) return "";
    return DataManager::getInstance()->getFatalError();
}

// ---- time

void DesktopHost::step() {
    if (!config_.headless) pumpEvents();
    relayoutIfSettled();
    tw::Engine::instance()->step(kStep);
    ++steps_;
    if (!config_.headless && config_.showEveryStep) present();
}

void DesktopHost::frame(int steps) {
    pumpEvents();
    for (int i = 0; i < steps && !shouldQuit(); ++i) {
        relayoutIfSettled();
        tw::Engine::instance()->step(kStep);
        ++steps_;
    }
    if (!inBackground_) present();
}

void DesktopHost::advance(float seconds) {
    const long steps = std::lround(double(seconds) / double(kStep));
    for (long i = 0; i < steps && !shouldQuit(); ++i) step();
}

// ---- input

tw::Size DesktopHost::windowSize() const {
    if (!window_) return windowPixels_;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return tw::Size(float(w), float(h));
}

tw::Vec2 DesktopHost::windowToFrame(const tw::Vec2& p) const {
    if (windowSize() == view_.getFrameSize()) return p;
    return Letterbox{view_.getFrameSize(), windowSize()}.windowToFrame(p);
}

tw::Vec2 DesktopHost::frameToWindow(const tw::Vec2& p) const {
    if (windowSize() == view_.getFrameSize()) return p;
    return Letterbox{view_.getFrameSize(), windowSize()}.frameToWindow(p);
}

tw::Vec2 DesktopHost::windowToWorld(const tw::Vec2& windowPoint) const {
    return view_.convertScreenToWorld(windowToFrame(windowPoint));
}

tw::Vec2 DesktopHost::worldToWindow(const tw::Vec2& world) const {
    return frameToWindow(view_.convertWorldToScreen(world));
}

tw::Rect DesktopHost::windowRectOf(const tw::Node* node) const {
    tw::Rect frame = tw::NodeQuery::screenRectOf(node, view_);
    if (windowSize() == view_.getFrameSize()) return frame;
    const tw::Vec2 topLeft = frameToWindow(frame.origin);
    const float s = Letterbox{view_.getFrameSize(), windowSize()}.scale();
    return tw::Rect(topLeft.x, topLeft.y, frame.size.width * s, frame.size.height * s);
}

void DesktopHost::frameTouch(int phase, int id, const tw::Vec2& framePoint) {
    // A stopped game takes no input, as a device in the background gets none.
    if (inBackground_) return;
    const tw::Vec2 world = view_.convertScreenToWorld(framePoint);
    switch (phase) {
        case kBegan:
            dispatcher().touchBegan(id, world);
            break;
        case kMoved:
            dispatcher().touchMoved(id, world);
            break;
        default:
            dispatcher().touchEnded(id, world);
            break;
    }
}

void DesktopHost::touchDown(int id, const tw::Vec2& p) { frameTouch(kBegan, id, windowToFrame(p)); }
void DesktopHost::touchMove(int id, const tw::Vec2& p) { frameTouch(kMoved, id, windowToFrame(p)); }
void DesktopHost::touchUp(int id, const tw::Vec2& p) { frameTouch(kEnded, id, windowToFrame(p)); }

void DesktopHost::tap(const tw::Vec2& p) {
    touchDown(0, p);
    touchUp(0, p);
}

void DesktopHost::framePinch(const tw::Vec2& centre, int notches) {
    if (notches == 0 || inBackground_) return;
    notches = std::clamp(notches, -kMaxWheelNotches, kMaxWheelNotches);
    const auto at = [&](float halfSpan, float side) { return tw::Vec2(centre.x + side * halfSpan, centre.y); };
    frameTouch(kBegan, kPinchTouchA, at(kPinchHalfSpanPixels, -1.f));
    frameTouch(kBegan, kPinchTouchB, at(kPinchHalfSpanPixels, 1.f));
    const int direction = notches > 0 ? 1 : -1;
    float halfSpan = kPinchHalfSpanPixels;
    for (int i = 0; i < notches * direction; ++i) {
        halfSpan += float(direction) * kPinchStepPixels;
        frameTouch(kMoved, kPinchTouchA, at(halfSpan, -1.f));
        frameTouch(kMoved, kPinchTouchB, at(halfSpan, 1.f));
    }
    frameTouch(kEnded, kPinchTouchA, at(halfSpan, -1.f));
    frameTouch(kEnded, kPinchTouchB, at(halfSpan, 1.f));
}

void DesktopHost::wheel(const tw::Vec2& p, int notches) { framePinch(windowToFrame(p), notches); }

void DesktopHost::pressBack() {
    if (inBackground_) return;
    dispatcher().keyPressed(tw::KeyCode::Back);
    dispatcher().keyReleased(tw::KeyCode::Back);
}

// ---- lifecycle

void DesktopHost::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    // Fingers and the mouse button that were down are forgotten: the release will never come.
    if (auto* engine = tw::Engine::instanceIfExists()) engine->getEventDispatcher()->cancelAllTouches();
    mouseDown_ = false;
    fingers_.clear();
    if (gameLaunched_) {
        if (tw::Application* app = tw::Application::instance()) app->applicationDidEnterBackground();
    }
}

void DesktopHost::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (gameLaunched_) {
        if (tw::Application* app = tw::Application::instance()) app->applicationWillEnterForeground();
    }
}

bool DesktopHost::shouldQuit() const {
    if (quitRequested_) return true;
    auto* engine = tw::Engine::instanceIfExists();
    return engine && engine->hasEnded();
}

void DesktopHost::saveBeforeExit() {
    auto* engine = tw::Engine::instanceIfExists();
    if (!gameLaunched_ || inBackground_ || !engine || engine->hasEnded()) return;
    enterBackground();
}

// ---- looking

tw::Node* DesktopHost::getRunningScene() const {
    auto* engine = tw::Engine::instanceIfExists();
    return engine ? engine->getRunningScene() : nullptr;
}

tw::SdlRenderer* DesktopHost::screenshotRenderer() {
    if (!offscreenRenderer_) {
        const tw::Size frame = view_.getFrameSize();
        offscreenRenderer_ = tw::SdlRenderer::createOffscreen(int(frame.width), int(frame.height));
    }
    return offscreenRenderer_.get();
}

bool DesktopHost::screenshot(const std::string& path, std::string& error) {
    tw::SdlRenderer* renderer = screenshotRenderer();
    if (!renderer) {
        error = "cannot make an offscreen canvas for the screenshot";
        return false;
    }
    tw::Engine* engine = tw::Engine::instance();
    if (engine->getRunningScene()) {
        engine->setRenderer(renderer);
        engine->drawScene();
        engine->setRenderer(nullptr);
    } else {
        renderer->beginFrame(tw::Color4B{0, 0, 0, 255});
        renderer->endFrame();
    }
    if (!renderer->saveScreenshot(path)) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

// ---- window

void DesktopHost::present() {
    if (!windowRenderer_ || minimised_) return;
    tw::Engine* engine = tw::Engine::instance();
    if (!engine->getRunningScene()) {
        windowRenderer_->beginFrame(tw::Color4B{0, 0, 0, 255});
        windowRenderer_->endFrame();
        return;
    }
    engine->setRenderer(windowRenderer_.get());
    engine->drawScene();
    engine->setRenderer(nullptr);
}

int DesktopHost::touchIdForFinger(int64_t finger, bool allocate) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    // The mouse is touch 0 and the wheel's pinch 100/101; fingers take the lowest free id.
    for (int id = 1; id < kPinchTouchA; ++id) {
        bool used = false;
        for (const auto& [f, t] : fingers_) used = used || t == id;
        if (!used) {
            fingers_[finger] = id;
            return id;
        }
    }
    return -1;
}

void DesktopHost::updateWindowState(bool minimised, bool focused) {
    minimised_ = minimised;
    focused_ = focused;
    if (minimised_ || !focused_) enterBackground();
    else enterForeground();
}

void DesktopHost::handleEvent(const SDL_Event& event) {
    const tw::Size frame = view_.getFrameSize();
    switch (event.type) {
        case SDL_QUIT:
            requestQuit();
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    requestQuit();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    updateWindowState(true, focused_);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    updateWindowState(false, focused_);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    updateWindowState(minimised_, false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    updateWindowState(minimised_, true);
                    break;
                // A window's event gives its size in screen units; the canvas is in pixels.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    noteWindowPixels(window_ ? windowOutputPixels()
                                             : tw::Size(float(event.window.data1), float(event.window.data2)));
                    break;
                default:
                    break;
            }
            break;
        // With a logical size set, SDL reports mouse positions on the canvas (bars removed).
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (inBackground_ || newTouchesHeld_) break;
            mouseDown_ = true;
            frameTouch(kBegan, 0, tw::Vec2(float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            frameTouch(kMoved, 0, tw::Vec2(float(event.motion.x), float(event.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
            mouseDown_ = false;
            frameTouch(kEnded, 0, tw::Vec2(float(event.button.x), float(event.button.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID || mouseDown_ || !fingers_.empty() || newTouchesHeld_) break;
            int notches = event.wheel.y;
            if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            // The wheel's pointer position is in window pixels (SDL does not map it).
            framePinch(windowToFrame(tw::Vec2(float(event.wheel.mouseX), float(event.wheel.mouseY))), notches);
            break;
        }
        // Finger positions arrive normalised over the canvas (SDL has taken the bars off).
        case SDL_FINGERDOWN: {
            if (inBackground_ || newTouchesHeld_) break;
            const int id = touchIdForFinger(event.tfinger.fingerId, true);
            if (id < 0) break;
            frameTouch(kBegan, id, tw::Vec2(event.tfinger.x * frame.width, event.tfinger.y * frame.height));
            break;
        }
        case SDL_FINGERMOTION: {
            const int id = touchIdForFinger(event.tfinger.fingerId, false);
            if (id < 0) break;
            frameTouch(kMoved, id, tw::Vec2(event.tfinger.x * frame.width, event.tfinger.y * frame.height));
            break;
        }
        case SDL_FINGERUP: {
            const int id = touchIdForFinger(event.tfinger.fingerId, false);
            if (id < 0) break;
            fingers_.erase(event.tfinger.fingerId);
            frameTouch(kEnded, id, tw::Vec2(event.tfinger.x * frame.width, event.tfinger.y * frame.height));
            break;
        }
        case SDL_KEYDOWN:
            handleKey(event.key.keysym.sym, event.key.keysym.mod, event.key.repeat != 0);
            break;
        default:
            break;
    }
}

// ---- keys

void DesktopHost::handleKey(int key, int modifiers, bool repeat) {
    switch (key) {
        case SDLK_F11:
            if (!repeat) toggleFullscreen();
            return;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            if (!repeat && (modifiers & KMOD_ALT)) toggleFullscreen();
            return;
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            if (!repeat) pressBack();
            return;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            keyZoom(kKeyZoomNotches);
            return;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            keyZoom(-kKeyZoomNotches);
            return;
        // The view moves the key's way: the picture is dragged the other way.
        case SDLK_LEFT:
        case SDLK_a:
            keyPan(kKeyPanPixels, 0.f);
            return;
        case SDLK_RIGHT:
        case SDLK_d:
            keyPan(-kKeyPanPixels, 0.f);
            return;
        case SDLK_UP:
        case SDLK_w:
            keyPan(0.f, kKeyPanPixels);
            return;
        case SDLK_DOWN:
        case SDLK_s:
            keyPan(0.f, -kKeyPanPixels);
            return;
        case SDLK_p:
        case SDLK_SPACE:
            if (!repeat) keyPause();
            return;
        default:
            return;
    }
}

bool DesktopHost::levelInPlay() const {
    if (!gameLaunched_ || inBackground_ || mouseDown_ || !fingers_.empty()) return false;
    const HostedScreen* screen = HostedScreen::running();
    return screen && screen->takesPictureGestures();
}

void DesktopHost::keyPan(float dx, float dy) {
    if (!levelInPlay()) return;
    const tw::Size frame = view_.getFrameSize();
    const tw::Vec2 centre(frame.width / 2.f, frame.height / 2.f);
    const tw::Vec2 to(centre.x + dx, centre.y + dy);
    frameTouch(kBegan, kKeyTouch, centre);
    frameTouch(kMoved, kKeyTouch, to);
    frameTouch(kEnded, kKeyTouch, to);
}

void DesktopHost::keyZoom(int notches) {
    if (!levelInPlay()) return;
    const tw::Size frame = view_.getFrameSize();
    framePinch(tw::Vec2(frame.width / 2.f, frame.height / 2.f), notches);
}

void DesktopHost::keyPause() {
    // A tap on the tray's pause button, so that the key is the button in every respect.
    if (!gameLaunched_ || inBackground_ || mouseDown_ || !fingers_.empty()) return;
    const HostedScreen* screen = HostedScreen::running();
    const tw::Node* button = screen ? screen->pauseKeyButton() : nullptr;
    if (!button) return;
    const tw::Rect rect = tw::NodeQuery::screenRectOf(button, view_);
    const tw::Vec2 centre(rect.getMidX(), rect.getMidY());
    frameTouch(kBegan, kKeyTouch, centre);
    frameTouch(kEnded, kKeyTouch, centre);
}

// ---- window shape

tw::Size DesktopHost::windowOutputPixels() const {
    if (!windowRenderer_) return windowSize();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(windowRenderer_->getSdlRenderer(), &w, &h) != 0 || w <= 0 || h <= 0)
        return windowSize();
    return tw::Size(float(w), float(h));
}

void DesktopHost::noteWindowPixels(const tw::Size& pixels) {
    if (pixels.width <= 0.f || pixels.height <= 0.f) return;
    if (!window_) windowPixels_ = pixels;
    relayoutPending_ = true;
    settleAt_ = steps_ + kSettleSteps;
}

void DesktopHost::toggleFullscreen() {
    fullscreen_ = !fullscreen_;
    if (window_) {
        if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
            TW_LOGW(kTag, "cannot switch fullscreen %s: %s", fullscreen_ ? "on" : "off", SDL_GetError());
            fullscreen_ = !fullscreen_;
            return;
        }
        noteWindowPixels(windowOutputPixels());
    } else if (fullscreen_) {
        windowedPixels_ = windowPixels_;
        noteWindowPixels(tw::Size(float(config_.screenWidth), float(config_.screenHeight)));
    } else {
        noteWindowPixels(windowedPixels_);
    }
    DesktopPlatformBridge::storeSetting(config_.saveDir, "fullscreen", fullscreen_ ? "1" : "0");
}

void DesktopHost::resizeWindow(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (window_) SDL_SetWindowSize(window_, width, height);  // the window's events follow
    else noteWindowPixels(tw::Size(float(width), float(height)));
}

void DesktopHost::relayoutIfSettled() {
    if (!relayoutPending_ || steps_ < settleAt_ || inBackground_) return;
    const tw::Size frame = Letterbox::frameForWindow(window_ ? windowOutputPixels() : windowPixels_);
    if (frame == view_.getFrameSize()) {
        relayoutPending_ = false;
        return;
    }
    // The gallery keeps the canvas it started with; the game waits until its screen can be
    // rebuilt without losing anything (asked again at every step).
    if (!gameLaunched_) {
        relayoutPending_ = false;
        return;
    }
    if (!ScreenRelayout::apply(view_, frame)) return;
    relayoutPending_ = false;
    config_.width = int(frame.width);
    config_.height = int(frame.height);
    if (windowRenderer_) SDL_RenderSetLogicalSize(windowRenderer_->getSdlRenderer(), config_.width, config_.height);
    offscreenRenderer_.reset();
    if (config_.headless) offscreenRenderer_ = tw::SdlRenderer::createOffscreen(config_.width, config_.height);
}

void DesktopHost::setWindowIcon() {
    std::vector<unsigned char> pixels = WindowIcon::draw(WindowIcon::kWindowSide);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), WindowIcon::kWindowSide, WindowIcon::kWindowSide, 32,
                                           WindowIcon::kWindowSide * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void DesktopHost::pumpEvents() {
    if (!sdlVideo_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

// ---- loops

int DesktopHost::run(std::optional<long> frames) {
    tw::Engine* engine = tw::Engine::instance();
    const auto fatal = [&]() {
        const std::string message = fatalLoadError();
        if (message.empty()) return false;
        std::fprintf(stderr, "tarnwick: the game cannot start: %s\n", message.c_str());
        return true;
    };
    if (config_.headless) {
        const long count = frames.value_or(180);
        for (long i = 0; i < count && !shouldQuit(); ++i) {
            step();
            if (fatal()) return kFatalLoadExitStatus;
        }
        saveBeforeExit();
        return 0;
    }

    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double accumulator = 0.0;
    long stepped = 0;
    while (!shouldQuit() && (!frames || stepped < *frames)) {
        pumpEvents();
        const uint64_t now = SDL_GetPerformanceCounter();
        accumulator = std::min(accumulator + double(now - last) / frequency, kMaxCatchUpSeconds);
        last = now;
        while (accumulator >= kStep && !shouldQuit() && (!frames || stepped < *frames)) {
            relayoutIfSettled();
            engine->step(kStep);
            ++steps_;
            ++stepped;
            accumulator -= kStep;
            if (fatal()) return kFatalLoadExitStatus;
        }
        if (inBackground_) {
            // Nothing moves while stopped: wait for the window to come back instead of spinning.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        present();
        // Without vsync (software or dummy drivers) the loop would spin; sleep to the next step.
        const double spare = kStep - accumulator - double(SDL_GetPerformanceCounter() - now) / frequency;
        if (spare > 0.002) SDL_Delay(Uint32(spare * 1000.0));
    }
    saveBeforeExit();
    return 0;
}

void DesktopHost::teardown() {
    if (opened_) {
        // The running scene leaves first, while the desktop's bridge still answers the calls
        // its clean-up makes (a banner removed); the bridge may hold nodes, so it goes while the
        // engine still exists.
        if (auto* engine = tw::Engine::instanceIfExists()) engine->end();
        PlatformBridge::install(nullptr);
        tw::Engine::destroyInstance();
        tw::AutoreleasePool::instance().clear();
        tw::NotificationCenter::instance().clear();
        tw::SpriteFrameCache::instance().removeAllSpriteFrames();
        tw::TextureCache::instance().removeAllTextures();
        tw::KeyValueStore::destroyInstance();
        tw::AudioEngine::instance().setBackend(std::make_unique<tw::RecordingAudioBackend>());
        opened_ = false;
    }
    offscreenRenderer_.reset();
    windowRenderer_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    if (sdlVideo_) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        sdlVideo_ = false;
    }
}

}  // namespace tarnwick
