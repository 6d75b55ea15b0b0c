#pragma once

#include "engine/nodes/Layer.h"
#include "game/data/DataRecords.h"

namespace tw {
class ProgressBar;
class Scene;
}  // namespace tw

namespace tarnwick {

// The first screen: starts the background music, runs the whole start-up load of the saved
// state at once, then shows a cosmetic progress bar (5 % to 100 % over a second, a 0.2 s
// pause) and hands over to the home screen.
class LoadingScene : public tw::Layer {
public:
    static constexpr const char* kMusic = "sounds/in_game.mp3";
    static constexpr const char* kBackground = "ui01_menu_bg.jpg";
    static constexpr float kStartPercent = 5.f;
    static constexpr float kFillSeconds = 1.f;
    static constexpr float kHoldSeconds = 0.2f;
    static constexpr int kBatchCapacity = 29;

    // A new scene holding a loading layer; nullptr when the layer fails to initialise.
    static tw::Scene* scene();
    static LoadingScene* create();
    bool init() override;
    // Drops the menu background's texture, which only this screen had loaded for itself.
    ~LoadingScene() override;

    // The bar is full: the home screen replaces this one.
    void progressCallBack();

    tw::ProgressBar* getProgressBar() const { return progressBar_; }

    const char* getTypeName() const override { return "LoadingScene"; }

protected:
    LoadingScene() = default;

private:
    NameVecTable layout_;
    tw::ProgressBar* progressBar_ = nullptr;
};

}  // namespace tarnwick
