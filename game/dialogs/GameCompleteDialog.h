#pragma once

#include <string>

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

// The level-complete dialog, added by GameScene (tag Dialog::kDialogTag, z 4) when the last target is found.
// At once it clears the resumable game (stored at once), records the finished mode and enables
// the next level (in memory: the next full save stores them). Half a second later it shows the
// time taken, the score and the level's best score with home, replay and next-level buttons
// (no next-level button on the last level: replay stands in its place), which appear 1.2 s
// after that. A line under the title says how the level was played: timed, or relaxed (then
// the time row says there was no clock, and the best score is the relaxed one).
//
// It also paces two host services by a completion counter that counts, since the process
// started, the dialogs that finished loading: on the 4th the rating page is offered once per
// installation, on every 5th a full-screen advertisement is requested.
//
// Modal but without back-key handling. The dialog finds the game scene as its parent.
class GameCompleteDialog : public TargetDialog, public FocusScope {
public:
    static constexpr int kHomeTag = 23;
    static constexpr int kReplayTag = 24;
    static constexpr int kNextTag = 25;

    static constexpr const char* kBoxFile = "ui05_box.png";
    static constexpr const char* kSheet = "in-game.plist";
    static constexpr const char* kSound = "sounds/game_complete.mp3";
    static constexpr float kLoadDelaySeconds = 0.5f;
    static constexpr int kRatingCompletion = 4;
    static constexpr int kAdvertisementEvery = 5;

    // nullptr (nothing left behind) when the box or a frame of the dialog is missing.
    static GameCompleteDialog* create();
    bool init() override;

    // The seconds left on the clock, the game score and the level's best score, shown when
    // the contents are built.
    void showData(int secondsLeft, int score, int bestScore);
    // On the current level: enables the next level and sets the finished flag of the mode played.
    void recordFinishInfo();
    // "MM:SS", each part zero-padded to two digits (75 gives "01:15"); negative reads as 0.
    static std::string getTimeStrWithTime(int seconds);

    // Adds the sheet's frames and copies the layout; false when a needed picture is missing.
    bool loadResource();
    // The delayed loading: shade, contents, completion counter, rating, advertisement, save.
    void delayLoad(float elapsed);
    // The staged appearance of the icons, the labels and the buttons.
    void playAnimation();
    // Home, replay or next level (after the button sound); the buttons are then disabled.
    void doAction(tw::Ref* sender) override;

    // Level-complete dialogs that finished loading since the process started.
    static int getCompletionCount();
    static void resetCompletionCountForTests();

    bool isLoaded() const { return box_ != nullptr; }
    tw::Sprite* getBox() const { return box_; }
    KMenu* getMenu() const { return menu_; }
    tw::Label* getTimeLabel() const { return timeLabel_; }
    tw::Label* getScoreLabel() const { return scoreLabel_; }
    tw::Label* getBestScoreLabel() const { return bestScoreLabel_; }
    // The line that says how the level was played.
    tw::Label* getModeLabel() const { return modeLabel_; }
    // Whether the level was played relaxed (as the current game said when the dialog opened).
    bool isPlayedRelaxed() const { return playedRelaxed_; }

    // The focus starts on the next level (replay on the last one).
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "GameCompleteDialog"; }

protected:
    GameCompleteDialog() = default;

private:
    bool loadUI();
    void placeOnBox(tw::Node* node, const std::string& name);
    GameScene* getGameScene() const;

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    tw::Label* timeLabel_ = nullptr;
    tw::Label* scoreLabel_ = nullptr;
    tw::Label* bestScoreLabel_ = nullptr;
    tw::Label* modeLabel_ = nullptr;
    bool playedRelaxed_ = false;
    int secondsLeft_ = 0;
    int score_ = 0;
    int bestScore_ = 0;
    tw::Sprite* timeIcon_ = nullptr;
    tw::Sprite* scoreIcon_ = nullptr;
    tw::Sprite* bestScoreIcon_ = nullptr;
    tw::Sprite* box_ = nullptr;
};

}  // namespace tarnwick
