#pragma once

// Sprite frames made in memory, so widget and dialog tests need no asset pack.

#include <string>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"

namespace tw::testing {

// Adds a frame of a plain w x h texture of one colour to the sprite-frame cache.
inline void addTestFrame(const std::string& name, int width, int height, uint8_t r = 200, uint8_t g = 120,
                         uint8_t b = 60) {
    tw::Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        image.rgba[i] = r;
        image.rgba[i + 1] = g;
        image.rgba[i + 2] = b;
        image.rgba[i + 3] = 255;
    }
    tw::Texture2D* texture = tw::Texture2D::createWithImage(std::move(image), "memory:" + name);
    tw::SpriteFrameCache::instance().addSpriteFrame(tw::SpriteFrame::createWithTexture(texture), name);
}

}  // namespace tw::testing
