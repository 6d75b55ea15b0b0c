#include "engine/assets/Texture2D.h"

#include "engine/render/Renderer.h"

namespace tw {

Texture2D* Texture2D::createWithImage(Image image, const std::string& key) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return nullptr;
    }
    auto* texture = new Texture2D();
    texture->image_ = std::move(image);
    texture->key_ = key;
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    if (backendOwner) backendOwner->forgetTexture(this);
}

Size Texture2D::getContentSize() const {
    return {static_cast<float>(image_.width), static_cast<float>(image_.height)};
}

}  // namespace tw
