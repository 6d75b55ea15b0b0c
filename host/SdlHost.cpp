#include "host/SdlHost.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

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
#include "game/app/LanguageChange.h"
#include "game/app/ScreenRelayout.h"
#include "game/data/DataManager.h"
#include "game/play/GameScene.h"
#include "game/platform/PlatformBridge.h"
#include "host/EngineGallery.h"
#include "host/GameControllers.h"
#include "host/HeadlessSurface.h"
#include "host/HostPlatformBridge.h"
#include "host/InputMap.h"
#include "host/Letterbox.h"
#include "host/WindowSurface.h"

namespace tarnwick {

namespace {

constexpr const char* kTag = "host";
constexpr const char* kStoreFileName = "tarnwick.sqlite";
constexpr const char* kWindowTitle = "Tarnwick";
// Wheel events with more notches than this are clipped (a flung wheel would zoom wildly).
constexpr int kMaxWheelNotches = 10;

enum Phase { kBegan, kMoved, kEnded };

tw::EventDispatcher& dispatcher() { return *tw::Engine::instance()->getEventDispatcher(); }

}  // namespace

SdlHost::SdlHost(Config config) : config_(std::move(config)) {
    if (config_.recordStats) stats_ = std::make_unique<RunStats>();
}

SdlHost::~SdlHost() { teardown(); }

bool SdlHost::open() {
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

    settingsDir_ = config_.settingsDir.empty() ? config_.saveDir : config_.settingsDir;
    if (settingsDir_ != config_.saveDir)
        settingsDir_ = HostPlatformBridge::adoptFormerSettings(config_.saveDir, settingsDir_);
    HostPlatformBridge::Settings settings = HostPlatformBridge::loadSettings(settingsDir_);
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

    const tw::Size asked(float(config_.width), float(config_.height));
    const auto setFrame = [this](const tw::Size& frame) {
        config_.width = int(frame.width);
        config_.height = int(frame.height);
        view_.setFrameSize(frame);
    };
    if (config_.headless) {
        surface_ =
            std::make_unique<HeadlessSurface>(asked, tw::Size(float(config_.screenWidth), float(config_.screenHeight)));
        // A headless canvas is the size asked for, or in fullscreen the pretend screen's.
        if (fullscreen_) {
            surface_->setFullscreen(true);
            setFrame(Letterbox::frameForWindow(surface_->outputPixels()));
        }
    } else {
        surface_ = WindowSurface::open(kWindowTitle, asked, config_.sizeGiven, fullscreen_, config_.window, error_);
        if (!surface_) return false;
        // The game draws a canvas of the window's own pixels when the layouts support its shape,
        // else the largest one of a supported shape, shown between bars. A canvas waiting to be
        // laid out anew shows the same way.
        const tw::Size frame = Letterbox::frameForWindow(surface_->outputPixels());
        if (frame.width > 0.f && frame.height > 0.f) setFrame(frame);
    }
    if (!surface_->setCanvas(tw::Size(float(config_.width), float(config_.height)), error_)) return false;
    if (!config_.headless) {
        // SDL reports the pads already plugged in as added, so they open like later ones.
        controllers_ = std::make_unique<GameControllers>();
        if (!controllers_->start()) controllers_.reset();
        if (auto audio = tw::SdlMixerAudioBackend::create()) {
            tw::AudioEngine::instance().setBackend(std::move(audio));
        } else {
            TW_LOGW(kTag, "no audio device: the game runs silently");
        }
    }

    auto bridge = std::make_unique<HostPlatformBridge>(settings);
    bridge->setHeadless(config_.headless);
    if (config_.opener) bridge->setOpener(config_.opener);
    bridge->setPrefersReducedMotion(config_.prefersReducedMotion);
    bridge->setForcedLanguage(config_.language);
    if (config_.languageFilesCheck) bridge->setLanguageFilesCheck(config_.languageFilesCheck);
    PlatformBridge::install(std::move(bridge));
    return true;
}

bool SdlHost::launchGame() {
    tarnwickInit();
    tw::Application* app = tw::Application::instance();
    if (!app) {
        error_ = "the game did not register its application";
        return false;
    }
    gameLaunched_ = true;
    const RunStats::Mark from = statsMark();
    app->applicationDidFinishLaunching();
    noteAskedScreen(from);
    const std::string fatal = fatalLoadError();
    if (!fatal.empty()) {
        error_ = fatal;
        return false;
    }
    return true;
}

bool SdlHost::launchGallery() {
    view_.setDesignResolutionSize(EngineGallery::kDesignSize.width, EngineGallery::kDesignSize.height,
                                  tw::ResolutionPolicy::NoBorder);
    tw::Scene* scene = EngineGallery::createScene(error_);
    if (!scene) return false;
    tw::Engine::instance()->runWithScene(scene);
    noteAskedScreen(statsMark());
    return true;
}

std::string SdlHost::fatalLoadError() const {
    if (!gameLaunched_) return "";
    return DataManager::getInstance()->getFatalError();
}

// ---- time

void SdlHost::stepOnce() {
    const RunStats::Mark from = statsMark();
    relayoutIfSettled();
    tw::Engine* engine = tw::Engine::instance();
    const tw::Node* before = engine->getRunningScene();
    engine->step(kStep);
    ++steps_;
    if (!stats_) return;
    if (engine->getRunningScene() != before) stats_->screenEntered();
    noteAskedScreen(from);
}

void SdlHost::step() {
    beginFrame();
    pumpEvents();
    stepOnce();
    if (surface_->showsEveryStep()) {
        present();
    } else if (stats_ && !inBackground_) {
        // Drawn as a window would draw it, so that the figures are a real frame's.
        tw::SdlRenderer* canvas = surface_->screenshotCanvas();
        if (canvas) HostSurface::drawRunningScene(*canvas);
        frameDrawn(canvas);
    }
}

void SdlHost::frame(int steps) {
    beginFrame();
    pumpEvents();
    for (int i = 0; i < steps && !shouldQuit(); ++i) stepOnce();
    if (!inBackground_) present();
}

void SdlHost::advance(float seconds) {
    const long steps = std::lround(double(seconds) / double(kStep));
    for (long i = 0; i < steps && !shouldQuit(); ++i) step();
}

// ---- input

tw::Vec2 SdlHost::windowToFrame(const tw::Vec2& p) const {
    const tw::Size window = surface_->windowSize();
    if (window == view_.getFrameSize()) return p;
    return Letterbox{view_.getFrameSize(), window}.windowToFrame(p);
}

tw::Vec2 SdlHost::frameToWindow(const tw::Vec2& p) const {
    const tw::Size window = surface_->windowSize();
    if (window == view_.getFrameSize()) return p;
    return Letterbox{view_.getFrameSize(), window}.frameToWindow(p);
}

tw::Vec2 SdlHost::windowToWorld(const tw::Vec2& windowPoint) const {
    return view_.convertScreenToWorld(windowToFrame(windowPoint));
}

tw::Vec2 SdlHost::worldToWindow(const tw::Vec2& world) const {
    return frameToWindow(view_.convertWorldToScreen(world));
}

tw::Rect SdlHost::windowRectOf(const tw::Node* node) const {
    tw::Rect frame = tw::NodeQuery::screenRectOf(node, view_);
    const tw::Size window = surface_->windowSize();
    if (window == view_.getFrameSize()) return frame;
    const tw::Vec2 topLeft = frameToWindow(frame.origin);
    const float s = Letterbox{view_.getFrameSize(), window}.scale();
    return tw::Rect(topLeft.x, topLeft.y, frame.size.width * s, frame.size.height * s);
}

void SdlHost::frameTouch(int phase, int id, const tw::Vec2& framePoint) {
    // A stopped game takes no input, as a device in the background gets none.
    if (inBackground_) return;
    const RunStats::Mark from = statsMark();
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
    noteAskedScreen(from);
}

void SdlHost::touchDown(int id, const tw::Vec2& p) { frameTouch(kBegan, id, windowToFrame(p)); }
void SdlHost::touchMove(int id, const tw::Vec2& p) { frameTouch(kMoved, id, windowToFrame(p)); }
void SdlHost::touchUp(int id, const tw::Vec2& p) { frameTouch(kEnded, id, windowToFrame(p)); }

void SdlHost::tap(const tw::Vec2& p) {
    touchDown(0, p);
    touchUp(0, p);
}

void SdlHost::framePinch(const tw::Vec2& centre, int notches) {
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

void SdlHost::wheel(const tw::Vec2& p, int notches) { framePinch(windowToFrame(p), notches); }

void SdlHost::pressBack() {
    if (inBackground_) return;
    const RunStats::Mark from = statsMark();
    dispatcher().keyPressed(tw::KeyCode::Back);
    dispatcher().keyReleased(tw::KeyCode::Back);
    noteAskedScreen(from);
}

// ---- lifecycle

void SdlHost::enterBackground() {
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

void SdlHost::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (gameLaunched_) {
        if (tw::Application* app = tw::Application::instance()) app->applicationWillEnterForeground();
    }
}

bool SdlHost::shouldQuit() const {
    if (quitRequested_) return true;
    auto* engine = tw::Engine::instanceIfExists();
    return engine && engine->hasEnded();
}

void SdlHost::saveBeforeExit() {
    auto* engine = tw::Engine::instanceIfExists();
    if (!gameLaunched_ || inBackground_ || !engine || engine->hasEnded()) return;
    enterBackground();
}

// ---- looking

tw::Node* SdlHost::getRunningScene() const {
    auto* engine = tw::Engine::instanceIfExists();
    return engine ? engine->getRunningScene() : nullptr;
}

bool SdlHost::screenshot(const std::string& path, std::string& error) {
    tw::SdlRenderer* canvas = surface_->screenshotCanvas();
    if (!canvas) {
        error = "cannot make an offscreen canvas for the screenshot";
        return false;
    }
    HostSurface::drawRunningScene(*canvas);
    if (!canvas->saveScreenshot(path)) {
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    return true;
}

// ---- window

void SdlHost::present() {
    if (minimised_) return;
    frameDrawn(surface_->draw());
    surface_->show();
}

// ---- the run's figures

RunStats::Mark SdlHost::statsMark() const { return stats_ ? RunStats::now() : RunStats::Mark{}; }

void SdlHost::beginFrame() {
    if (stats_) frameStart_ = RunStats::now();
}

void SdlHost::frameDrawn(const tw::SdlRenderer* renderer) {
    if (!stats_ || !renderer) return;
    const RunStats::Mark end = RunStats::now();
    std::string screen, level;
    describeScreen(screen, level);
    stats_->frameDrawn(frameStart_, end, screen, renderer->getDrawCallCount(), level);
    shownScene_ = getRunningScene();
    shownLevel_ = level;
    // A frame drawn again without a new beginning (a script's steps) starts where this ended.
    frameStart_ = end;
}

void SdlHost::noteAskedScreen(const RunStats::Mark& from) {
    auto* engine = tw::Engine::instanceIfExists();
    if (!stats_ || !engine) return;
    if (engine->hasPendingScene()) {
        stats_->screenAsked(from);
        return;
    }
    if (shownLevel_.empty() || getRunningScene() != shownScene_) return;
    std::string screen, level;
    describeScreen(screen, level);
    if (!level.empty() && level != shownLevel_) stats_->levelOpenedInPlace(from);
}

void SdlHost::describeScreen(std::string& screen, std::string& level) const {
    const tw::Node* scene = getRunningScene();
    if (!scene) return;
    // The game's screens are layers, each the first child of the scene it makes.
    const tw::Node* layer = scene->getChildren().empty() ? scene : scene->getChildren().front();
    screen = layer->getTypeName();
    if (gameLaunched_ && dynamic_cast<const GameScene*>(layer))
        level = DataManager::getInstance()->shareGameInfo()->currentLevel->resid;
}

int SdlHost::touchIdForFinger(int64_t finger, bool allocate) {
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

void SdlHost::updateWindowState(bool minimised, bool focused) {
    minimised_ = minimised;
    focused_ = focused;
    if (minimised_ || !focused_) enterBackground();
    else enterForeground();
}

void SdlHost::handleEvent(const SDL_Event& event) {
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
                    noteWindowPixels(surface_->resized(tw::Size(float(event.window.data1), float(event.window.data2))));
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
        // A held key's repeats are not presses: the game times what is held itself.
        case SDL_KEYDOWN:
            if (event.key.repeat == 0) handleKey(event.key.keysym.sym, event.key.keysym.mod, true);
            break;
        case SDL_KEYUP:
            handleKey(event.key.keysym.sym, event.key.keysym.mod, false);
            break;
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            controllerEvent(event);
            break;
        default:
            break;
    }
}

// ---- keys and pads

void SdlHost::handleKey(int32_t key, uint16_t modifiers, bool down) {
    if (key == SDLK_F11) {
        if (down) toggleFullscreen();
        return;
    }
    if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (modifiers & KMOD_ALT)) {
        if (down) toggleFullscreen();
        return;
    }
    const std::optional<tw::KeyCode> code = InputMap::keyFor(key, modifiers);
    if (!code || inBackground_) return;
    if (down && newKeysHeld_) {
        heldKeys_.insert(key);
        return;
    }
    if (!down && heldKeys_.erase(key)) return;
    // The back key is pressed and released at once, as a device's back key reports it.
    if (*code == tw::KeyCode::Back) {
        if (down) pressBack();
        return;
    }
    const RunStats::Mark from = statsMark();
    if (down) dispatcher().keyPressed(*code);
    else dispatcher().keyReleased(*code);
    noteAskedScreen(from);
}

void SdlHost::controllerEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (controllers_) controllers_->added(event.cdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (controllers_) controllers_->removed(event.cdevice.which);
            return;
        default:
            break;
    }
    if (inBackground_) return;
    if (event.type != SDL_CONTROLLERAXISMOTION && InputMap::buttonFor(event.cbutton.button)) {
        const std::pair<int32_t, int> held(event.cbutton.which, event.cbutton.button);
        if (event.type == SDL_CONTROLLERBUTTONDOWN && newKeysHeld_) {
            heldButtons_.insert(held);
            return;
        }
        if (event.type == SDL_CONTROLLERBUTTONUP && heldButtons_.erase(held)) return;
    }
    const RunStats::Mark from = statsMark();
    if (event.type == SDL_CONTROLLERAXISMOTION) {
        if (const auto axis = InputMap::axisFor(event.caxis.axis))
            dispatcher().controllerAxisMoved(*axis, InputMap::axisValue(*axis, event.caxis.value));
    } else if (const auto button = InputMap::buttonFor(event.cbutton.button)) {
        if (event.type == SDL_CONTROLLERBUTTONDOWN) dispatcher().controllerButtonPressed(*button);
        else dispatcher().controllerButtonReleased(*button);
    }
    noteAskedScreen(from);
}

// ---- window shape

void SdlHost::noteWindowPixels(const tw::Size& pixels) {
    if (pixels.width <= 0.f || pixels.height <= 0.f) return;
    relayoutPending_ = true;
    settleAt_ = steps_ + kSettleSteps;
}

void SdlHost::toggleFullscreen() {
    if (!surface_->setFullscreen(!fullscreen_)) return;
    fullscreen_ = !fullscreen_;
    noteWindowPixels(surface_->outputPixels());
    HostPlatformBridge::storeSetting(settingsDir_, "fullscreen", fullscreen_ ? "1" : "0");
}

void SdlHost::resizeWindow(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (surface_->requestSize(tw::Size(float(width), float(height)))) noteWindowPixels(surface_->outputPixels());
}

void SdlHost::relayoutIfSettled() {
    if (!relayoutPending_ || steps_ < settleAt_ || inBackground_) return;
    const tw::Size frame = Letterbox::frameForWindow(surface_->outputPixels());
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
    // A canvas that cannot be made now is tried again at the next screenshot.
    std::string ignored;
    surface_->setCanvas(frame, ignored);
}

void SdlHost::pumpEvents() {
    SDL_Event event;
    while (surface_->pollEvent(event)) handleEvent(event);
}

// ---- loops

int SdlHost::run(std::optional<long> frames) {
    const auto fatal = [&]() {
        const std::string message = fatalLoadError();
        if (message.empty()) return false;
        std::fprintf(stderr, "tarnwick: the game cannot start: %s\n", message.c_str());
        return true;
    };
    if (config_.headless) {
        const long count = frames.value_or(kDefaultHeadlessSteps);
        for (long i = 0; i < count && !shouldQuit(); ++i) {
            step();
            if (fatal()) return kFatalLoadExitStatus;
        }
        saveBeforeExit();
        return 0;
    }

    // Real time in seconds since the loop began (from SDL's counter, exact over long runs).
    const double frequency = double(SDL_GetPerformanceFrequency());
    const uint64_t begin = SDL_GetPerformanceCounter();
    const auto seconds = [&] { return double(SDL_GetPerformanceCounter() - begin) / frequency; };
    FixedStepClock clock;
    clock.start(0.0);
    long stepped = 0;
    while (!shouldQuit() && (!frames || stepped < *frames)) {
        beginFrame();
        pumpEvents();
        const double now = seconds();
        clock.tick(now);
        while (!shouldQuit() && (!frames || stepped < *frames) && clock.takeStep()) {
            stepOnce();
            ++stepped;
            if (fatal()) return kFatalLoadExitStatus;
        }
        if (inBackground_) {
            // Nothing moves while stopped: wait for the window to come back instead of spinning.
            surface_->waitForEvent(100);
            continue;
        }
        present();
        // Without vsync (software or dummy drivers) the loop would spin; sleep to the next step.
        const double spare = clock.secondsToNextStep() - (seconds() - now);
        if (spare > 0.002) SDL_Delay(Uint32(spare * 1000.0));
    }
    saveBeforeExit();
    return 0;
}

void SdlHost::teardown() {
    if (opened_) {
        // The running scene leaves first, while the host's bridge still answers the calls
        // its clean-up makes (a banner removed); the bridge may hold nodes, so it goes while the
        // engine still exists.
        if (auto* engine = tw::Engine::instanceIfExists()) engine->end();
        PlatformBridge::install(nullptr);
        tw::Engine::destroyInstance();
        tw::AutoreleasePool::instance().clear();
        tw::NotificationCenter::instance().clear();
        tw::SpriteFrameCache::instance().removeAllSpriteFrames();
        tw::TextureCache::instance().removeAllTextures();
        // A choice of language on its way ends with the engine whose steps carried it.
        LanguageChange::reset();
        tw::KeyValueStore::destroyInstance();
        tw::AudioEngine::instance().setBackend(std::make_unique<tw::RecordingAudioBackend>());
        opened_ = false;
    }
    controllers_.reset();
    surface_.reset();
}

}  // namespace tarnwick
