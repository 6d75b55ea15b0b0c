#pragma once

#include "engine/base/Ref.h"
#include "game/data/DataRecords.h"
#include "game/dialogs/Dialog.h"

namespace tw {
class Node;
class Sprite;
}  // namespace tw

namespace tarnwick {

class ControlsLegend;
class GameScene;
class KMenu;

// The play scene's pause menu, added by GameScene (tag 12, z 2) once the picture and the tray
// are stopped and the game in progress is saved. It dims the scene and offers resume, restart
// (after a confirmation), home and settings. The panel slides in from the left edge, then the
// buttons slide 60 points right into place with a slight overshoot. A banner advertisement is
// shown while the layer is in the running scene and while no child dialog covers it. It has no
// back-key handling of its own. While the keyboard or a pad is in use, a strip at the foot of the
// screen shows the keys or buttons that choose, press and resume.
//
// The layer finds the game scene as its parent; with any other parent the choices that need it
// (resume, restart) only close the layer.
class GamePauseLayer : public Dialog {
public:
    static constexpr int kResumeTag = 10;
    static constexpr int kRestartTag = 11;
    static constexpr int kHomeTag = 12;
    static constexpr int kSettingsTag = 13;
    // Tag and z-order of the settings dialog opened from the layer.
    static constexpr int kSettingsZ = 0;

    static constexpr const char* kLayoutFile = "pause.tmx";
    static constexpr const char* kPanelFrame = "ui06_pause_bg.png";
    static constexpr float kPanelSlideInSeconds = 0.2f;
    static constexpr float kButtonsDelaySeconds = 0.1f;
    static constexpr float kButtonsSlidePoints = 60.f;
    static constexpr float kButtonsSlideSeconds = 0.3f;
    static constexpr float kPanelSlideOutSeconds = 0.3f;

    // nullptr (nothing left behind) when the layout or a frame of the panel is missing.
    static GamePauseLayer* create();
    bool init() override;

    // Reads "pause.tmx" into the layout table; false when the file is missing or malformed.
    bool loadResource();
    // Builds the panel and its four buttons and starts their entrance.
    bool loadUI();
    // Second stage of the entrance: the buttons slide into place.
    void excuteMoveMenuItem();

    // The four choices (after the button sound).
    void doAction(tw::Ref* sender) override;
    // End of the resume slide: the game resumes and the layer leaves.
    void moveEnd();
    // The restart confirmed (the alert's left listener; the node is ignored): the level starts
    // again from 02:00 with new targets and the layer leaves.
    void restartGame(tw::Node* node);
    // Opens the settings dialog as the settings button does (`inPlace`: shown at once, for a
    // screen rebuilt for a new language).
    void openSettings(bool inPlace);
    // Closes a child dialog (the restart alert or the settings) and shows the banner again.
    void removeDialog(tw::Node* node);

    void onEnter() override;
    void onExit() override;

    tw::Sprite* getPanel() const { return panel_; }
    KMenu* getMenu() const { return menu_; }
    const NameVecTable& getLayout() const { return layout_; }
    ControlsLegend* getLegend() const { return legend_; }

    const char* getTypeName() const override { return "GamePauseLayer"; }

protected:
    GamePauseLayer() = default;

private:
    GameScene* getGameScene() const;

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    tw::Sprite* panel_ = nullptr;
    ControlsLegend* legend_ = nullptr;
    bool leaving_ = false;
};

}  // namespace tarnwick
