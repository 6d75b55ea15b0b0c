#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"
#include "game/app/HostedScreen.h"
#include "game/data/DataRecords.h"

namespace tw {
class Label;
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace tw

namespace tarnwick {

class KMenu;
class OrmMenuItemSprite;

// The main menu, in one of two faces decided when it is built: with a level left in the
// middle, resume / new game / settings / more games; otherwise play / settings / more games.
// The logo drops in and the buttons cascade out of it one after another; the more-games
// button rises from below on its own. The back key asks whether to quit (yes saves
// everything and ends the application). Every visit after the first in the process asks the
// platform for its full-screen advertisement overlay.
class HomeScene : public tw::Layer, public HostedScreen {
public:
    static constexpr int kPlayTag = 10;
    static constexpr int kSettingsTag = 12;
    static constexpr int kMoreGamesTag = 13;
    static constexpr int kResumeTag = 14;
    static constexpr int kNewGameTag = 15;
    // The notice at the foot of the screen that progress is not being saved, and its message
    // when the save file cannot be written.
    static constexpr int kNotSavingTag = 20;
    static constexpr const char* kNotSavingMessage = "store_readonly";

    static constexpr float kLogoDrop = 200.f;
    static constexpr float kLogoSeconds = 0.5f;
    static constexpr float kCascadeSeconds = 0.4f;
    static constexpr float kMoreGamesStartY = -50.f;

    // A new scene holding a new home layer; nullptr when the layer cannot be built.
    static tw::Scene* scene();
    static HomeScene* create();
    bool init() override;

    // The button handler: new game, resume, settings or more games by the button's tag.
    void doAction(tw::Ref* sender);
    // Opens the settings dialog as the settings button does (`inPlace`: shown at once).
    void openSettings(bool inPlace);
    // The settings again, once the rebuilt screen runs.
    void reopenSettings() override;
    // Closes a dialog opened on this screen; the back key is answered again once none is left.
    void removeDialog(tw::Node* dialog);
    // Full save, then the application ends.
    void quit(tw::Node* sender = nullptr);
    // (Re)registers the back-key listener; stopListener removes it.
    void startListener();
    void stopListener();
    // One step of the cascade: the next button slides out of the one before it.
    void executeAniamtion();

    void onEnterTransitionDidFinish() override;
    void onExit() override;

    bool isResumeMenu() const { return resumeMenu_; }
    // The not-saving notice, or nullptr while the store saves.
    tw::Label* getNotSavingNotice() const { return notSavingNotice_; }
    KMenu* getMenu() const { return menu_; }
    tw::Sprite* getLogo() const { return logo_; }
    const std::vector<OrmMenuItemSprite*>& getButtons() const { return buttons_; }
    const std::vector<tw::Vec2>& getStartPositions() const { return startPositions_; }
    int getCascadeIndex() const { return cascadeIndex_; }
    bool isListening() const { return static_cast<bool>(keyListener_); }

    // Whether a home screen has finished its entrance once in this process.
    static bool hasEnteredOnce();
    // The next home screen to enter is the same screen laid out anew (the window changed
    // shape), not a return home: it requests no advertising overlay.
    static void skipNextEntranceExtras();
    // Back to a fresh process's state (tests only).
    static void resetForTests();

    // ---- HostedScreen: rebuilt without its entrance's extras; with a level left in the
    // middle, the resume button opens it.
    bool canRebuild() const override { return true; }
    Rebuild captureForRebuild() override;
    const _levelInfo_* levelItsButtonsOpen(const _levelInfo_* current) const override;

    const char* getTypeName() const override { return "HomeScene"; }

protected:
    HomeScene() = default;
    // Adds the notice at the foot of the screen when this run's progress will not be saved,
    // or the latest save failed.
    void addNotSavingNotice();

private:
    bool loadUI();
    void onKeyPressed(tw::KeyCode code);
    void onKeyReleased(tw::KeyCode code);
    void showQuitDialog();
    // The last button when it is more games (it enters on its own), else nullptr.
    OrmMenuItemSprite* moreGamesButton() const;

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    tw::RefPtr<tw::EventListenerKeyboard> keyListener_;
    int cascadeIndex_ = 0;
    std::vector<tw::Vec2> startPositions_;

    bool resumeMenu_ = false;
    tw::Sprite* logo_ = nullptr;
    tw::Label* notSavingNotice_ = nullptr;
    std::vector<OrmMenuItemSprite*> buttons_;
    // The back key acts on its release; a release whose press this listener did not see
    // (the press closed a dialog and brought the listener back) is ignored.
    bool backPressSeen_ = false;
};

}  // namespace tarnwick
