// Build-time tool: draws the application icon from the asset pack's logo frame
// (usage: tarnwick_icon ASSET_DIR OUT.png). Without a pack it draws a plain lettered tile, so
// that a build without generated assets still installs an icon.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/assets/FileUtils.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/core/Engine.h"
#include "engine/core/View.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/sdl/SdlRenderer.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tarnwick_icon ASSET_DIR OUT.png\n");
        return 2;
    }
    constexpr int kSide = 256;
    tw::FileUtils::instance().setAssetRoot(argv[1]);
    tw::FileUtils::instance().setSearchPaths({"ui-1024X768"});

    tw::Engine* engine = tw::Engine::getInstance();
    engine->getView()->setFrameSize(tw::Size(kSide, kSide));
    engine->getView()->setDesignResolutionSize(kSide, kSide, tw::ResolutionPolicy::NoBorder);
    auto renderer = tw::SdlRenderer::createOffscreen(kSide, kSide);
    if (!renderer) return 1;
    engine->setRenderer(renderer.get());

    tw::Scene* scene = tw::Scene::create();
    scene->addChild(tw::ColorLayer::create(tw::Color4B{38, 70, 96, 255}));
    tw::Sprite* logo = nullptr;
    if (tw::SpriteFrameCache::instance().addSpriteFramesWithFile("load-home.plist")) {
        logo = tw::Sprite::createWithSpriteFrameName("ui01_logo.png");
    }
    if (logo) {
        const tw::Size size = logo->getContentSize();
        const float scale = std::min((kSide - 16.f) / size.width, (kSide - 16.f) / size.height);
        logo->setScale(scale);
        logo->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
        logo->setPosition(kSide / 2.f, kSide / 2.f);
        scene->addChild(logo);
    } else if (tw::Label* letter = tw::Label::createWithSystemFont("T", "Arial", 190.f)) {
        std::fprintf(stderr, "tarnwick_icon: no logo frame in %s; drawing a plain icon\n", argv[1]);
        letter->setTextColor(tw::Color4B{250, 214, 120, 255});
        letter->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
        letter->setPosition(kSide / 2.f, kSide / 2.f);
        scene->addChild(letter);
    }
    engine->runWithScene(scene);
    engine->step(0.f);
    const bool ok = renderer->saveScreenshot(argv[2]);
    tw::Engine::destroyInstance();
    tw::SpriteFrameCache::instance().removeAllSpriteFrames();
    return ok ? 0 : 1;
}
