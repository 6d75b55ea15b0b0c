#pragma once

#include <string>
#include <vector>

#include "engine/nodes/Layer.h"
#include "game/app/HostedScreen.h"
#include "game/data/DataRecords.h"

namespace tw {
class Node;
class Ref;
class Scene;
class Sprite;
}  // namespace tw

namespace tarnwick {

class ChooseMapLayer;
class LevelBoxSprite;
class KMenu;

// The level chooser screen: the background, the paging layer with every level's box, one dot
// per page (the current one lit), a back button to the home screen and, when a locked level
// is tapped, a one-button notice. Built anew on every entry, always starting on page 1. It
// installs no key handler of its own; the notice answers the back key itself.
class ChooseMapScene : public tw::Layer, public HostedScreen {
public:
    static constexpr int kBackTag = 10;
    static constexpr float kDotSpacing = 20.f;

    // A new scene holding a new chooser; nullptr when it cannot be built.
    static tw::Scene* scene();
    static ChooseMapScene* create();
    bool init() override;

    bool loadResource();
    bool loadUI();
    // Back: no second press is taken, then the home screen.
    void doAction(tw::Ref* sender);
    // Lights the dot of `page` (from 1).
    void refreshDots(int page);
    // A one-button notice on top of the chooser; its button and the back key close it.
    void showSimpleDialog(const std::string& text, const std::string& buttonText);
    void removeDialog(tw::Node* dialog);

    ChooseMapLayer* getChooseMapLayer() const { return chooseMapLayer_; }
    KMenu* getMenu() const { return menu_; }
    const std::vector<tw::Sprite*>& getDots() const { return dots_; }

    // ---- HostedScreen: rebuilt on the page it showed.
    bool canRebuild() const override { return true; }
    Rebuild captureForRebuild() override;
    // The focus: the boxes of the page shown (before the back button), first the last open
    // level there; an arrow off the page's side turns the page.
    void addFocusTargets(std::vector<tw::Node*>& targets) const override;
    tw::Node* preferredFocus() const override;
    tw::Node* focusBeyondEdge(tw::Node* from, tw::FocusNavigation::Direction direction) override;

    const char* getTypeName() const override { return "ChooseMapScene"; }

protected:
    ChooseMapScene() = default;

private:
    // The boxes of the page shown.
    const std::vector<LevelBoxSprite*>* shownBoxes() const;

    NameVecTable layout_;
    KMenu* menu_ = nullptr;
    std::vector<tw::Sprite*> dots_;
    ChooseMapLayer* chooseMapLayer_ = nullptr;
};

}  // namespace tarnwick
