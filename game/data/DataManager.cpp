#include "game/data/DataManager.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/events/NotificationCenter.h"
#include "engine/store/KeyValueStore.h"
#include "game/common/CSVParse.h"
#include "game/data/LevelFiles.h"
#include "game/helper/LanguageHelper.h"
#include "game/helper/MapHelper.h"
#include "game/platform/PlatformBridge.h"

namespace tarnwick {

namespace {
const char* const kTag = "DataManager";
// Made by the first getInstance and deleted only by resetForTests; references to its records must
// not be kept across that call.
DataManager* gInstance = nullptr;

// Asked for afresh on each call, because the store can be destroyed and opened again on another
// file in between.
tw::KeyValueStore& store() { return *tw::KeyValueStore::instance(); }

// A level's progress is found by its resid alone, so changing a resid in the catalogue cuts that
// level off from what was saved for it.
std::string levelKey(const _levelInfo_& level, const char* suffix) { return level.resid + suffix; }

// Indexes count from 0: the first name is stored under the prefix followed by "0".
std::string indexedKey(const char* prefix, size_t index) { return prefix + std::to_string(index); }

// The game never stores more than a level's full clock, nor a score anywhere near this; a
// damaged store's value beyond them would overflow the score sums of the resumed level.
constexpr int kHighestStoredScore = 100000000;

// Pulls a loaded value to the nearer limit and logs it: with limits 0 and 100, -5 becomes 0 and
// 250 becomes 100.
int withinStoredRange(const char* key, int value, int low, int high) {
    if (value >= low && value <= high) return value;
    const int kept = value < low ? low : high;
    TW_LOGW(kTag, "stored %s %d is out of range; %d is used", key, value, kept);
    return kept;
}

// A cell's text with "\n" read as a line break and "\\" as a backslash: the tables hold one row
// per line.
std::string unescaped(const std::string& cell) {
    if (cell.find('\\') == std::string::npos) return cell;
    std::string out;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size() && (cell[i + 1] == 'n' || cell[i + 1] == '\\')) {
            out += cell[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += cell[i];
        }
    }
    return out;
}

// Reads an id -> text table ("id" and "Name" columns, and a column per further language named by
// its tag); the first row with an id wins. The text is the language's own cell, or "Name" where
// the table has no such column or the cell is empty. A missing column or a row cut short (a
// truncated file) is logged with the file and the row.
bool readTextTable(const std::string& fileName, TextTable& into) {
    tw::RefPtr<CSVParse> table(CSVParse::create(fileName));
    if (!table) return false;
    const int idColumn = table->findRowsData(0, "id"), nameColumn = table->findRowsData(0, "Name");
    if (idColumn < 0 || nameColumn < 0) {
        TW_LOGE(kTag, "%s has no \"id\" and \"Name\" columns in its first row", fileName.c_str());
        return true;
    }
    const LanguageHelper* language = LanguageHelper::getInstance();
    const int ownColumn = language->isFallback() ? -1 : table->findRowsData(0, language->getLanguage());
    const size_t needed = size_t(std::max({idColumn, nameColumn, ownColumn})) + 1;
    for (unsigned r = 1; r < table->getRows(); ++r) {
        const size_t cells = table->getAllRows()[r].size();
        if (cells == 0) continue;  // a blank line
        if (cells < needed)
            TW_LOGW(kTag, "%s row %u has %zu of %zu cells; the file may be cut short", fileName.c_str(), r + 1, cells,
                    needed);
        std::string text = ownColumn >= 0 ? table->getData(r, unsigned(ownColumn)) : "";
        if (text.empty()) text = table->getData(r, unsigned(nameColumn));
        into.emplace(table->getData(r, unsigned(idColumn)), unescaped(text));
    }
    return true;
}

// What a message the game shows reads when the table lacks it, so that no dialog is left
// without its question or a button without its word.
const std::pair<const char*, const char*> kDefaultMessages[] = {
    {"quit_content", "Leave the game?"},
    {"button_yes", "Yes"},
    {"button_no", "No"},
    {"button_ok", "OK"},
    {"tips_not_play_pre", "This scene is still locked."},
    {"delete_content", "Delete all saved progress?"},
    {"email_subject", "Tarnwick"},
    {"restart_content", "Restart this level?"},
    {"store_readonly", "Your progress is not being saved: the save file cannot be written."},
    {"store_write_failed", "Your progress could not be saved: the disk may be full or failing."},
    {"level_damaged", "This scene cannot be played: some of its files are missing or damaged."},
    {"tray_relaxed", "Relaxed"},
    {"complete_timed", "Timed play"},
    {"complete_relaxed", "Relaxed play"},
    {"complete_no_clock", "No clock"},
    {"settings_relaxed_mode", "Relaxed mode (no clock)"},
    {"settings_large_text", "Larger text"},
    {"settings_reduced_motion", "Reduced motion"},
    {"settings_relaxed_next_level", "The clock returns next level."},
    {"email_body",
     "Hey!\n\nI am playing this awesome hidden object game - Tarnwick!\nI think you will like this also!\nGet it "
     "NOW!\n"},
};
}  // namespace

DataManager* DataManager::getInstance() {
    if (!gInstance) gInstance = new DataManager();
    return gInstance;
}

void DataManager::resetForTests() {
    delete gInstance;
    gInstance = nullptr;
}

// Messages are joined with "; " so that one start-up can report several problems. Once there is
// text here, initload leaves loaded_ false and GameApp starts no scene.
void DataManager::recordFatalError(const std::string& message) {
    TW_LOGE(kTag, "%s", message.c_str());
    if (!fatalError_.empty()) fatalError_ += "; ";
    fatalError_ += message;
}

// ---------------------------------------------------------------- stored keys

bool DataManager::boolDataForKey_False(const char* key) { return store().getBoolForKey(key, false); }
// This and the _False variant differ only in the value given for a key that was never stored.
bool DataManager::boolDataForKey_True(const char* key) { return store().getBoolForKey(key, true); }
void DataManager::setBoolDataForKey(const char* key, bool value) { store().setBoolForKey(key, value); }
int DataManager::intDataForKey(const char* key) { return store().getIntegerForKey(key, 0); }
void DataManager::setIntDataForKey(const char* key, int value) { store().setIntegerForKey(key, value); }
std::string DataManager::stringDataForKey(const char* key) { return store().getStringForKey(key, ""); }
void DataManager::setStringDataForKey(const char* key, const std::string& value) {
    store().setStringForKey(key, value);
}

// ---------------------------------------------------------------- catalogue

LevelCatalogue& DataManager::getLevelInfos() {
    if (levelsBuilt_) return levels_;
    // Set before reading, so that a failed build is not tried again and its errors are recorded
    // once.
    levelsBuilt_ = true;
    tw::RefPtr<CSVParse> table(CSVParse::create(kCatalogueFile));
    if (!table) {
        recordFatalError(std::string("level catalogue ") + kCatalogueFile + " is missing or unreadable");
        return levels_;
    }
    size_t needed = 0;
    bool columnMissing = false;
    // The loop goes on after a missing column, so that each missing one is reported.
    for (const char* column : {"resid", "thumbnail", "background", "folderid"}) {
        const int at = table->findRowsData(0, column);
        if (at < 0) {
            recordFatalError(std::string("level catalogue ") + kCatalogueFile + " has no column \"" + column + "\"");
            columnMissing = true;
        }
        // A missing column has at = -1 and adds 0. Columns at 0, 1, 2 and 3 make needed 4.
        needed = std::max(needed, size_t(at + 1));
    }
    // Without all four columns no row is read and the catalogue stays empty.
    if (columnMissing) return levels_;
    for (unsigned r = 1; r < table->getRows(); ++r) {
        const size_t cells = table->getAllRows()[r].size();
        if (cells == 0) continue;  // a blank line
        if (cells < needed) {
            // A row cut short would otherwise send the level to a folder of a partial name.
            recordFatalError(std::string("level catalogue ") + kCatalogueFile + " row " + std::to_string(r + 1) +
                             " has " + std::to_string(cells) + " of " + std::to_string(needed) +
                             " cells; the file is damaged");
            continue;
        }
        _levelInfo_ level;
        level.resid = table->getDatas(r, "resid");
        // Keeps the row number counted from 1, as a text editor shows it, for the messages of
        // readLevelWordsCheck. Like levels_, it keeps the first row of a repeated id.
        catalogueRows_.emplace(level.resid, r + 1);
        level.thumbnail = table->getDatas(r, "thumbnail");
        level.background = table->getDatas(r, "background");
        level.folderid = table->getDatas(r, "folderid");
        // Adds the stored progress to the names just read. It needs resid, from which the store
        // keys are built.
        level = getLevelData(level);
        // The file's first data row is always playable, whatever was stored.
        if (r == 1) level.enabled = true;
        levels_.emplace(level.resid, std::move(level));  // the first row with an id wins
    }
    // Links are made in a second pass, once the levels are in place, because nextLevel must point
    // at the element inside levels_ and not at the local one moved into it. The chain follows the
    // iteration order of levels_: with levels 01 and 02 in that order, 01 points to 02 and 02 gets
    // no link. A level with an empty resid gets no link either.
    _levelInfo_* previous = nullptr;
    for (auto& [id, level] : levels_) {
        if (previous && !previous->resid.empty()) previous->nextLevel = &level;
        previous = &level;
    }
    return levels_;
}

_levelInfo_ DataManager::getLevelData(const _levelInfo_& level) {
    _levelInfo_ out = level;
    out.enabled = boolDataForKey_False(levelKey(level, kSuffixEnabled).c_str());
    out.pictureFinished = boolDataForKey_False(levelKey(level, kSuffixPicture).c_str());
    out.silhouetteFinished = boolDataForKey_False(levelKey(level, kSuffixSilhouette).c_str());
    out.wordFinished = boolDataForKey_False(levelKey(level, kSuffixWord).c_str());
    out.highestScore = intDataForKey(levelKey(level, kSuffixHighestScore).c_str());
    const std::string relaxedKey = levelKey(level, kSuffixRelaxedHighestScore);
    out.relaxedHighestScore =
        withinStoredRange(relaxedKey.c_str(), intDataForKey(relaxedKey.c_str()), 0, kHighestStoredScore);
    out.recountFinishedModes();
    return out;
}

void DataManager::reloadMessages() {
    if (!messagesBuilt_) return;
    messagesBuilt_ = false;
    messages_.clear();
    getMessages();
}

TextTable& DataManager::getMessages() {
    if (messagesBuilt_) return messages_;
    messagesBuilt_ = true;
    if (!readTextTable(kMessagesFile, messages_)) {
        recordFatalError(std::string("message table ") + kMessagesFile + " is missing or unreadable");
        return messages_;
    }
    for (const auto& [id, text] : kDefaultMessages) {
        // The lookup adds an absent id with empty text, so a missing message and an empty one are
        // handled the same way below.
        std::string& shown = messages_[id];
        if (!shown.empty()) continue;
        TW_LOGW(kTag, "message \"%s\" is missing from %s; a default text is shown", id, kMessagesFile);
        shown = text;
    }
    return messages_;
}

// Reads the file again on each call and keeps nothing. A failure gives an empty table and is only
// logged, since readLevelWordsCheck has already made an unreadable file fatal at start-up.
TextTable DataManager::getLevelWords(const std::string& folder) {
    TextTable words;
    const std::string fileName = folder + "/" + kLevelWordsFile;
    if (!readTextTable(fileName, words)) TW_LOGE(kTag, "object names %s are missing or unreadable", fileName.c_str());
    return words;
}

void DataManager::readLevelWordsCheck() {
    levelFaults_.clear();
    for (const auto& [id, level] : levels_) {
        const std::string fileName = LevelFiles::inFolder(level, kLevelWordsFile);
        if (tw::RefPtr<CSVParse>(CSVParse::create(fileName))) continue;
        const std::string fault = "object names " + fileName + " of level " + id + " (" + kCatalogueFile + " row " +
                                  std::to_string(catalogueRows_[id]) + ") are missing or unreadable";
        TW_LOGE(kTag, "%s; the level cannot be played, the others can", fault.c_str());
        levelFaults_[id] = fault;
    }
}

const std::string& DataManager::getLevelFault(const std::string& resid) const {
    static const std::string kNone;
    auto found = levelFaults_.find(resid);
    return found != levelFaults_.end() ? found->second : kNone;
}

void DataManager::clearGameLevelInfo() {
    gameInfo_.currentLevel = &gameInfo_.fallbackLevel;
    gameInfo_.mode = GAME_MODE_NONE;
    gameInfo_.time = kLevelTime;
    gameInfo_.relaxed = false;
}

// Counts levels, not modes: a level with three finished modes adds one, the same as a level with a
// single finished mode.
int DataManager::getFinishGameLevelNumber() {
    int count = 0;
    for (const auto& [id, level] : getLevelInfos())
        if (level.finishedModeCount > 0) ++count;
    return count;
}

// ---------------------------------------------------------------- saved records

_saveGameData_* DataManager::load_save_gamedata() {
    auto& d = saveGameData_;
    d.isHaveSavedGame = boolDataForKey_False(kKeyHaveSavedGame);
    d.isAlradyShowTutorial = boolDataForKey_False(kKeyAlreadyShowTutorial);
    d.isFirstLoadSaveGameData = boolDataForKey_True(kKeyFirstLoadSaveGameData);
    d.hintNumber = intDataForKey(kKeyHintNumber);
    d.recordTime = intDataForKey(kKeyRecordTime);
    d.isNeverRateUs = boolDataForKey_True(kKeyNeverRateUs);
    if (d.isFirstLoadSaveGameData) {
        d.isFirstLoadSaveGameData = false;
        d.hintNumber = kFirstHintNumber;
        // On disk before play: a power cut must not start the game afresh a second time.
        tw::KeyValueStore::Transaction transaction(tw::KeyValueStore::Durability::Synced);
        excuteSaveGameData();
        if (!transaction.commit()) TW_LOGE(kTag, "the first start's saved flags were not written");
    }
    return &saveGameData_;
}

// Opens no transaction itself: save calls it inside one, together with the other records.
void DataManager::excuteSaveGameData() {
    const auto& d = saveGameData_;
    setBoolDataForKey(kKeyHaveSavedGame, d.isHaveSavedGame);
    setBoolDataForKey(kKeyAlreadyShowTutorial, d.isAlradyShowTutorial);
    setBoolDataForKey(kKeyFirstLoadSaveGameData, d.isFirstLoadSaveGameData);
    setIntDataForKey(kKeyHintNumber, d.hintNumber);
    setIntDataForKey(kKeyRecordTime, d.recordTime);
    setBoolDataForKey(kKeyNeverRateUs, d.isNeverRateUs);
}

void DataManager::excuteSaveGameData(const char* key, bool value) { setBoolDataForKey(key, value); }

_gameInfo_* DataManager::loadGameInfo() {
    gameInfo_.currentLevel = &gameInfo_.fallbackLevel;
    auto& levels = getLevelInfos();
    const std::string resid = stringDataForKey(kKeyResid);
    for (auto& [id, level] : levels) {
        if (level.resid == resid) {
            gameInfo_.currentLevel = &level;
            break;
        }
    }
    _levelInfo_& current = *gameInfo_.currentLevel;
    const std::pair<const char*, std::string _levelInfo_::*> names[] = {
        {kKeyResid, &_levelInfo_::resid},
        {kKeyBackground, &_levelInfo_::background},
        {kKeyFolderid, &_levelInfo_::folderid},
        {kKeyThumbnail, &_levelInfo_::thumbnail},
    };
    for (const auto& [key, field] : names) {
        const std::string stored = key == kKeyResid ? resid : stringDataForKey(key);
        if (&current == &gameInfo_.fallbackLevel) {
            current.*field = stored;
        } else if (current.*field != stored) {
            // The catalogue names the level's files; a differing stored name is damage in the
            // save, and taking it would send every later read to a folder the pack lacks.
            TW_LOGW(kTag, "stored %s \"%s\" of level %s is not the catalogue's \"%s\"; the catalogue's is kept", key,
                    stored.c_str(), current.resid.c_str(), (current.*field).c_str());
        }
    }
    const int mode = intDataForKey(kKeyLevelModel);
    if (mode >= GAME_MODE_NONE && mode <= GAME_MODE_WORD) {
        gameInfo_.mode = _game_mode_(mode);
    } else {
        // Screens index by mode; an unknown stored value must not reach them.
        TW_LOGW(kTag, "stored %s %d is no mode; none is used", kKeyLevelModel, mode);
        gameInfo_.mode = GAME_MODE_NONE;
    }
    gameInfo_.time = withinStoredRange(kKeyLevelTime, intDataForKey(kKeyLevelTime), 0, kLevelTime);
    gameInfo_.relaxed = boolDataForKey_False(kKeyLevelRelaxed);
    return &gameInfo_;
}

void DataManager::saveGameInfo() {
    const _levelInfo_& current = *gameInfo_.currentLevel;
    setStringDataForKey(kKeyResid, current.resid);
    setStringDataForKey(kKeyBackground, current.background);
    setStringDataForKey(kKeyFolderid, current.folderid);
    setStringDataForKey(kKeyThumbnail, current.thumbnail);
    setIntDataForKey(kKeyLevelModel, gameInfo_.mode);
    setIntDataForKey(kKeyLevelTime, gameInfo_.time);
    setBoolDataIfKept(kKeyLevelRelaxed, gameInfo_.relaxed);
}

void DataManager::setIntDataIfKept(const char* key, int value) {
    if (value != 0 || store().hasKey(key)) setIntDataForKey(key, value);
}

void DataManager::setBoolDataIfKept(const char* key, bool value) {
    if (value || store().hasKey(key)) setBoolDataForKey(key, value);
}

void DataManager::excuteSaveLevelData(const _levelInfo_& level) {
    setBoolDataForKey(levelKey(level, kSuffixEnabled).c_str(), level.enabled);
    setBoolDataForKey(levelKey(level, kSuffixPicture).c_str(), level.pictureFinished);
    setBoolDataForKey(levelKey(level, kSuffixSilhouette).c_str(), level.silhouetteFinished);
    setBoolDataForKey(levelKey(level, kSuffixWord).c_str(), level.wordFinished);
    setIntDataForKey(levelKey(level, kSuffixHighestScore).c_str(), level.highestScore);
    setIntDataIfKept(levelKey(level, kSuffixRelaxedHighestScore).c_str(), level.relaxedHighestScore);
}

void DataManager::clearLeveData(_levelInfo_& level) {
    level.enabled = false;
    level.pictureFinished = false;
    level.silhouetteFinished = false;
    level.wordFinished = false;
    level.highestScore = 0;
    level.relaxedHighestScore = 0;
    level.finishedModeCount = 0;
}

// Stops at the first missing key, so the result can be shorter than count: with a count of 5 and
// only names 0 to 2 stored, three names come back. The callers therefore take the length from the
// result.
std::vector<std::string> DataManager::readIndexedNames(const char* prefix, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        const std::string key = indexedKey(prefix, size_t(i));
        // A stored length beyond the names actually stored (a damaged store) would otherwise
        // make up empty names, or loop for a very long time on a huge length.
        if (!store().hasKey(key)) {
            TW_LOGW(kTag, "%s is missing; %d of %d names read", key.c_str(), i, count);
            break;
        }
        names.push_back(store().getStringForKey(key, ""));
    }
    return names;
}

void DataManager::loadResumeGameInfo() {
    auto& r = resumeGameInfo_;
    r.names.clear();
    r.length = intDataForKey(kKeyResumeLength);
    r.progress = intDataForKey(kKeyResumeProgress);
    r.score = withinStoredRange(kKeyResumeScore, intDataForKey(kKeyResumeScore), 0, kHighestStoredScore);
    if (r.length > 0) {
        r.names = readIndexedNames(kKeyResumeName, r.length);
        // Brings the length into line with the names really read, so that the two agree from here
        // on.
        r.length = int(r.names.size());
    }
}

void DataManager::saveResumeGameInfo() {
    const auto& r = resumeGameInfo_;
    setIntDataForKey(kKeyResumeLength, r.length);
    setIntDataForKey(kKeyResumeProgress, r.progress);
    setIntDataForKey(kKeyResumeScore, r.score);
    // Names left by a longer earlier save stay in the store, but the length written above keeps
    // them from being read: after a save of 5 and then one of 2, loading asks for names 0 and 1
    // only.
    for (int i = 0; i < r.length && size_t(i) < r.names.size(); ++i)
        setStringDataForKey(indexedKey(kKeyResumeName, size_t(i)).c_str(), r.names[size_t(i)]);
}

void DataManager::clearResumeGameInfo() {
    resumeGameInfo_.names.clear();
    resumeGameInfo_.length = 0;
    resumeGameInfo_.progress = 0;
}

// Reads the store again on each call and returns the member itself, so the next call or
// saveSpriteNamesInfo replaces what the caller's reference shows.
std::vector<std::string>& DataManager::loadSpriteNamesInfo() {
    auto& s = spriteNamesInfo_;
    s.length = intDataForKey(kKeySpriteNamesLength);
    s.names.clear();
    if (s.length > 0) {
        s.names = readIndexedNames(kKeySpriteNamesName, s.length);
        s.length = int(s.names.size());
    }
    return s.names;
}

void DataManager::saveSpriteNamesInfo(const _SpriteNamesInfo_& info) {
    // Keeps a copy and writes it now, because the full save does not include this record.
    spriteNamesInfo_ = info;
    setIntDataForKey(kKeySpriteNamesLength, info.length);
    for (int i = 0; i < info.length && size_t(i) < info.names.size(); ++i)
        setStringDataForKey(indexedKey(kKeySpriteNamesName, size_t(i)).c_str(), info.names[size_t(i)]);
}

// ---------------------------------------------------------------- the player's options

void DataManager::loadPlayOptions() {
    playOptions_.relaxedMode = boolDataForKey_False(kKeyRelaxedMode);
    playOptions_.largeText = boolDataForKey_False(kKeyLargeText);
    // Stored only once the player chose; until then the platform's preference holds, and a
    // later change of it is followed.
    playOptions_.reducedMotion = store().hasKey(kKeyReducedMotion) ? boolDataForKey_False(kKeyReducedMotion)
                                                                   : PlatformBridge::current().prefersReducedMotion();
}

void DataManager::setPlayOption(const char* key, bool on) {
    const std::string name = key ? key : "";
    bool* field = name == kKeyRelaxedMode     ? &playOptions_.relaxedMode
                  : name == kKeyLargeText     ? &playOptions_.largeText
                  : name == kKeyReducedMotion ? &playOptions_.reducedMotion
                                              : nullptr;
    if (!field) {
        TW_LOGW(kTag, "\"%s\" is no option; nothing is stored", name.c_str());
        return;
    }
    *field = on;
    setBoolDataForKey(key, on);
    tw::NotificationCenter::instance().postNotification(kPlayOptionsNotification);
}

// ---------------------------------------------------------------- layout tables

void DataManager::read_all_ui_tmx_position() {
    struct Kept {
        const char* file;
        NameVecTable* table;
    };
    const Kept kept[] = {
        {"home1.tmx", &home1Position_},       {"home.tmx", &homePosition_},
        {"maps.tmx", &mapsPosition_},         {"choosemode.tmx", &chooseModePosition_},
        {"in-game.tmx", &inGamePosition_},    {"settings.tmx", &settingsPosition_},
        {"gameover.tmx", &gameOverPosition_}, {"gamecomplete.tmx", &gameCompletePosition_},
    };
    // The loop does not stop at an error, so one start-up reports each layout that failed.
    for (const auto& k : kept) {
        std::string error;
        *k.table = MapHelper::getNameVec(k.file, &error);
        if (!error.empty()) recordFatalError(error);
    }
    // Read later by their screens; a missing one must stop the game now, not mid-play.
    for (const char* file : {"loading.tmx", "pause.tmx"}) {
        std::string error;
        // Called for its error alone; the table it returns is dropped.
        MapHelper::getNameVec(file, &error);
        if (!error.empty()) recordFatalError(error);
    }
}

// ---------------------------------------------------------------- start-up, save, reset

void DataManager::initload() {
    loaded_ = false;
    read_all_ui_tmx_position();
    load_save_gamedata();
    loadPlayOptions();
    loadGameInfo();
    readLevelWordsCheck();
    loadResumeGameInfo();
    loadSpriteNamesInfo();
    dropUnplayableResume();
    getMessages();
    loaded_ = fatalError_.empty();
}

void DataManager::dropUnplayableResume() {
    if (!saveGameData_.isHaveSavedGame) return;
    const char* why = nullptr;
    if (gameInfo_.currentLevel == &gameInfo_.fallbackLevel) why = "its level is not in the catalogue";
    else if (gameInfo_.mode == GAME_MODE_NONE) why = "its mode is unknown";
    // Its clock would start at 00:00 and tick below zero before the game-over dialog opens.
    else if (gameInfo_.time <= 0) why = "it has no time left";
    if (!why) return;
    // Home would offer Resume for ever, or resume a level with an empty tray.
    TW_LOGW(kTag, "the stored game of level \"%s\" cannot be resumed (%s); it is dropped",
            gameInfo_.currentLevel->resid.c_str(), why);
    saveGameData_.isHaveSavedGame = false;
    clearResumeGameInfo();
}

void DataManager::save() {
    if (!loaded_) {
        // Records that were never (fully) loaded would overwrite the stored progress.
        TW_LOGW(kTag, "full save skipped: the saved state was not loaded");
        return;
    }
    // Tells the hook, if one is set, which group has just been written, while the transaction is
    // still open.
    auto stage = [this](const char* name) {
        if (saveStageHook_) saveStageHook_(name);
    };
    // Opened before the first write so that the four groups are stored together; if the commit
    // fails, the previous save remains whole.
    tw::KeyValueStore::Transaction transaction;
    excuteSaveGameData();
    stage("game data");
    saveGameInfo();
    stage("game info");
    for (const auto& [id, level] : levels_) excuteSaveLevelData(level);
    stage("level data");
    saveResumeGameInfo();
    stage("resume info");
    // The store has logged why; the records in memory stay as played, so the next save tries again.
    if (!transaction.commit()) TW_LOGE(kTag, "the full save was not written; the previous save stands");
}

void DataManager::saveLevelOutcome(const _levelInfo_& level) {
    if (!loaded_) {
        TW_LOGW(kTag, "level outcome not saved: the saved state was not loaded");
        return;
    }
    // The fallback record is no level of the catalogue, and the full save never stores it either.
    auto entry = levels_.find(level.resid);
    const bool inCatalogue = entry != levels_.end() && &entry->second == &level;
    // On disk before the dialog shows it: a win the player has seen must survive a power cut.
    tw::KeyValueStore::Transaction transaction(tw::KeyValueStore::Durability::Synced);
    excuteSaveGameData(kKeyHaveSavedGame, saveGameData_.isHaveSavedGame);
    if (inCatalogue) excuteSaveLevelData(level);
    if (inCatalogue && level.nextLevel) excuteSaveLevelData(*level.nextLevel);
    saveResumeGameInfo();
    if (!transaction.commit()) TW_LOGE(kTag, "the outcome of level %s was not written", level.resid.c_str());
}

// Resets levels, saved game and resume record in memory. Only the game data is written at once;
// the other records reach the store with the next save.
void DataManager::deleteAllSavedData() {
    auto& levels = getLevelInfos();
    for (auto& [id, level] : levels) clearLeveData(level);
    // Clearing has locked each level, so the first one in catalogue order is opened again to leave
    // one that can be played.
    if (!levels.empty()) levels.begin()->second.enabled = true;
    saveGameData_.isHaveSavedGame = false;
    // The hints, the tutorial flag and the rating flag are written back with the values they had.
    excuteSaveGameData();
    clearResumeGameInfo();
    clearGameLevelInfo();
}

}  // namespace tarnwick
