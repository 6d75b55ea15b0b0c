#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

namespace tw {

class Texture2D;

// Textures by key (the file's full path). The cache holds one reference to each texture.
class TextureCache {
public:
    static TextureCache& instance();

    // Loads the file (looked up through FileUtils) or returns the cached texture; nullptr with a
    // logged message naming the file when it is missing or cannot be decoded.
    Texture2D* addImage(const std::string& name);
    // Finds by the name as given to addImage or by full path; nullptr when absent.
    Texture2D* getTextureForKey(const std::string& name) const;
    void removeTextureForKey(const std::string& name);
    void removeTexture(Texture2D* texture);
    void removeAllTextures();
    // Drops the textures nothing but the cache holds (no sprite, frame or batch uses them);
    // a later addImage decodes the file again.
    void removeUnusedTextures();
    size_t getTextureCount() const { return textures_.size(); }

private:
    std::map<std::string, RefPtr<Texture2D>> textures_;
};

}  // namespace tw
