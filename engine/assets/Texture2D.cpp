/*
 * Keeps a decoded picture in memory until a render backend has its own copy, then lets the pixels
 * go and decodes the file again on demand. Width and height are stored apart from the image, so
 * they survive releasePixels and serve to check a second decode. The key doubles as the path to
 * read.
 */
#include "engine/assets/Texture2D.h"

#include "engine/assets/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace tw {

namespace {
constexpr const char* kTag = "Texture2D";
}

Texture2D* Texture2D::createWithImage(Image image, const std::string& key) {
    // The buffer must hold four bytes per pixel: a 2x3 image needs exactly 24.
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->width_ = image.width;
    texture->height_ = image.height;
    texture->image_ = std::move(image);
    texture->key_ = key;
    texture->autorelease();
    return texture;
}

Texture2D* Texture2D::createWithFileImage(Image image, const std::string& fullPath) {
    Texture2D* texture = createWithImage(std::move(image), fullPath);
    // Without a path there is nothing to read again, so releasePixels refuses such a texture.
    if (texture) texture->fromFile_ = !fullPath.empty();
    return texture;
}

Texture2D::~Texture2D() {
    if (backendOwner) backendOwner->forgetTexture(this);
}

Size Texture2D::getContentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

bool Texture2D::releasePixels() {
    if (!fromFile_ || image_.rgba.empty()) return false;
    // Assigning a new vector gives the memory back, where clear() would keep the capacity.
    image_.rgba = std::vector<uint8_t>();
    return true;
}

const Image& Texture2D::getImage() const {
    if (!image_.rgba.empty() || !fromFile_) return image_;
    auto bytes = FileUtils::readWholeFile(key_);
    auto decoded = bytes ? decodeImage(*bytes, key_) : Result<Image>::failure(key_ + ": cannot be read");
    if (!decoded || decoded->width != width_ || decoded->height != height_) {
        TW_LOGE(kTag, "cannot decode \"%s\" again for a new upload: %s", key_.c_str(),
                decoded ? "its size has changed" : decoded.error().c_str());
        // Tried once: a file that is gone stays gone for this texture, and is not read every frame.
        image_ = Image{};
        fromFile_ = false;
        return image_;
    }
    image_ = std::move(decoded.value());
    return image_;
}

}  // namespace tw
