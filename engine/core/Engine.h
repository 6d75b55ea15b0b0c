#pragma once

#include <cstdint>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class View;
class Renderer;

// The process-wide engine: runs one scene at a time and advances everything by step(dt).
//
// One step: a scene change asked for with replaceScene takes effect; timers (Scheduler) run;
// actions run; the running scene is drawn through the renderer (when one is set); the
// auto-release pool is emptied. While the frame loop is stopped (stopAnimation) a step does
// nothing but empty the pool. While paused (pause) timers and actions do not advance but the
// scene is still drawn.
class Engine {
public:
    static Engine* instance();
    // Tears the engine down (running scene, timers, actions, listeners) so that tests start
    // from nothing. The next instance() makes a fresh one.
    static void destroyInstance();
    // The engine if one exists, without making one (for destructors that may run after
    // destroyInstance).
    static Engine* instanceIfExists();

    // The first scene; like replaceScene it is entered at the start of the next step.
    void runWithScene(Scene* scene);
    // The scene replaces the running one at the start of the next step.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // A scene asked for with runWithScene or replaceScene waits for the next step.
    bool hasPendingScene() const { return nextScene_ != nullptr; }

    void step(float dt);

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the application: the running scene exits and the host's loop ends.
    void end();
    bool hasEnded() const { return ended_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    View* getView() const { return view_; }
    // The engine does not own the view.
    void setView(View* view);
    Renderer* getRenderer() const { return renderer_; }
    // The engine does not own the renderer; nullptr draws nothing.
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }
    void setClearColor(uint8_t r, uint8_t g, uint8_t b) {
        clear_[0] = r;
        clear_[1] = g;
        clear_[2] = b;
    }

    void setDisplayStats(bool on) { displayStats_ = on; }
    bool isDisplayStats() const { return displayStats_; }

    // Design resolution size (the world size a full-screen layer takes).
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Seconds advanced by step since start (0 while stopped or paused).
    double getTotalTime() const { return totalTime_; }
    unsigned long getFrameCount() const { return frames_; }

    // Draws the running scene now (used by screenshots) without advancing time.
    void drawScene();

private:
    Engine();
    ~Engine();
    // Switches to the scene asked for, if any; returns whether the running scene changed.
    bool applyPendingScene();

    RefPtr<Scene> runningScene_;
    RefPtr<Scene> nextScene_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<View> ownView_;
    View* view_ = nullptr;
    Renderer* renderer_ = nullptr;
    uint8_t clear_[3] = {0, 0, 0};
    bool paused_ = false;
    bool animating_ = true;
    bool ended_ = false;
    bool displayStats_ = false;
    double totalTime_ = 0.0;
    unsigned long frames_ = 0;
};

}  // namespace tw
