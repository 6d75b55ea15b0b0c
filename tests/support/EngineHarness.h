#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/events/Event.h"
#include "tests/support/TempDir.h"

namespace tw {
class RecordingAudioBackend;
class NullRenderer;
class Scene;
}  // namespace tw

namespace tw::testing {

// Runs the engine headless for a test: a fresh Engine with a view of the given frame and
// design size (no-border), a NullRenderer, a RecordingAudioBackend, a store in a fresh
// temporary directory, and FileUtils rooted at `assetRoot` ("" keeps the current root).
// Time advances only through step/advance, in fixed 1/60 s steps. The destructor tears the
// engine, caches, notification centre and store down again.
class EngineHarness {
public:
    static constexpr float kStep = 1.f / 60.f;

    explicit EngineHarness(Size frame = {1024.f, 768.f}, Size design = {1024.f, 768.f},
                           const std::string& assetRoot = "");
    ~EngineHarness();
    EngineHarness(const EngineHarness&) = delete;
    EngineHarness& operator=(const EngineHarness&) = delete;

    // Runs the scene (runWithScene, then one step so that it is entered).
    void run(Scene* scene);
    void step(int frames = 1);
    // Advances by `seconds` in whole 1/60 s steps (rounded to the nearest step).
    void advance(float seconds);

    // Touches at world points (design space).
    void touchDown(int id, const Vec2& world);
    void touchMove(int id, const Vec2& world);
    void touchUp(int id, const Vec2& world);
    void touchCancel(int id, const Vec2& world);
    // Down and up at once, without a step in between.
    void tap(const Vec2& world, int id = 0);
    void pressKey(KeyCode code);
    void pressBack() { pressKey(KeyCode::Back); }

    RecordingAudioBackend& audio();
    NullRenderer& renderer();
    // A fresh directory for this harness (the store lives here).
    const std::string& tempDir() const { return tempDir_; }

private:
    std::unique_ptr<TempDir> temp_;
    std::string tempDir_;
    NullRenderer* renderer_ = nullptr;
    RecordingAudioBackend* audio_ = nullptr;
};

// The generated asset pack (build/assets) and the test fixtures folder.
std::string assetPackDir();
std::string fixturesDir();

}  // namespace tw::testing
