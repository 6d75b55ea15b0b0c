#pragma once

#include <string>

#include "engine/assets/Image.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace tw {

class Renderer;

// Pixels that nodes draw from. A render backend makes its own copy on first use
// (backendHandle) and is told through Renderer::forgetTexture when the texture dies. A texture
// loaded from a file may then give up its CPU copy (releasePixels): getImage decodes the file
// again when a backend needs the pixels once more (another renderer, a screenshot's).
class Texture2D : public Ref {
public:
    static Texture2D* createWithImage(Image image, const std::string& key);
    // As createWithImage, for pixels decoded from the file at `fullPath` (also the key), which
    // can be read again after releasePixels.
    static Texture2D* createWithFileImage(Image image, const std::string& fullPath);
    ~Texture2D() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Size in points (1 pixel = 1 point).
    Size getContentSize() const;
    // The pixels; decoded from the file again when they were released (an empty image, with
    // the failure logged, when that file can no longer be decoded).
    const Image& getImage() const;
    // The cache key (full path for files).
    const std::string& getKey() const { return key_; }

    // Drops the CPU copy of the pixels when the texture can read them again from its file;
    // returns whether it did. A backend calls this once it holds its own copy.
    bool releasePixels();
    bool hasPixelsInMemory() const { return !image_.rgba.empty(); }

    void* backendHandle = nullptr;
    Renderer* backendOwner = nullptr;

private:
    Texture2D() = default;
    mutable Image image_;
    int width_ = 0;
    int height_ = 0;
    mutable bool fromFile_ = false;
    std::string key_;
};

}  // namespace tw
