#include "tests/support/desktop/HostFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

namespace tw::testing {

HostFixture::HostFixture(int width, int height) : temp_("tarnwick-desktop"), dir_(temp_.path()) {
    std::filesystem::create_directories(dir_ + "/assets");
    tarnwick::DesktopHost::Config config;
    config.assetDir = dir_ + "/assets";
    config.saveDir = dir_ + "/save";
    config.width = width;
    config.height = height;
    config.headless = true;
    config.seed = 1;
    host_ = std::make_unique<tarnwick::DesktopHost>(config);
    // Throwing here still destroys temp_, which is already built, so the folder does not stay
    // behind.
    if (!host_->open()) throw std::runtime_error("host did not open: " + host_->getError());
    // The design space of these tests is the frame itself unless a test changes it.
    tw::Engine::instance()->getView()->setDesignResolutionSize(float(width), float(height),
                                                               tw::ResolutionPolicy::NoBorder);
}

// The host goes first, while its folders still exist.
HostFixture::~HostFixture() { host_.reset(); }

void HostFixture::run(tw::Scene* scene) {
    tw::Engine::instance()->runWithScene(scene);
    host_->step();
}

tw::Sprite* HostFixture::colourSprite(const std::string& frameName, int width, int height, uint8_t r, uint8_t g,
                                      uint8_t b) {
    auto& cache = tw::SpriteFrameCache::instance();
    if (!cache.getSpriteFrameByName(frameName)) {
        tw::Image image;
        image.width = width;
        image.height = height;
        image.rgba.resize(size_t(width) * height * 4);
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            image.rgba[i] = r;
            image.rgba[i + 1] = g;
            image.rgba[i + 2] = b;
            image.rgba[i + 3] = 255;
        }
        tw::Texture2D* texture = tw::Texture2D::createWithImage(std::move(image), "memory:" + frameName);
        cache.addSpriteFrame(tw::SpriteFrame::createWithTexture(texture), frameName);
    }
    return tw::Sprite::createWithSpriteFrameName(frameName);
}

}  // namespace tw::testing
