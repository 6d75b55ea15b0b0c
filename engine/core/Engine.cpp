/*
 * Advances the game one frame at a time and fixes the order in which scenes, timers, actions and
 * drawing follow each other. Scene requests only fill nextScene_; applyPendingScene makes the
 * switch at the top of a step, before timers and actions run, so a callback may ask for a new
 * scene while the old one is still in use. On teardown the single instance stays reachable until
 * its managers have been emptied.
 */
#include "engine/core/Engine.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/core/Scheduler.h"
#include "engine/core/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"

namespace tw {

namespace {
Engine* engineInstance = nullptr;
}

Engine* Engine::instance() {
    if (!engineInstance) engineInstance = new Engine();
    return engineInstance;
}

Engine* Engine::instanceIfExists() { return engineInstance; }

void Engine::destroyInstance() {
    if (!engineInstance) return;
    // Objects released here can still look up the engine, which exists until the delete below.
    AutoreleasePool::instance().clear();
    delete engineInstance;
    // Objects auto-released during the teardown go now, with no engine left to reach.
    AutoreleasePool::instance().clear();
}

Engine::Engine()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      ownView_(std::make_unique<View>()),
      view_(ownView_.get()) {}

Engine::~Engine() {
    // The scene goes first, while timers, actions and listeners still exist to be removed by
    // its nodes' clean-up.
    nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> scene = std::move(runningScene_);
        if (scene->isRunning()) {
            scene->onExitTransitionDidStart();
            scene->onExit();
        }
        scene->cleanup();
    }
    eventDispatcher_->removeAllEventListeners();
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    AutoreleasePool::instance().clear();
    // From here on nodes that die (held by a destroyed timer callback, say) find no engine.
    engineInstance = nullptr;
}

// A null view brings back the engine's own one, so view_ is not left null and the size getters
// need no check.
void Engine::setView(View* view) { view_ = view ? view : ownView_.get(); }

void Engine::runWithScene(Scene* scene) { replaceScene(scene); }

void Engine::replaceScene(Scene* scene) {
    if (ended_) return;
    // Only the latest request survives: with two calls before a step, the first scene is not
    // entered. A null scene withdraws a pending request and leaves the running scene in place.
    nextScene_ = scene;
}

bool Engine::applyPendingScene() {
    if (!nextScene_) return false;
    RefPtr<Scene> next = std::move(nextScene_);
    if (next == runningScene_) return false;
    RefPtr<Scene> old = runningScene_;
    if (old) {
        // Touches are cancelled before onExit because the dispatcher calls a node's listener only
        // while that node is running.
        eventDispatcher_->cancelAllTouches();
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    runningScene_ = next;
    next->onEnter();
    // onEnter may call end(), which empties runningScene_; the scene has then already exited and
    // must not be told that its entry finished.
    if (runningScene_ == next) next->onEnterTransitionDidFinish();
    return true;
}

void Engine::step(float dt) {
    if (!animating_ || ended_) {
        AutoreleasePool::instance().clear();
        return;
    }
    const bool sceneChanged = applyPendingScene();
    // Read once per step: a pause() made from a timer still lets the actions and totalTime_
    // advance in this step.
    if (!paused_) {
        scheduler_->update(dt);
        actionManager_->update(dt);
        totalTime_ += dt;
    }
    drawScene();
    ++frames_;
    AutoreleasePool::instance().clear();
    // The screen that went is gone now: the pictures only it showed need not stay decoded.
    if (sceneChanged) TextureCache::instance().removeUnusedTextures();
}

void Engine::drawScene() {
    if (!renderer_ || !runningScene_) return;
    RefPtr<Scene> scene = runningScene_;
    renderer_->beginFrame(Color4B{clear_[0], clear_[1], clear_[2], 255});
    renderer_->setViewTransform(view_->getWorldToScreenTransform());
    scene->visit(*renderer_, AffineTransform::IDENTITY);
    renderer_->endFrame();
}

void Engine::pause() { paused_ = true; }
void Engine::resume() { paused_ = false; }
void Engine::stopAnimation() { animating_ = false; }
void Engine::startAnimation() { animating_ = true; }

void Engine::end() {
    if (ended_) return;
    // Set before the exit callbacks run, so that a replaceScene or a second end() made from them
    // returns at once.
    ended_ = true;
    nextScene_.reset();
    if (runningScene_) {
        RefPtr<Scene> scene = std::move(runningScene_);
        eventDispatcher_->cancelAllTouches();
        scene->onExitTransitionDidStart();
        scene->onExit();
        scene->cleanup();
    }
}

Size Engine::getWinSize() const { return view_->getDesignResolutionSize(); }
Size Engine::getVisibleSize() const { return view_->getVisibleSize(); }
Vec2 Engine::getVisibleOrigin() const { return view_->getVisibleOrigin(); }

}  // namespace tw
