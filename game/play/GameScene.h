#pragma once

#include <string>

#include "engine/nodes/Layer.h"
#include "game/app/HostedScreen.h"

namespace tw {
class Ref;
class Scene;
}  // namespace tw

namespace tarnwick {

class GameMapLayer;
class GamePauseLayer;
class GameUILayer;
class SearchCursor;

// The play scene's root layer. It loads the sheets of the level and mode being played (from
// DataManager's current game), builds the scene picture (tag 11, z 0) under the tray (tag 10,
// z 1), starts the level or first shows the tutorial (tag 13, z 3), and ties together pause
// (the pause layer, tag 12, z 2), resume, replay, next level, level complete and time-out
// (the end dialogs, tag Dialog::kDialogTag, z 4). Going to the background ("game_scene_pause_game_notification")
// pauses a running level.
//
// A level whose map, object groups, background or an object picture is missing is not played:
// the fault is logged naming the level and the file, nothing saved is touched, and the next
// step returns to the level chooser.
class GameScene : public tw::Layer, public HostedScreen {
public:
    static constexpr int kUILayerTag = 10;
    static constexpr int kMapLayerTag = 11;
    static constexpr int kPauseLayerTag = 12;
    static constexpr int kGuideLayerTag = 13;
    static constexpr int kUILayerZ = 1;
    static constexpr int kMapLayerZ = 0;
    static constexpr int kPauseLayerZ = 2;
    static constexpr int kGuideLayerZ = 3;
    static constexpr int kDialogZ = 4;

    static constexpr const char* kPauseNotification = "game_scene_pause_game_notification";
    static constexpr const char* kInGameSheet = "in-game.plist";
    static constexpr const char* kMusic = "sounds/in_game.mp3";

    // A new scene holding a new game layer; nullptr when the layer cannot be built.
    static tw::Scene* scene();
    static GameScene* create();
    bool init() override;
    ~GameScene() override;

    bool loadResource();
    bool loadUI();
    // Loads the current level: sheets, tray, picture; then the tutorial or the start. A level
    // that cannot be loaded schedules the return to the level chooser and returns false.
    bool loadGameData();

    GameMapLayer* getGameMapLayer() const;
    GameUILayer* getGameUILayer() const;
    GamePauseLayer* getGamePauseLayer() const;

    // Stops the picture and the tray and shows the pause layer (once). `sender` is unused.
    void pauseGame(tw::Ref* sender = nullptr);
    // The pause layer closed: touches and tray back on.
    void resumeGame();
    // Replay of the same level (the caller has reset the clock and the resume record).
    void resetGame();
    // The level now current (the caller made it so and released the old sheets).
    void nextGame();
    // Settles the bonuses and the time bonus, raises the best score, shows GameCompleteDialog.
    // A relaxed level earns no time bonus and raises its relaxed best score.
    void loadGameCompleteDialog();
    // Settles the bonuses and shows GameOverDialog.
    void loadGameOverDialog();
    // Drops the level's background texture and the frames of its three sheets.
    void releasePlist();

    // The sheet files of the current level ("word", "picture" or "silhouette").
    static std::string levelSheetName(const std::string& kind);
    // What made the last load fail, naming the level and the file ("" when it loaded).
    const std::string& getLoadError() const { return loadError_; }

    // ---- HostedScreen
    // A level loaded and in play (no tutorial, not won yet) can be rebuilt.
    bool canRebuild() const override;
    // Records the pan and zoom and pauses (which records the game in progress); the rebuilt
    // level resumes from that record with the same pan and zoom, paused behind the pause layer.
    Rebuild captureForRebuild() override;
    // Paused behind the pause layer, with the settings open over it, once the rebuilt level runs.
    void reopenSettings() override;
    // A won level's "next" button opens the level after it.
    const _levelInfo_* levelItsButtonsOpen(const _levelInfo_* current) const override;
    bool takesPictureGestures() const override;
    // The tray's pause button, when a tap would press it now; on the pause menu (no dialog over
    // it), its resume button.
    tw::Node* pauseKeyButton() const override;
    // The tray's hint button, when a tap would press it now.
    tw::Node* hintKeyButton() const override;
    // The search cursor over the picture while the level takes the picture's gestures (made the
    // first time it is asked for, kept across pauses), kept above the tray.
    SearchCursor* searchCursor() override;

    void onEnter() override;

    const char* getTypeName() const override { return "GameScene"; }

protected:
    GameScene() = default;

private:
    // Checks every file and frame the current level needs; "" when all are there.
    std::string findLevelFault() const;
    void leaveBrokenLevel(const std::string& message);

    std::string loadError_;
};

}  // namespace tarnwick
