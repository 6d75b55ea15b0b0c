#include "game/play/GameScene.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/events/NotificationCenter.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/TmxMap.h"
#include "engine/nodes/FocusNavigation.h"
#include "engine/nodes/Sprite.h"
#include "game/app/FocusNavigator.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/dialogs/GameCompleteDialog.h"
#include "game/dialogs/GameOverDialog.h"
#include "game/dialogs/GamePauseLayer.h"
#include "game/helper/AudioHelper.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameUILayer.h"
#include "game/play/ScoreSystemNode.h"
#include "game/play/SearchCursor.h"
#include "game/widgets/KMenu.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/scenes/HomeScene.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {

constexpr const char* kLogTag = "GameScene";
constexpr const char* kLeaveKey = "game_scene_leave_broken_level";

DataManager* data() { return DataManager::getInstance(); }

std::string sizeText(const tw::Size& size) {
    return std::to_string(int(std::lround(size.width))) + "x" + std::to_string(int(std::lround(size.height)));
}

}  // namespace

tw::Scene* GameScene::scene() { return tw::Scene::createWithLayer(create()); }

GameScene* GameScene::create() { return tw::autoreleaseAfterInit(new GameScene(), &GameScene::init); }

// The observer added in init captures this scene, so it must be gone before the scene is, or a
// later pause would call into freed memory.
GameScene::~GameScene() { tw::NotificationCenter::instance().removeAllObservers(this); }

bool GameScene::init() {
    if (!tw::Layer::init()) return false;
    // The sheet comes first because the tray is built from its frames. Without a tray or a picture
    // no scene is made at all.
    if (!loadResource() || !loadUI()) return false;
    // A level that cannot be played still makes a scene: it leaves for the chooser at once.
    loadGameData();
    tw::NotificationCenter::instance().addObserver(this, kPauseNotification,
                                                   [this](tw::Ref* sender) { pauseGame(sender); });
    return true;
}

bool GameScene::loadResource() {
    // Frames already in the cache (a sheet loaded before) serve as well as a fresh load.
    ResourceHelper::addInterfaceSheet(kInGameSheet);
    return true;
}

bool GameScene::loadUI() {
    GameUILayer* tray = GameUILayer::create();
    if (!tray) {
        TW_LOGE(kLogTag, "the tray cannot be built: a frame of \"%s\" is missing", kInGameSheet);
        return false;
    }
    addChild(tray, kUILayerZ, kUILayerTag);
    GameMapLayer* picture = GameMapLayer::create();
    if (!picture) return false;
    addChild(picture, kMapLayerZ, kMapLayerTag);
    return true;
}

std::string GameScene::levelSheetName(const std::string& kind) {
    const _levelInfo_& level = *data()->shareGameInfo()->currentLevel;
    return LevelFiles::sheet(level, kind);
}

std::string GameScene::findLevelFault() const {
    const _gameInfo_& game = *data()->shareGameInfo();
    const _levelInfo_& level = *game.currentLevel;
    const std::string prefix = "level \"" + level.resid + "\": ";
    if (const std::string& fault = data()->getLevelFault(level.resid); !fault.empty()) return prefix + fault;
    const std::string mapFile = LevelFiles::map(level);
    tw::TmxMap* map = tw::TmxMap::create(mapFile);
    if (!map) return prefix + "the map \"" + mapFile + "\" is missing or malformed";

    tw::TmxObjectGroup* background = map->getObjectGroup(GameMapLayer::kBackgroundGroup);
    if (!background || background->getObjects().empty())
        return prefix + "the map \"" + mapFile + "\" has no object in the group \"" + GameMapLayer::kBackgroundGroup +
               "\"";
    const tw::ValueMap& backgroundObject = background->getObjects().front().asValueMap();
    const std::string name = tw::valueForKey(backgroundObject, "Name").asString();
    if (name.empty())
        return prefix + "the map \"" + mapFile + "\" gives its background (the first object of \"" +
               GameMapLayer::kBackgroundGroup + "\") no \"Name\"";
    const std::string backgroundFile = LevelFiles::background(level, name);
    tw::FileUtils& files = tw::FileUtils::instance();
    if (!files.isFileExist(backgroundFile)) {
        // The catalogue names the same picture: when that one is there, the map is what broke.
        const std::string listed = LevelFiles::inFolder(level, level.background);
        if (!level.background.empty() && listed != backgroundFile && files.isFileExist(listed))
            return prefix + "the map \"" + mapFile + "\" names the background \"" + backgroundFile +
                   "\", which is missing (\"" + DataManager::kCatalogueFile + "\" names \"" + listed + "\")";
        return prefix + "the background \"" + backgroundFile + "\" is missing";
    }
    // Another picture put in the background's place no longer fits the objects drawn on it.
    tw::Texture2D* picture = tw::TextureCache::instance().addImage(backgroundFile);
    if (!picture) return prefix + "the background \"" + backgroundFile + "\" cannot be read";
    const tw::Size declared(tw::valueForKey(backgroundObject, "width").asFloat(),
                            tw::valueForKey(backgroundObject, "height").asFloat());
    const tw::Size actual = picture->getContentSize();
    if (!declared.isZero() &&
        (std::fabs(actual.width - declared.width) >= 1.f || std::fabs(actual.height - declared.height) >= 1.f))
        return prefix + "the background \"" + backgroundFile + "\" is " + sizeText(actual) + ", the map \"" + mapFile +
               "\" declares " + sizeText(declared);

    tw::TmxObjectGroup* objects = map->getObjectGroup(GameMapLayer::kObjectsGroup);
    if (!objects)
        return prefix + "the map \"" + mapFile + "\" has no object group \"" + GameMapLayer::kObjectsGroup + "\"";
    // With nothing to find the level could never end.
    if (objects->getObjects().empty())
        return prefix + "the map \"" + mapFile + "\" has no object in the group \"" + GameMapLayer::kObjectsGroup +
               "\"";

    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    struct Needed {
        const char* suffix;
        const char* sheetKind;
    };
    std::vector<Needed> needed = {{"_w.png", "word"}};
    if (game.mode == GAME_MODE_PICTURE) needed.push_back({"_p.png", "picture"});
    if (game.mode == GAME_MODE_SILHOUETTE) needed.push_back({"_s.png", "silhouette"});
    std::optional<TextTable> words;  // read only when a picture is missing
    for (const tw::Value& value : objects->getObjects()) {
        const tw::ValueMap& object = value.asValueMap();
        const std::string id = tw::valueForKey(object, "ID").asString();
        if (id.empty())
            return prefix + "the map \"" + mapFile + "\" has an object (id " +
                   std::to_string(tw::valueForKey(object, "id").asInt()) + ") with no \"ID\"";
        for (const Needed& n : needed) {
            const std::string sheet = levelSheetName(n.sheetKind);
            if (cache.getSheetFrame(sheet, id + n.suffix)) continue;
            if (!cache.isSpriteFramesWithFileLoaded(sheet))
                return prefix + "the sheet \"" + sheet + "\" is missing or malformed";
            // An object the level's names do not know either is the map's fault, not the sheet's.
            if (!words) words = data()->getLevelWords(level.folderid);
            const std::string wordsFile = LevelFiles::inFolder(level, DataManager::kLevelWordsFile);
            if (!words->empty() && !words->count(id))
                return prefix + "the map \"" + mapFile + "\" names an object \"" + id + "\" that neither \"" + sheet +
                       "\" nor \"" + wordsFile + "\" holds";
            return prefix + "the picture \"" + id + n.suffix + "\" is missing from \"" + sheet + "\"";
        }
    }
    return "";
}

void GameScene::leaveBrokenLevel(const std::string& message) {
    loadError_ = message;
    TW_LOGE(kLogTag, "%s; back to the level chooser", message.c_str());
    // Leaving from inside the creation of this scene would replace a scene not yet running.
    scheduleOnce(
        [](float) {
            tw::Scene* next = ChooseMapScene::scene();
            if (!next) next = HomeScene::scene();
            if (!next) {
                TW_LOGE(kLogTag, "neither the level chooser nor the home screen can be built");
                return;
            }
            tw::Engine::instance()->replaceScene(next);
            // The player is told as well, not only the log: back on the chooser, without a word,
            // the tap would seem lost.
            if (auto* chooser = dynamic_cast<ChooseMapScene*>(next->getChildren().front())) {
                TextTable& messages = data()->getMessages();
                chooser->showSimpleDialog(messages["level_damaged"], messages["button_ok"]);
            }
        },
        0.f, kLeaveKey);
}

bool GameScene::loadGameData() {
    loadError_.clear();
    _gameInfo_& game = *data()->shareGameInfo();
    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    // Results are ignored because findLevelFault looks for the frames in the cache right after,
    // and names what is missing.
    cache.addSpriteFramesWithFile(levelSheetName("word"));
    if (game.mode == GAME_MODE_PICTURE) cache.addSpriteFramesWithFile(levelSheetName("picture"));
    if (game.mode == GAME_MODE_SILHOUETTE) cache.addSpriteFramesWithFile(levelSheetName("silhouette"));

    // Checked before anything is chosen or saved, so a broken level leaves the saved game as it was.
    const std::string fault = findLevelFault();
    if (!fault.empty()) {
        leaveBrokenLevel(fault);
        return false;
    }
    // Used without a null test, so loadUI must have added both children before any call, from init
    // as well as from nextGame.
    GameUILayer* tray = getGameUILayer();
    GameMapLayer* picture = getGameMapLayer();
    // The tray goes first, since it stores the lists of remaining objects and decoys that the
    // picture then draws from.
    if (!tray->loadGameData()) {
        leaveBrokenLevel(tray->getLoadError());
        return false;
    }
    if (!picture->loadGameData()) {
        leaveBrokenLevel(picture->getLoadError());
        return false;
    }

    if (data()->shareSaveGameData()->isAlradyShowTutorial) {
        tray->startGame();
        return true;
    }
    // The picture's load has left its touches off already; with the tray's menu off too, nothing
    // can be played under the guide.
    picture->setToucEnable(false);
    tray->enableGameUIMenu(false);
    if (GuidLayer* guide = GuidLayer::create()) addChild(guide, kGuideLayerZ, kGuideLayerTag);
    else tray->startGame();  // without its pictures the tutorial is skipped, not the level
    return true;
}

GameMapLayer* GameScene::getGameMapLayer() const { return dynamic_cast<GameMapLayer*>(getChildByTag(kMapLayerTag)); }

GameUILayer* GameScene::getGameUILayer() const { return dynamic_cast<GameUILayer*>(getChildByTag(kUILayerTag)); }

GamePauseLayer* GameScene::getGamePauseLayer() const {
    return dynamic_cast<GamePauseLayer*>(getChildByTag(kPauseLayerTag));
}

bool GameScene::canRebuild() const {
    GameUILayer* tray = getGameUILayer();
    return loadError_.empty() && !getChildByTag(kGuideLayerTag) && tray && !tray->isEveryTargetFound() &&
           getGameMapLayer();
}

HostedScreen::Rebuild GameScene::captureForRebuild() {
    GameMapLayer* picture = getGameMapLayer();
    const GameMapLayer::PictureView view = picture ? picture->getPictureView() : GameMapLayer::PictureView{};
    // The pause stops the clock and records the game in progress, which the rebuilt scene
    // resumes from as a resume from the home screen does.
    pauseGame();
    return [view]() -> tw::Scene* {
        GameScene* rebuilt = create();
        tw::Scene* next = tw::Scene::createWithLayer(rebuilt);
        if (!next) return nullptr;
        if (GameMapLayer* picture = rebuilt->getGameMapLayer()) picture->setPictureView(view);
        // Paused once it runs: a pause before its entry would not hold its clock.
        rebuilt->scheduleOnce([rebuilt](float) { rebuilt->pauseGame(); }, 0.f, "relayout_pause");
        return next;
    };
}

void GameScene::reopenSettings() {
    scheduleOnce(
        [this](float) {
            pauseGame();
            if (GamePauseLayer* pause = getGamePauseLayer()) pause->openSettings(true);
        },
        0.f, "reopen_settings");
}

const _levelInfo_* GameScene::levelItsButtonsOpen(const _levelInfo_* current) const {
    GameUILayer* tray = getGameUILayer();
    return current && tray && tray->isEveryTargetFound() ? current->nextLevel : nullptr;
}

bool GameScene::takesPictureGestures() const {
    GameMapLayer* picture = getGameMapLayer();
    return picture && picture->isToucEnable();
}

tw::Node* GameScene::pauseKeyButton() const {
    if (GamePauseLayer* pause = getGamePauseLayer()) {
        // The key that paused resumes, unless a dialog (the settings, the restart alert) is open on
        // the pause menu.
        if (getChildByTag(Dialog::kDialogTag) || !pause->getMenu()) return nullptr;
        for (tw::Node* child : pause->getChildren())
            if (dynamic_cast<Dialog*>(child)) return nullptr;
        return pause->getMenu()->getChildByTag(GamePauseLayer::kResumeTag);
    }
    GameUILayer* tray = getGameUILayer();
    return tray ? tray->pauseButtonToPress() : nullptr;
}

tw::Node* GameScene::hintKeyButton() const {
    GameUILayer* tray = getGameUILayer();
    return tray ? tray->hintButtonToPress() : nullptr;
}

SearchCursor* GameScene::searchCursor() {
    GameMapLayer* picture = getGameMapLayer();
    GameUILayer* tray = getGameUILayer();
    if (!takesPictureGestures() || !picture || !tray) return nullptr;
    // The screen above the tray's bar.
    tw::Engine* engine = tw::Engine::instance();
    const tw::Vec2 origin = engine->getVisibleOrigin();
    const tw::Size visible = engine->getVisibleSize();
    float bottom = origin.y;
    if (tw::Sprite* bar = tray->getBar()) bottom = std::max(bottom, tw::FocusNavigation::worldRectOf(bar).getMaxY());
    const tw::Rect area(origin.x, bottom, visible.width, std::max(0.f, origin.y + visible.height - bottom));
    auto* cursor = dynamic_cast<SearchCursor*>(picture->getChildByTag(SearchCursor::kTag));
    if (!cursor) {
        FocusNavigator::loadControlsSheet();
        cursor = SearchCursor::create(area);
        if (!cursor) return nullptr;
        picture->addChild(cursor, SearchCursor::kZOrder, SearchCursor::kTag);
    } else {
        cursor->setArea(area);
    }
    return cursor;
}

void GameScene::pauseGame(tw::Ref*) {
    if (getChildByTag(kGuideLayerTag)) return;
    if (GameMapLayer* picture = getGameMapLayer()) picture->setToucEnable(false);
    if (GameUILayer* tray = getGameUILayer()) tray->enbaleGameUI(false);
    if (getChildByTag(kPauseLayerTag) || getChildByTag(Dialog::kDialogTag)) return;
    if (GameUILayer* tray = getGameUILayer(); tray && tray->isEveryTargetFound()) {
        // Paused in the last find's fade (or sent to the background there): the level is won,
        // so it ends now rather than at the fade's end. A pause layer here would offer a home
        // choice that saves a game with nothing left to find, and a process killed in the
        // background would lose the win.
        loadGameCompleteDialog();
        if (getChildByTag(Dialog::kDialogTag)) return;
    }
    tw::NotificationCenter::instance().postNotification(GameUILayer::kSaveResumeNotification);
    if (GamePauseLayer* pause = GamePauseLayer::create()) addChild(pause, kPauseLayerZ, kPauseLayerTag);
}

void GameScene::resumeGame() {
    // Only gives input back, the reverse of what pauseGame turned off; the pause layer is not
    // removed here.
    if (GameMapLayer* picture = getGameMapLayer()) picture->setToucEnable(true);
    if (GameUILayer* tray = getGameUILayer()) tray->enbaleGameUI(true);
}

void GameScene::resetGame() {
    GameUILayer* tray = getGameUILayer();
    GameMapLayer* picture = getGameMapLayer();
    if (!tray || !picture) return;
    // The order matters: the tray stores fresh lists, the picture rebuilds its objects from them,
    // and only then does play start.
    tray->resetGame();
    picture->resetGame();
    tray->startGame();
}

void GameScene::nextGame() {
    // The tray's old data is cleared before loadGameData fills it again. The level is not chosen
    // here: whatever currentLevel points to at this moment is loaded.
    if (GameUILayer* tray = getGameUILayer()) tray->clearOrginData();
    loadGameData();
}

void GameScene::loadGameCompleteDialog() {
    if (dynamic_cast<GameCompleteDialog*>(getChildByTag(Dialog::kDialogTag))) return;
    GameUILayer* tray = getGameUILayer();
    ScoreSystemNode* score = tray ? tray->getScoreSystem() : nullptr;
    if (!score) return;
    score->interruptByError();
    _gameInfo_& game = *data()->shareGameInfo();
    // A relaxed level has no clock, so no time bonus either; its best is kept apart.
    if (!game.relaxed) score->timeSatisticsScore(tray->getTime());
    _levelInfo_& level = *game.currentLevel;
    int& best = game.relaxed ? level.relaxedHighestScore : level.highestScore;
    best = std::max(best, score->getGameScore());
    if (GameCompleteDialog* dialog = GameCompleteDialog::create()) {
        // A pause that came during the last find's fade belongs to a level that is now over;
        // left under the dialog it would cover the next level while that level's clock runs.
        if (tw::Node* pause = getChildByTag(kPauseLayerTag)) pause->removeFromParentAndCleanup(true);
        dialog->showData(tray->getTime(), score->getGameScore(), best);
        addChild(dialog, kDialogZ, Dialog::kDialogTag);
    }
}

void GameScene::loadGameOverDialog() {
    if (dynamic_cast<GameOverDialog*>(getChildByTag(Dialog::kDialogTag))) return;
    GameUILayer* tray = getGameUILayer();
    ScoreSystemNode* score = tray ? tray->getScoreSystem() : nullptr;
    if (!score) return;
    score->interruptByError();
    score->timeSatisticsScore(tray->getTime());
    if (GameOverDialog* dialog = GameOverDialog::create()) {
        dialog->setGameData(score->getGameScore());
        addChild(dialog, kDialogZ, Dialog::kDialogTag);
    }
}

void GameScene::releasePlist() {
    if (GameMapLayer* picture = getGameMapLayer()) picture->removeCacheTexture();
    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    // Drops all three kinds whatever the mode. The names come from the current level, so this has
    // to run before another level is chosen, or the old level's sheets would stay in the cache.
    for (const char* kind : {"word", "picture", "silhouette"}) cache.removeSpriteFramesFromFile(levelSheetName(kind));
}

void GameScene::onEnter() {
    tw::Layer::onEnter();
    // Started here rather than in init, so the music begins when the scene comes on stage and not
    // while it is being built.
    AudioHelper::getInstance()->playBackGroundMusic(kMusic, true);
}

}  // namespace tarnwick
