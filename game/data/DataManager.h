#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/data/DataRecords.h"

namespace tarnwick {

// The process-wide holder of the game's data: the level catalogue with its progress, the
// message table, the current game, the saved flags, the resume and sprite-names records and
// the layout tables kept from start-up. Screens change the records in place through the
// share* pointers; a few values are written at once, the rest by the full save.
//
// A missing or unreadable table or layout file at start-up is a fatal load error: it is
// logged, kept in getFatalError() (naming the file) and the game must not go on; the full
// save refuses to run after such a load so that the stored progress is never overwritten
// with the half-loaded records. A level's own table missing ("DisplayName.csv") stops only
// that level: it is logged and kept in getLevelFault(), and the other levels play.
class DataManager {
public:
    // The time a fresh level's clock starts from, in seconds.
    static constexpr int kLevelTime = 120;
    // Hints in stock at the very first start.
    static constexpr int kFirstHintNumber = 5;

    // Stored keys (per-level keys are the level id followed by the suffix; indexed keys the
    // prefix followed by the decimal index).
    static constexpr const char* kKeyHaveSavedGame = "gamedata_isHaveSavedGame";
    static constexpr const char* kKeyAlreadyShowTutorial = "savedata_isAlradyShowTutorial";
    static constexpr const char* kKeyFirstLoadSaveGameData = "savedata_isfirstloadsavegamedata";
    static constexpr const char* kKeyHintNumber = "savedata_hint_number";
    static constexpr const char* kKeyRecordTime = "savedata_record_time";
    static constexpr const char* kKeyNeverRateUs = "savedata_isnever_rateus";
    static constexpr const char* kKeyResid = "resid";
    static constexpr const char* kKeyBackground = "background";
    static constexpr const char* kKeyFolderid = "folderid";
    static constexpr const char* kKeyThumbnail = "thumbnail";
    static constexpr const char* kKeyLevelModel = "level_model";
    static constexpr const char* kKeyLevelTime = "level_time";
    static constexpr const char* kSuffixEnabled = "_saveleveldata_enabled";
    static constexpr const char* kSuffixPicture = "_saveleveldata_picture_model";
    static constexpr const char* kSuffixSilhouette = "_saveleveldata_silhouette_mode";
    static constexpr const char* kSuffixWord = "_saveleveldata_word_model";
    static constexpr const char* kSuffixHighestScore = "_saveleveldata_highestscore";
    static constexpr const char* kKeyResumeLength = "saveresumeinfodata_length";
    static constexpr const char* kKeyResumeProgress = "saveresumeinfodata_progress";
    static constexpr const char* kKeyResumeScore = "saveresumeinfodata_score";
    static constexpr const char* kKeyResumeName = "saveresumeinfodata_name";
    static constexpr const char* kKeySpriteNamesLength = "spritenames_info_length";
    static constexpr const char* kKeySpriteNamesName = "spritenames_info_name";
    // Keys of our own, beside the ones above (which keep their names, types and meanings): the
    // player's three options, whether the current game is played relaxed, and a level's best
    // relaxed score. The last two are written only once they have been anything but false or 0,
    // so that a player who never chose relaxed play leaves the store as it always was.
    static constexpr const char* kKeyRelaxedMode = "savedata_relaxed_mode";
    static constexpr const char* kKeyLargeText = "savedata_large_text";
    static constexpr const char* kKeyReducedMotion = "savedata_reduced_motion";
    static constexpr const char* kKeyLevelRelaxed = "level_relaxed";
    static constexpr const char* kSuffixRelaxedHighestScore = "_saveleveldata_relaxed_highestscore";
    // Posted after an option changed (setPlayOption), for the screens that show it.
    static constexpr const char* kPlayOptionsNotification = "play_options_changed_notification";

    // Content files.
    static constexpr const char* kCatalogueFile = "Description.csv";
    static constexpr const char* kMessagesFile = "strings/strings.csv";
    static constexpr const char* kLevelWordsFile = "DisplayName.csv";

    // Created on first use, never destroyed by the game.
    static DataManager* getInstance();
    // Drops the singleton so that the next getInstance starts empty (tests only).
    static void resetForTests();

    // ---- start-up, full save, reset
    // Layout files, saved flags, catalogue, current game, resume and sprite-names records,
    // messages.
    void initload();
    // Whether initload ran to the end without a fatal load error.
    bool isLoaded() const { return loaded_; }
    // The first fatal load error(s), naming the files; empty when all went well.
    const std::string& getFatalError() const { return fatalError_; }
    // Saved flags, current game, every level's keys, resume record: all in one transaction.
    void save();
    // Writes what a won level changed, in one batch: `level`'s five keys and the next level's,
    // no game to resume and the emptied resume record, synced to disk. Called when the
    // level-complete dialog opens, so that a process killed or a power cut before the next
    // full save keeps the win.
    void saveLevelOutcome(const _levelInfo_& level);
    // Clears progress (first level enabled), the saved-game flag (stored at once), the resume
    // record and the current game; the rest reaches the store with the next full save.
    void deleteAllSavedData();

    // ---- level catalogue, words, messages
    // The catalogue in play order, built on first call. A missing column or a row cut short is
    // a fatal load error naming "Description.csv" and the row.
    LevelCatalogue& getLevelInfos();
    // `level` with its saved state (enabled, three finished flags, best score, finished count).
    _levelInfo_ getLevelData(const _levelInfo_& level);
    // Message id -> text in the language spoken (LanguageHelper), built on first call. Unknown ids read as "" (operator[]); a message the
    // game shows that the table lacks reads as a default text (and the log names it).
    TextTable& getMessages();
    // Reads the message table again (in the language now spoken, LanguageHelper) if it was read;
    // the table keeps its address.
    void reloadMessages();
    // Object id -> displayed name from folder + "/DisplayName.csv" in the language spoken; read
    // anew on each call.
    TextTable getLevelWords(const std::string& folder);
    // Why the level cannot be played (a file of its own missing or unreadable at start-up,
    // named), "" when it can. Its progress stays as stored; it is shown locked and not opened.
    const std::string& getLevelFault(const std::string& resid) const;
    _gameInfo_* shareGameInfo() { return &gameInfo_; }
    // The fallback level current, no mode, a fresh clock.
    void clearGameLevelInfo();
    // How many levels have at least one finished mode.
    int getFinishGameLevelNumber();

    // ---- stored keys
    bool boolDataForKey_False(const char* key);
    bool boolDataForKey_True(const char* key);
    void setBoolDataForKey(const char* key, bool value);
    int intDataForKey(const char* key);
    void setIntDataForKey(const char* key, int value);
    std::string stringDataForKey(const char* key);
    void setStringDataForKey(const char* key, const std::string& value);

    // ---- the player's options
    // The options in memory (all off until loadPlayOptions has run).
    const _playOptions_& getPlayOptions() const { return playOptions_; }
    // Reads the three option keys. Reduced motion that the player never set follows what the
    // platform says the player prefers (a browser's prefers-reduced-motion).
    void loadPlayOptions();
    // Changes one option (one of the three option keys), writes it at once and posts
    // kPlayOptionsNotification; another key is logged and ignored.
    void setPlayOption(const char* key, bool on);

    // ---- saved records
    _saveGameData_* shareSaveGameData() { return &saveGameData_; }
    _ResumeGameInfo_* shareResumeGameInfo() { return &resumeGameInfo_; }
    _SpriteNamesInfo_* shareSpriteNamesInfo() { return &spriteNamesInfo_; }
    // Reads the six global keys; on the first start stores them with 5 hints, synced to disk.
    _saveGameData_* load_save_gamedata();
    // Writes the six global keys from memory.
    void excuteSaveGameData();
    // Writes one bool key at once.
    void excuteSaveGameData(const char* key, bool value);
    // The current game from the store. A stored name of a catalogue level that differs from the
    // catalogue's is logged and the catalogue's kept.
    _gameInfo_* loadGameInfo();
    void saveGameInfo();
    void excuteSaveLevelData(const _levelInfo_& level);
    // In memory only: not enabled, nothing finished, both best scores 0.
    void clearLeveData(_levelInfo_& level);
    void loadResumeGameInfo();
    void saveResumeGameInfo();
    // In memory only: no names, length and progress 0 (the score stays).
    void clearResumeGameInfo();
    // Reads the stored sprite names into the record (start-up does); a scene is built from the
    // record, never from what the store reads back, which a failed write leaves stale.
    std::vector<std::string>& loadSpriteNamesInfo();
    // Copies `info` and writes it at once.
    void saveSpriteNamesInfo(const _SpriteNamesInfo_& info);

    // ---- layout tables kept from start-up
    // Reads "home1.tmx", "home.tmx", "maps.tmx", "choosemode.tmx", "in-game.tmx",
    // "settings.tmx", "gameover.tmx", "gamecomplete.tmx" and checks that "loading.tmx" and
    // "pause.tmx" (read by their screens) are readable too.
    void read_all_ui_tmx_position();
    const NameVecTable& getHome1TmxPosition() const { return home1Position_; }
    const NameVecTable& getHomeTmxPosition() const { return homePosition_; }
    const NameVecTable& getMapsTmxPosition() const { return mapsPosition_; }
    const NameVecTable& getChooseModeTmxPosition() const { return chooseModePosition_; }
    const NameVecTable& getInGameTmxPosition() const { return inGamePosition_; }
    const NameVecTable& getSettingsTmxPosition() const { return settingsPosition_; }
    const NameVecTable& getGameOverTmxPosition() const { return gameOverPosition_; }
    const NameVecTable& getGameCompleteTmxPosition() const { return gameCompletePosition_; }

    // Called after each stage of the full save with the stage's name ("game data",
    // "game info", "level data", "resume info"); lets tests interrupt a save.
    using SaveStageHook = std::function<void(const char* stage)>;
    void setSaveStageHookForTests(SaveStageHook hook) { saveStageHook_ = std::move(hook); }

private:
    DataManager() = default;
    void recordFatalError(const std::string& message);
    void readLevelWordsCheck();
    std::map<std::string, std::string> levelFaults_;
    // A stored game to resume whose level left the catalogue, whose mode is unknown or whose
    // clock has no second left is dropped (in memory; the next full save stores it so).
    void dropUnplayableResume();
    // Writes an int or bool key of our own only when it holds something or was stored before.
    void setIntDataIfKept(const char* key, int value);
    void setBoolDataIfKept(const char* key, bool value);
    // Reads `count` names stored under prefix + i; stops early at the first missing one.
    std::vector<std::string> readIndexedNames(const char* prefix, int count);

    LevelCatalogue levels_;
    bool levelsBuilt_ = false;
    // Level id -> the line of the catalogue file it came from, for messages about it.
    std::map<std::string, unsigned> catalogueRows_;
    TextTable messages_;
    bool messagesBuilt_ = false;
    _gameInfo_ gameInfo_;
    _saveGameData_ saveGameData_;
    _ResumeGameInfo_ resumeGameInfo_;
    _SpriteNamesInfo_ spriteNamesInfo_;
    _playOptions_ playOptions_;

    NameVecTable home1Position_;
    NameVecTable homePosition_;
    NameVecTable mapsPosition_;
    NameVecTable chooseModePosition_;
    NameVecTable inGamePosition_;
    NameVecTable settingsPosition_;
    NameVecTable gameOverPosition_;
    NameVecTable gameCompletePosition_;

    bool loaded_ = false;
    std::string fatalError_;
    SaveStageHook saveStageHook_;
};

}  // namespace tarnwick
