#include "tests/support/host/HostFixture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <stdexcept>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/TestFrames.h"

namespace tw::testing {

HostFixture::HostFixture(int width, int height) : temp_("tarnwick-desktop"), dir_(temp_.path()) {
    std::filesystem::create_directories(dir_ + "/assets");
    tarnwick::SdlHost::Config config;
    config.assetDir = dir_ + "/assets";
    config.saveDir = dir_ + "/save";
    config.width = width;
    config.height = height;
    config.headless = true;
    config.seed = 1;
    host_ = std::make_unique<tarnwick::SdlHost>(config);
    if (!host_->open()) throw std::runtime_error("host did not open: " + host_->getError());
    // The design space of these tests is the frame itself unless a test changes it.
    tw::Engine::instance()->getView()->setDesignResolutionSize(float(width), float(height),
                                                               tw::ResolutionPolicy::NoBorder);
}

HostFixture::~HostFixture() { host_.reset(); }

void HostFixture::run(tw::Scene* scene) {
    tw::Engine::instance()->runWithScene(scene);
    host_->step();
}

tw::Sprite* HostFixture::colourSprite(const std::string& frameName, int width, int height, uint8_t r, uint8_t g,
                                      uint8_t b) {
    if (!tw::SpriteFrameCache::instance().getSpriteFrameByName(frameName))
        addTestFrame(frameName, width, height, r, g, b);
    return tw::Sprite::createWithSpriteFrameName(frameName);
}

}  // namespace tw::testing
