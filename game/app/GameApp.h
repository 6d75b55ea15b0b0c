#pragma once

#include "engine/base/Geometry.h"
#include "engine/core/Application.h"

namespace tarnwick {

// The application object the engine drives: the launch sequence, and what happens when the
// application goes to the background and comes back. It keeps no state of its own.
class GameApp : public tw::Application {
public:
    // The design space every position of the game is given in.
    static constexpr tw::Size kDesignSize{1024.f, 768.f};
    // The design's centre, where full-screen pictures and centred panels are placed.
    static constexpr tw::Vec2 kDesignCentre{kDesignSize.width / 2.f, kDesignSize.height / 2.f};
    static constexpr const char* kPauseNotification = "game_scene_pause_game_notification";

    GameApp() = default;
    ~GameApp() override = default;

    // Audio, search paths, screen adaptation, advertisement preload, then the loading scene.
    // Always true; when the start-up load failed the engine is given no scene and
    // DataManager::getFatalError() says why.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop, runs the full save, pauses the music, posts the pause notification,
    // then saves again so that the store holds the game as the pause has just recorded it.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and the music and requests the advertising overlay.
    void applicationWillEnterForeground() override;
};

}  // namespace tarnwick
