#pragma once

#include "game/data/DataRecords.h"
#include "game/platform/AdLoadingLayerBase.h"

namespace tw {
class Sprite;
}

namespace tarnwick {

// The game's waiting picture while a full-screen advertisement loads: the menu background
// filling the screen with the loading caption of the loading screen, 100 points above its
// place there (the loading screen without its bar). The background shows once the fetch
// starts; like its base, the overlay takes every touch while it exists.
class AdLoadingLayerDoll : public AdLoadingLayerBase {
public:
    static constexpr const char* kBackground = "ui01_menu_bg.jpg";
    static constexpr const char* kCaption = "ui09_loading.png";
    static constexpr float kCaptionRise = 100.f;

    // nullptr when the overlay cannot be initialised.
    static AdLoadingLayerDoll* create();
    bool init() override;
    // Kind 0 (a fetch starts) shows the background.
    void updateLayer(int kind) override;

    tw::Sprite* getBackground() const { return background_; }

    const char* getTypeName() const override { return "AdLoadingLayerDoll"; }

protected:
    AdLoadingLayerDoll() = default;

private:
    tw::Sprite* background_ = nullptr;
    NameVecTable layout_;
};

}  // namespace tarnwick
