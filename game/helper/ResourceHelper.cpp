#include "game/helper/ResourceHelper.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "game/helper/LanguageHelper.h"

namespace tarnwick {

namespace {
const char* const kImageRoot = "ui-1024X768";
ResourceHelper* gInstance = nullptr;
}  // namespace

ResourceHelper* ResourceHelper::getInstance() {
    if (!gInstance) gInstance = new ResourceHelper();
    return gInstance;
}

// Pointers obtained from getInstance earlier dangle after this, and the fresh instance has an
// empty image root until it is set again.
void ResourceHelper::releaseResourceHelper() {
    delete gInstance;
    gInstance = nullptr;
}

std::vector<std::string> ResourceHelper::searchPathsFor(const std::string& languageFolder) {
    const std::string root(kImageRoot);
    std::vector<std::string> paths;
    if (!languageFolder.empty()) {
        // The language's own pictures and files first, then the ones every language shares.
        const std::string own = languageFolder + "/" + root;
        paths = {own, own + "/tutorial"};
    }
    for (const std::string& path : {root, root + "/tutorial", root + "/maps", root + "/tmx"}) paths.push_back(path);
    return paths;
}

void ResourceHelper::setupResourceDir() {
    setImageRootDir(kImageRoot);
    const LanguageHelper* language = LanguageHelper::getInstance();
    const std::string folder =
        language->isFallback() ? "" : std::string(LanguageHelper::kLanguageRoot) + "/" + language->getLanguage();
    tw::FileUtils::instance().setSearchPaths(searchPathsFor(folder));
}

void ResourceHelper::setImageRootDir(const std::string& directory) { imageRootDir_ = directory + "/"; }

bool ResourceHelper::addInterfaceSheet(const std::string& plistName) {
    auto& frames = tw::SpriteFrameCache::instance();
    const bool loaded = frames.addSpriteFramesWithFile(plistName);
    return frames.addSpriteFramesWithFile(LanguageHelper::kCaptionSheet) && loaded;
}

}  // namespace tarnwick
