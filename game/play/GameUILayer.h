#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "game/data/DataRecords.h"

namespace tw {
class Label;
class ProgressBar;
class Ref;
class ScrollView;
class Sprite;
class SpriteBatch;
class TmxMap;
}  // namespace tw

namespace tarnwick {

class KMenu;
class MapTile;
class MapTileSprite;
class OrmMenuItemSprite;
class ScoreSystemNode;

// The tray laid over the scene picture: a bar with the pause and hint buttons, the clock, the
// hint stock and cooldown, two page buttons and a strip of the targets still to find (frames
// with pictures or silhouettes, five a page; or words, three by two a page). It chooses a
// level's targets (at most 16, in map order; the rest become decoys), counts finds for the
// scoring, runs the 120 s clock, ends the level, and saves a game in progress into the resume
// records. It is the child of GameScene (tag 10) and reaches it as its parent.
//
// A level played relaxed (the player's option when the level started, or turned on since) has
// no clock: the clock's place says so, nothing counts down and the level never runs out of time.
//
// Every node but the level map and the score system lies inside the bar, so scaling the bar
// scales the whole tray.
class GameUILayer : public tw::Layer {
public:
    static constexpr int kMaxTargets = 16;
    static constexpr int kPicturesPerPage = 5;
    static constexpr int kWordsPerPage = 6;
    static constexpr float kPageWidth = 600.f;
    static constexpr float kPictureSlotWidth = 120.f;
    // A word's cell: three in a row across a page, two rows in the frame's height.
    static constexpr float kWordCellWidth = 200.f;
    static constexpr float kStripLeft = 212.f;
    static constexpr float kPageMoveSeconds = 0.2f;
    static constexpr float kEntryMoveSeconds = 0.2f;
    static constexpr float kFoundFadeSeconds = 0.5f;
    static constexpr float kFoundScale = 1.5f;
    static constexpr float kClockInterval = 1.0f;
    static constexpr float kClockStartDelay = 0.5f;
    static constexpr float kHintCooldownSeconds = 30.f;

    static constexpr int kPauseTag = 10;
    static constexpr int kHintTag = 11;
    static constexpr int kPreviousTag = 13;
    static constexpr int kNextTag = 14;

    static constexpr const char* kSaveResumeNotification = "save_resumedata_notification";
    // The message shown in the clock's place in a relaxed level.
    static constexpr const char* kRelaxedMessage = "tray_relaxed";

    static GameUILayer* create();
    bool init() override;
    ~GameUILayer() override;

    // ---- building
    // The interface sheet and a copy of the in-game layout table.
    void loadResource();
    // The bar, the buttons (disabled until the clock starts), the hint badge and timer.
    void loadUI();
    // Does nothing: loadGameData replaces everything level-specific.
    void clearOrginData();
    // Loads the current level (fresh or resumed) into the tray and saves the resume records.
    // false (logged, nothing saved) when the level map, its "Objects" group or a tray frame
    // is missing.
    bool loadGameData();
    // Chooses the targets and decoys of a fresh game and builds the entries.
    void loadIconTiles();
    // Builds the entries of a resumed game from the resume and sprite-names records.
    void loadResumeIconTiles();
    void loadScoreSystem();

    // ---- strip and pages
    void refreshIconsPositions();
    // Pages the remaining entries fill (0 when none).
    int getPageNum() const;
    // Moves the strip to page `page` over 0.2 s.
    void startScrollView(int page);
    void scrollViewDidScrollEnd();
    // Shows the page buttons that can be used.
    void checkMenuInfo();
    // End of a found picture entry's fade: re-layout, or the level is complete.
    void excuteMoveTileAnimation();
    // Whether `point` (tray coordinates) lies on the bar.
    bool checkIsResponseTouch(const tw::Vec2& point) const;
    // A random entry of the current page (nullptr when there are none).
    MapTileSprite* getRandMapTileSprite();
    MapTile* getRandIconMapTile();

    // ---- hints
    void loadHintUI();
    void refreshHint(tw::Ref* sender = nullptr);
    void enableHint();
    void startRuningtTimer();

    // ---- play
    // The action of every tray button.
    void doAction(tw::Ref* sender);
    // The picture's touches now, the clock 0.5 s later.
    void startGame();
    // Rebuilds the tray for a replay of the same level (new targets, fresh score).
    void resetGame();
    // Takes a found target out of the tray; ends the level when none is left.
    void removeTile(const std::string& id);
    // Whether the last target has been found (the level is won; in the picture modes the
    // level-complete dialog follows at the end of the last entry's fade).
    bool isEveryTargetFound() const { return everyTargetFound_; }
    void fadeOutAnimationEnd(tw::Node* node);

    // ---- clock
    void loadTime();
    // "mm:ss" (three minute digits from 100 minutes).
    static std::string getTimeStr(int seconds);
    void loadTimeService();
    void updateTimeService(float elapsed);
    void pauseTimeService();
    void resumeTimeService();

    // ---- the player's options
    // Whether the level is played relaxed (no clock).
    bool isRelaxed() const;
    // Follows a change of the options during play: relaxed play turned on stops the clock at
    // once (turned off, the level stays relaxed: the clock comes back with the next level), and
    // the words are set again at the text size now chosen.
    void applyPlayOptions();

    // ---- saving and switching
    // Writes the decoys to the store and the remaining targets, hint progress, score and
    // seconds left into the records in memory. Does nothing once every target is found.
    void saveResumeGameInfo(tw::Ref* sender = nullptr);
    // The whole tray on or off: buttons, clock and hint cooldown.
    void enbaleGameUI(bool enabled);
    // The button group alone.
    void enableGameUIMenu(bool enabled);

    virtual ScoreSystemNode* getScoreSystem() const { return scoreSystem_; }
    virtual void setScoreSystem(ScoreSystemNode* scoreSystem) { scoreSystem_ = scoreSystem; }
    virtual int getTime() const { return time_; }
    virtual void setTime(int seconds) { time_ = seconds; }

    void onEnter() override;
    void onExit() override;

    // ---- inspection
    tw::Sprite* getBar() const { return bar_; }
    KMenu* getMenu() const { return menu_; }
    OrmMenuItemSprite* getButton(int tag) const;
    // The pause button when a tap would press it now (it and its menu enabled, it shown); else nullptr.
    OrmMenuItemSprite* pauseButtonToPress() const;
    // The hint button when a tap would press it now (stock left, no cooldown); else nullptr.
    OrmMenuItemSprite* hintButtonToPress() const;
    const std::vector<std::string>& getTargetIDs() const { return targetIDs_; }
    const std::vector<std::string>& getDecoyIDs() const { return decoyIDs_; }
    const std::vector<MapTileSprite*>& getFrameEntries() const { return frameEntries_; }
    const std::vector<MapTileSprite*>& getPictureEntries() const { return pictureEntries_; }
    const std::vector<MapTile*>& getWordEntries() const { return wordEntries_; }
    tw::SpriteBatch* getFrameBatch() const { return frameBatch_; }
    tw::SpriteBatch* getPictureBatch() const { return pictureBatch_; }
    tw::ScrollView* getScrollView() const { return scrollView_; }
    int getCurrentPage() const { return currentPage_; }
    bool isStripIdle() const { return stripIdle_; }
    tw::Label* getClockLabel() const { return clockLabel_; }
    tw::Label* getHintCountLabel() const { return hintCountLabel_; }
    tw::Sprite* getHintGreyPicture() const { return hintGreyPicture_; }
    tw::ProgressBar* getHintTimer() const { return hintTimer_; }
    tw::TmxMap* getLevelMap() const { return levelMap_; }
    bool isClockTicking() const;
    // What the last load found missing ("" after a good load).
    const std::string& getLoadError() const { return loadError_; }

    const char* getTypeName() const override { return "GameUILayer"; }

protected:
    GameUILayer() = default;

private:
    // Entries left in the tray (pictures, or words in the word mode).
    size_t remainingEntryCount() const;
    int entriesPerPage() const;
    _game_mode_ currentMode() const;
    // The measured height H of a tray frame.
    float frameHeight() const;
    // Places `node` at layout point `name`, converted into `parent`'s space.
    void placeInside(tw::Node* node, const std::string& name, tw::Node* parent);
    // The entries of targetIDs_; frames drawn from `frameTextureFile`, or from the frame's own
    // texture when it is "" or cannot be loaded.
    void buildEntries(const std::string& frameTextureFile);
    void scaleBarToScreen();
    void resetBar();
    void correctPageAfterFind();
    // The clock's text: the time left, or the relaxed message.
    std::string clockText() const;
    // Packs the word entries' labels into one texture.
    void packWords();
    void levelComplete();
    bool fail(const std::string& message);

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    std::vector<std::string> targetIDs_;
    tw::SpriteBatch* frameBatch_ = nullptr;
    tw::SpriteBatch* pictureBatch_ = nullptr;
    std::vector<MapTileSprite*> frameEntries_;
    std::vector<MapTileSprite*> pictureEntries_;
    std::vector<MapTile*> wordEntries_;
    std::vector<std::string> decoyIDs_;
    tw::ScrollView* scrollView_ = nullptr;
    int currentPage_ = 1;
    bool stripIdle_ = true;
    TextTable wordList_;
    tw::Label* clockLabel_ = nullptr;
    tw::Label* hintCountLabel_ = nullptr;
    OrmMenuItemSprite* hintButton_ = nullptr;
    tw::Sprite* hintGreyPicture_ = nullptr;
    tw::ProgressBar* hintTimer_ = nullptr;
    tw::TmxMap* levelMap_ = nullptr;
    ScoreSystemNode* scoreSystem_ = nullptr;
    int time_ = 0;

    tw::Sprite* bar_ = nullptr;
    // false from enbaleGameUI(false) until enbaleGameUI(true) or the next startGame.
    bool uiEnabled_ = true;
    // true from the last find until the next load or replay.
    bool everyTargetFound_ = false;
    std::string loadError_;
};

}  // namespace tarnwick
