/*
 * Sets up and tears down the process-wide engine state around one test. The constructor clears
 * leftovers, points the store and file lookup at their test places, then installs a recording
 * audio backend and a null renderer. Because these are shared singletons, two harnesses alive at
 * once would disturb each other. Input goes straight to the dispatcher, while frames run only
 * through step().
 */
#include "tests/support/EngineHarness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/render/NullRenderer.h"
#include "engine/store/KeyValueStore.h"

namespace tw::testing {

namespace {

// Looked up on each call, because destroyInstance() ends the engine a kept reference would point
// into.
EventDispatcher& dispatcher() { return *Engine::instance()->getEventDispatcher(); }

}  // namespace

EngineHarness::EngineHarness(Size frame, Size design, const std::string& assetRoot) {
    // Whatever an earlier test left behind goes first.
    Engine::destroyInstance();
    AutoreleasePool::instance().clear();
    NotificationCenter::instance().clear();

    temp_ = std::make_unique<TempDir>("tarnwick-test");
    tempDir_ = temp_->path();
    KeyValueStore::destroyInstance();
    // The old store instance is dropped first, so the next instance() call opens this file.
    KeyValueStore::setStoreFile(tempDir_ + "/store.sqlite");

    FileUtils& files = FileUtils::instance();
    if (!assetRoot.empty()) files.setAssetRoot(assetRoot);
    files.setSearchPaths({});
    files.setWritablePath(tempDir_);

    auto audio = std::make_unique<RecordingAudioBackend>();
    // Keep the raw pointer before the move: AudioEngine owns the backend afterwards, and audio()
    // reads through this pointer.
    audio_ = audio.get();
    AudioEngine::instance().setBackend(std::move(audio));

    Engine* engine = Engine::instance();
    engine->getView()->setFrameSize(frame);
    engine->getView()->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NoBorder);
    renderer_ = new NullRenderer();
    engine->setRenderer(renderer_);
}

EngineHarness::~EngineHarness() {
    Engine::destroyInstance();
    AutoreleasePool::instance().clear();
    NotificationCenter::instance().clear();
    SpriteFrameCache::instance().removeAllSpriteFrames();
    TextureCache::instance().removeAllTextures();
    KeyValueStore::destroyInstance();
    FileUtils::instance().setSearchPaths({});
    // The harness owns the renderer and the engine held only a raw pointer to it, so this must
    // come after destroyInstance().
    delete renderer_;
    // Goes last, once the store that keeps its file in this directory has been closed.
    temp_.reset();
}

void EngineHarness::run(Scene* scene) {
    Engine::instance()->runWithScene(scene);
    step();
}

void EngineHarness::step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::instance()->step(kStep);
}

// Rounding stops a float quotient just under a whole number from losing a frame: 1 s gives 60
// steps, 0.02 s (1.2) gives one, and 0.005 s (0.3) gives none.
void EngineHarness::advance(float seconds) { step(int(std::lround(seconds / kStep))); }

void EngineHarness::touchDown(int id, const Vec2& world) { dispatcher().touchBegan(id, world); }
void EngineHarness::touchMove(int id, const Vec2& world) { dispatcher().touchMoved(id, world); }
void EngineHarness::touchUp(int id, const Vec2& world) { dispatcher().touchEnded(id, world); }
void EngineHarness::touchCancel(int id, const Vec2& world) { dispatcher().touchCancelled(id, world); }

void EngineHarness::tap(const Vec2& world, int id) {
    touchDown(id, world);
    touchUp(id, world);
}

void EngineHarness::pressKey(KeyCode code) {
    dispatcher().keyPressed(code);
    dispatcher().keyReleased(code);
}

RecordingAudioBackend& EngineHarness::audio() { return *audio_; }
NullRenderer& EngineHarness::renderer() { return *renderer_; }

std::string assetPackDir() { return TARNWICK_ASSET_DIR; }
std::string fixturesDir() { return std::string(TARNWICK_SOURCE_DIR) + "/tests/fixtures"; }

}  // namespace tw::testing
