#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace tarnwick {

// The mode a level is played in. Mode-choice buttons carry these values as their tags.
enum _game_mode_ : int {
    GAME_MODE_NONE = 0,
    GAME_MODE_PICTURE = 1,
    GAME_MODE_SILHOUETTE = 2,
    GAME_MODE_WORD = 3,
};

// One level of the catalogue with its progress. Catalogue entries live at fixed addresses for
// the whole process, so screens keep plain pointers to them.
struct _levelInfo_ {
    std::string resid;                 // level id: catalogue key and prefix of its saved keys and files
    std::string thumbnail;             // picture of the level's box, inside its folder
    std::string background;            // background picture name as the catalogue lists it
    std::string folderid;              // the level's asset folder
    _levelInfo_* nextLevel = nullptr;  // the following level in play order; not owned
    int finishedModeCount = 0;         // always the number of true finished flags
    bool enabled = false;
    bool pictureFinished = false;
    bool silhouetteFinished = false;
    bool wordFinished = false;
    int highestScore = 0;
    // The best score of the level played relaxed (no clock, no time bonus), kept apart from
    // highestScore so that the two never compete.
    int relaxedHighestScore = 0;

    // Recomputes finishedModeCount from the three finished flags; call after changing one.
    void recountFinishedModes() {
        finishedModeCount = int(pictureFinished) + int(silhouetteFinished) + int(wordFinished);
    }
};

// The level and mode being played or about to be played. Not copyable: currentLevel may point
// at the record's own fallbackLevel.
struct _gameInfo_ {
    _levelInfo_ fallbackLevel;                   // current when no catalogue entry is
    _levelInfo_* currentLevel = &fallbackLevel;  // never null; not owned
    _game_mode_ mode = GAME_MODE_NONE;
    int time = 0;  // seconds the clock starts from
    // The level is played relaxed: no clock, no game over, no time bonus. Set from the player's
    // option when a level starts afresh, and kept for the rest of that play (a resume too).
    bool relaxed = false;

    _gameInfo_() = default;
    _gameInfo_(const _gameInfo_&) = delete;
    _gameInfo_& operator=(const _gameInfo_&) = delete;
};

// Global saved flags and counters, mirrored from the store.
struct _saveGameData_ {
    bool isHaveSavedGame = false;
    bool isAlradyShowTutorial = false;
    bool isFirstLoadSaveGameData = true;
    int hintNumber = 0;
    int recordTime = 0;
    bool isNeverRateUs = true;
};

// The player's options for how the game plays and looks, stored at once when changed.
struct _playOptions_ {
    bool relaxedMode = false;    // levels start without a clock
    bool largeText = false;      // the tray's words, the dialogs' texts and the tutorial are larger
    bool reducedMotion = false;  // no shakes, sweeps or particle bursts; fades instead of slides
};

// A level left in the middle: the targets still to find, the hint timer and the score.
struct _ResumeGameInfo_ {
    std::vector<std::string> names;
    int length = 0;
    int progress = 0;  // hint timer, whole percent
    int score = 0;
};

// The decoy objects of the saved level (shown on the scene but not targets).
struct _SpriteNamesInfo_ {
    std::vector<std::string> names;
    int length = 0;
};

// One laid-out element of a screen: centre point and size in design points.
struct _name_vec_ {
    std::string name;  // the object's ID followed by ".png"
    tw::Vec2 point;
    tw::Size size;
};

// A screen's layout: picture name -> element. Looking a name up with operator[] yields the
// default record (origin, zero size) and adds it to that copy only.
using NameVecTable = std::map<std::string, _name_vec_>;

// The level catalogue in play order (ascending byte order of the level id).
using LevelCatalogue = std::map<std::string, _levelInfo_>;

// Message id -> text; object id -> displayed name.
using TextTable = std::map<std::string, std::string>;

}  // namespace tarnwick
