#pragma once

#include <string>
#include <vector>

#include "game/data/DataRecords.h"
#include "game/app/FocusScope.h"
#include "game/dialogs/TargetDialog.h"

namespace tw {
class Label;
class Sprite;
}  // namespace tw

namespace tarnwick {

class GameScene;
class KMenu;

// The time-out dialog, added by GameScene (tag Dialog::kDialogTag, z 4) when the clock runs out with targets
// left. At once it clears the resumable game (stored at once) and plays the game-over sound;
// the box drops in and the score icon, the score and the home and replay buttons rise into
// place 0.3 s apart. Modal but without back-key handling. The dialog finds the game scene as
// its parent.
class GameOverDialog : public TargetDialog, public FocusScope {
public:
    static constexpr int kHomeTag = 21;
    static constexpr int kReplayTag = 22;

    static constexpr const char* kBoxFile = "ui05_box.png";
    static constexpr const char* kSheet = "in-game.plist";
    static constexpr const char* kSound = "sounds/game_over.mp3";

    // nullptr (nothing left behind) when the box or a frame of the dialog is missing.
    static GameOverDialog* create();
    bool init() override;

    // The score shown, in plain decimal.
    void setGameData(int score);

    // Adds the sheet's frames and copies the layout; false when a needed picture is missing.
    bool loadResource();
    // The staged rise of the score icon, the score and the buttons.
    void playAnimation();
    // Home or replay (after the button sound); the buttons are then disabled.
    void doAction(tw::Ref* sender) override;

    tw::Sprite* getBox() const { return box_; }
    KMenu* getMenu() const { return menu_; }
    tw::Label* getScoreLabel() const { return scoreLabel_; }

    // The focus starts on replay.
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "GameOverDialog"; }

protected:
    GameOverDialog() = default;

private:
    bool loadUI();
    GameScene* getGameScene() const;

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    tw::Label* scoreLabel_ = nullptr;
    std::vector<tw::Node*> appearingNodes_;
    tw::Sprite* box_ = nullptr;
};

}  // namespace tarnwick
