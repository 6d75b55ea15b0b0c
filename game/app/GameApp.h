#pragma once

#include <memory>

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

namespace tarnwick {

class FocusNavigator;

// The application object the engine drives: the launch sequence, and what happens when the
// application goes to the background and comes back. It owns the keyboard's and game
// controller's focus (FocusNavigator), and keeps no other state of its own.
class GameApp : public tw::Application {
public:
    // The design space every position of the game is given in.
    static constexpr tw::Size kDesignSize{1024.f, 768.f};
    // The design's centre, where full-screen pictures and centred panels are placed.
    static constexpr tw::Vec2 kDesignCentre{kDesignSize.width / 2.f, kDesignSize.height / 2.f};
    static constexpr const char* kPauseNotification = "game_scene_pause_game_notification";

    GameApp();
    ~GameApp() override;

    // Audio, search paths, screen adaptation, advertisement preload, the keyboard's and
    // controller's focus, then the loading scene.
    // Always true; when the start-up load failed the engine is given no scene and
    // DataManager::getFatalError() says why.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, runs the full save, pauses the music, posts the pause notification,
    // then saves again so that the store holds the game as the pause has just recorded it; keys
    // and buttons held are let go.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and the music and requests the advertising overlay.
    void applicationWillEnterForeground() override;

    FocusNavigator* getFocusNavigator() const { return navigator_.get(); }

private:
    std::unique_ptr<FocusNavigator> navigator_;
};

}  // namespace tarnwick
