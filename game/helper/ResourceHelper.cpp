/*
 * Keeps the image root and registers the asset search folders, through a singleton created on
 * first use.
 */
#include "game/helper/ResourceHelper.h"

#include "engine/assets/FileUtils.h"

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

void ResourceHelper::setupResourceDir() {
    setImageRootDir(kImageRoot);
    const std::string root(kImageRoot);
    tw::FileUtils::instance().setSearchPaths({root, root + "/tutorial", root + "/maps", root + "/tmx"});
}

void ResourceHelper::setImageRootDir(const std::string& directory) { imageRootDir_ = directory + "/"; }

}  // namespace tarnwick
