#pragma once

#include <string>

#include "engine/assets/Image.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Renderer;

// Pixels that nodes draw from. The CPU copy is kept; a render backend makes its own copy on
// first use (backendHandle) and is told through Renderer::forgetTexture when the texture dies.
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image, const std::string& key);
    ~Texture2D() override;

    int getPixelsWide() const { return image_.width; }
    int getPixelsHigh() const { return image_.height; }
    // Size in points (1 pixel = 1 point).
    Size getContentSize() const;
    const Image& getImage() const { return image_; }
    // The cache key (full path for files).
    const std::string& getKey() const { return key_; }

    void* backendHandle = nullptr;
    Renderer* backendOwner = nullptr;

private:
    Texture2D() = default;
    Image image_;
    std::string key_;
};

}  // namespace tw
