#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"
#include "game/app/HostedScreen.h"
#include "game/data/DataRecords.h"

namespace tw {
class Node;
class Ref;
class Scene;
}  // namespace tw

namespace tarnwick {

class KMenu;
class OrmMenuItemSprite;

// The mode choice between the level chooser and play: three large buttons (pictures,
// silhouettes, words; each carries its mode as its tag) and a back button (tag 10). A mode
// stores itself in the current game and starts the game scene; back returns to the chooser.
// The mode buttons drop in first, then the title, then the back button; a button pressed
// before the entrance has ended still works.
class ChooseModeScene : public tw::Layer, public HostedScreen {
public:
    static constexpr int kBackTag = 10;
    static constexpr float kDropHeight = 100.f;
    static constexpr float kDropSeconds = 0.3f;
    static constexpr float kTitleDelay = 0.2f;

    // Positions in the animation list.
    enum AnimationSlot { kPictureSlot = 0, kSilhouetteSlot, kWordSlot, kTitleSlot, kBackSlot, kSlotCount };

    // A new scene holding a new mode choice; nullptr when it cannot be built.
    static tw::Scene* scene();
    static ChooseModeScene* create();
    bool init() override;

    bool loadResource();
    bool loadUI();
    // Creates, places and returns the button of `mode`; the flags pin it to the left or right edge.
    OrmMenuItemSprite* loadModeUI(_game_mode_ mode, bool left, bool right);

    tw::Vec2 getBtnPosition(_game_mode_ mode);
    tw::Vec2 getImagePosition(_game_mode_ mode);
    static std::string getImageNameWithMode(_game_mode_ mode);

    // Second and third stages of the entrance: the title, then the back button.
    void executeAniamtion();
    void executeAniamtion2();
    void doAction(tw::Ref* sender);
    // Starts decoding the current level's pictures ahead (TextureCache::prefetch): those of
    // every mode (the background, the word sheet, and the tutorial's first page when the level
    // will show it), and with a mode that mode's own sheet.
    void prefetchLevelPictures(_game_mode_ mode);

    KMenu* getMenu() const { return menu_; }
    const std::vector<tw::Node*>& getAnimationNodes() const { return animationNodes_; }

    // ---- HostedScreen: rebuilt as it starts; each mode button opens the level chosen.
    bool canRebuild() const override { return true; }
    Rebuild captureForRebuild() override;
    const _levelInfo_* levelItsButtonsOpen(const _levelInfo_* current) const override { return current; }
    // The focus starts on the first mode, pictures.
    tw::Node* preferredFocus() const override;

    const char* getTypeName() const override { return "ChooseModeScene"; }

protected:
    ChooseModeScene() = default;

private:
    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    std::vector<tw::Node*> animationNodes_;
};

}  // namespace tarnwick
