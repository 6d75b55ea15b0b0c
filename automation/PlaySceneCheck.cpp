#include "automation/PlaySceneCheck.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/play/GameMapLayer.h"
#include "game/play/GameScene.h"
#include "game/play/GameUILayer.h"
#include "game/play/MapTileSprite.h"

namespace tarnwick {

namespace {

// A texture's file as the pack names it (the cache keys textures by their full path).
std::string fileOf(const tw::Texture2D* texture) {
    if (!texture) return "no texture";
    const std::string& key = texture->getKey();
    std::string root = tw::FileUtils::instance().getAssetRoot();
    if (!root.empty() && root.back() != '/') root += '/';
    return !root.empty() && key.compare(0, root.size(), root) == 0 ? key.substr(root.size()) : key;
}

// The objects of `sprites` not drawn from `expected`, at most kMostNamed of them named.
void checkDrawnFrom(const std::vector<MapTileSprite*>& sprites, const tw::Texture2D* expected,
                    const std::string& expectedFile, const std::string& what, std::vector<std::string>& faults) {
    for (const MapTileSprite* sprite : sprites) {
        if (sprite->getTexture() == expected) continue;
        if (faults.size() >= PlaySceneCheck::kMostNamed) return;
        faults.push_back(what + " \"" + sprite->getName() + "\" draws from \"" + fileOf(sprite->getTexture()) +
                         "\", not from the level's sheet \"" + (expected ? fileOf(expected) : expectedFile) + "\"");
    }
}

}  // namespace

std::vector<std::string> PlaySceneCheck::check(tw::Node* runningScene) {
    if (!runningScene || runningScene->getChildren().empty()) return {};
    auto* play = dynamic_cast<GameScene*>(runningScene->getChildren().front());
    if (!play) return {};
    const _gameInfo_& game = *DataManager::getInstance()->shareGameInfo();
    const _levelInfo_& level = *game.currentLevel;
    const std::string opened = "level " + level.resid + " opened without its play scene: ";
    if (!play->getLoadError().empty()) return {opened + play->getLoadError()};
    GameMapLayer* picture = play->getGameMapLayer();
    GameUILayer* tray = play->getGameUILayer();
    if (!picture || !tray) return {opened + "no scene picture or no tray"};
    if (!picture->getBackground() || !picture->getObjectBatch()) return {opened + "the scene picture is not built"};

    std::vector<std::string> faults;
    tw::TextureCache& textures = tw::TextureCache::instance();
    // A sheet whose texture goes by another name is drawn from the batch's texture.
    const std::string wordFile = LevelFiles::texture(level, "word");
    tw::Texture2D* word = textures.getTextureForKey(wordFile);
    if (!word) word = picture->getObjectBatch()->getTexture();
    const std::string where = "level " + level.resid + ": ";
    checkDrawnFrom(picture->getTargets(), word, wordFile, where + "object", faults);
    checkDrawnFrom(picture->getDecoys(), word, wordFile, where + "object", faults);
    if (game.mode == GAME_MODE_PICTURE || game.mode == GAME_MODE_SILHOUETTE) {
        const std::string trayFile =
            LevelFiles::texture(level, game.mode == GAME_MODE_PICTURE ? "picture" : "silhouette");
        if (tw::Texture2D* trayTexture = textures.getTextureForKey(trayFile))
            checkDrawnFrom(tray->getPictureEntries(), trayTexture, trayFile, where + "tray picture", faults);
    }
    return faults;
}

}  // namespace tarnwick
