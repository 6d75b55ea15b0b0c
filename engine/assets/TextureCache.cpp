/*
 * Turns a file name into a shared texture, decoding the file on the first request and handing out
 * the same object afterwards. Entries are stored under the resolved full path, so different names
 * that lead to one file share an entry. Lookup and removal by name therefore try the string as a
 * key first and resolve it second.
 */
#include "engine/assets/TextureCache.h"

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"

namespace tw {

namespace {
constexpr const char* kTag = "TextureCache";
}

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

Texture2D* TextureCache::addImage(const std::string& name) {
    FileUtils& files = FileUtils::instance();
    std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        TW_LOGE(kTag, "texture file \"%s\" not found", name.c_str());
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second.get();

    auto bytes = FileUtils::readWholeFile(fullPath);
    if (!bytes) {
        TW_LOGE(kTag, "texture file \"%s\" cannot be read", name.c_str());
        return nullptr;
    }
    auto image = decodeImage(*bytes, name);
    if (!image) {
        TW_LOGE(kTag, "%s", image.error().c_str());
        return nullptr;
    }
    Texture2D* texture = Texture2D::createWithFileImage(std::move(image.value()), fullPath);
    if (!texture) {
        TW_LOGE(kTag, "texture file \"%s\" has no pixels", name.c_str());
        return nullptr;
    }
    // Stored after the checks have passed, so a failed load leaves no entry and the next call
    // tries again.
    textures_[fullPath] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(name);
    if (found != textures_.end()) return found->second.get();
    // A full path has already had its chance as a key above; names that fail this test are not
    // resolved.
    if (name.empty() || !FileUtils::isSafeRelativeName(name)) return nullptr;
    std::string fullPath = FileUtils::instance().fullPathForFilename(name);
    if (fullPath.empty()) return nullptr;
    found = textures_.find(fullPath);
    return found != textures_.end() ? found->second.get() : nullptr;
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (textures_.erase(name) > 0) return;
    if (name.empty() || !FileUtils::isSafeRelativeName(name)) return;
    std::string fullPath = FileUtils::instance().fullPathForFilename(name);
    if (!fullPath.empty()) textures_.erase(fullPath);
}

void TextureCache::removeTexture(Texture2D* texture) {
    if (!texture) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

// Textures still referenced elsewhere live on, and a later addImage for the same file creates a
// second object.
void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A count of 1 is the cache's own reference. erase returns the next entry, so the loop
        // advances without touching the removed one.
        if (it->second->getReferenceCount() == 1) it = textures_.erase(it);
        else ++it;
    }
}

}  // namespace tw
