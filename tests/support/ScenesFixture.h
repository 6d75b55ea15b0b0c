#pragma once

#include <set>

// The menu screens on the generated asset pack (20 levels), headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/Scene.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/platform/AdsManager.h"
#include "game/platform/PlatformBridge.h"
#include "game/scenes/HomeScene.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/FakePlatformBridge.h"

namespace tw::testing {

inline tw::Size realDesignSizeFor(tw::Size frame) {
    return tarnwick::ScreenAdapterHelper::computeAdaptation(frame, {1024.f, 768.f}).realDesignSize;
}

class ScenesTest : public ::testing::Test {
protected:
    explicit ScenesTest(tw::Size frame = {1024.f, 768.f})
        : harness(frame, realDesignSizeFor(frame), tw::testing::assetPackDir()) {
        tarnwick::DataManager::resetForTests();
        tarnwick::AudioHelper::resetForTests();
        tarnwick::HomeScene::resetForTests();
        tarnwick::AdsManager::getInstance()->resetForTests();
        tarnwick::ResourceHelper::releaseResourceHelper();
        tarnwick::ResourceHelper::getInstance()->setupResourceDir();
        tarnwick::ScreenAdapterHelper::setupScreenAdapter(frame, {1024.f, 768.f});
        auto fake = std::make_unique<FakePlatformBridge>();
        fake->provider = false;
        bridge = fake.get();
        tarnwick::PlatformBridge::install(std::move(fake));
        tarnwick::DataManager::getInstance()->initload();
    }
    ~ScenesTest() override {
        tarnwick::PlatformBridge::install(nullptr);
        tarnwick::AdsManager::getInstance()->resetForTests();
        tarnwick::DataManager::resetForTests();
        tarnwick::AudioHelper::resetForTests();
        tarnwick::HomeScene::resetForTests();
        tarnwick::ScreenAdapterHelper::resetForTests();
    }

    tarnwick::DataManager& data() { return *tarnwick::DataManager::getInstance(); }

    // Keeps the first `count` levels of the catalogue (the current game falls back first, so
    // that it points at nothing erased).
    void keepLevels(size_t count) {
        data().shareGameInfo()->currentLevel = &data().shareGameInfo()->fallbackLevel;
        tarnwick::LevelCatalogue& levels = data().getLevelInfos();
        while (levels.size() > count) levels.erase(std::prev(levels.end()));
        // The erased records are gone: compare addresses, never read through a dangling link.
        std::set<const tarnwick::_levelInfo_*> kept;
        for (auto& entry : levels) kept.insert(&entry.second);
        for (auto& entry : levels) {
            if (!kept.count(entry.second.nextLevel)) entry.second.nextLevel = nullptr;
        }
    }
    tarnwick::_levelInfo_& level(size_t index) {
        auto it = data().getLevelInfos().begin();
        std::advance(it, index);
        return it->second;
    }

    // Runs a scene and returns its layer of type T.
    template <class T>
    T* run(tw::Scene* scene) {
        EXPECT_NE(scene, nullptr);
        if (!scene) return nullptr;
        harness.run(scene);
        return runningLayer<T>();
    }
    template <class T>
    T* runningLayer() {
        tw::Scene* running = tw::Engine::instance()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }
    // The type of the running scene's layer ("" when none).
    std::string runningType() {
        tw::Scene* running = tw::Engine::instance()->getRunningScene();
        if (!running || running->getChildren().empty()) return "";
        return running->getChildren().front()->getTypeName();
    }

    // World point of a node's centre.
    static tw::Vec2 centreOf(const tw::Node* node) {
        const tw::Rect box = node->getBoundingBox();
        tw::Vec2 centre(box.getMidX(), box.getMidY());
        return node->getParent() ? node->getParent()->convertToWorldSpace(centre) : centre;
    }
    // A tap on a button, held long enough for its press bounce and deferred action.
    void press(const tw::Node* button) {
        harness.tap(centreOf(button));
        harness.advance(0.3f);
    }
    // A finger drag from `from` by `dx` in `steps` moves, one frame apart, then lifted.
    void drag(tw::Vec2 from, float dx, int steps = 10) {
        harness.touchDown(0, from);
        harness.step();
        for (int i = 1; i <= steps; ++i) {
            harness.touchMove(0, from + tw::Vec2(dx * static_cast<float>(i) / static_cast<float>(steps), 0.f));
            harness.step();
        }
        harness.touchUp(0, from + tw::Vec2(dx, 0.f));
        harness.step();
    }

    // Every descendant of `root` of type T, in tree order.
    template <class T>
    static std::vector<T*> findAll(tw::Node* root) {
        std::vector<T*> out;
        if (!root) return out;
        if (auto* t = dynamic_cast<T*>(root)) out.push_back(t);
        for (tw::Node* child : root->getChildren()) {
            auto more = findAll<T>(child);
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }

    tw::testing::EngineHarness harness;
    FakePlatformBridge* bridge = nullptr;
};

}  // namespace tw::testing
