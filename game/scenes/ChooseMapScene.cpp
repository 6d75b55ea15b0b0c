#include "game/scenes/ChooseMapScene.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/dialogs/OrmAlertDialog.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/scenes/ChooseMapLayer.h"
#include "game/scenes/HomeScene.h"
#include "game/scenes/LevelBoxSprite.h"
#include "game/scenes/PageLayer.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "ChooseMapScene";
const char* const kSheet = "choose-map.plist";
const char* const kBackground = "ui03_bg.jpg";
const char* const kTapSound = "sounds/tap_button.mp3";
const char* const kCurrentDot = "dot_1.png";
const char* const kOtherDot = "dot_2.png";
constexpr float kBackDrop = 30.f;
constexpr float kBackEntranceSeconds = 0.2f;
}  // namespace

tw::Scene* ChooseMapScene::scene() { return tw::Scene::createWithLayer(create()); }

HostedScreen::Rebuild ChooseMapScene::captureForRebuild() {
    const int page = chooseMapLayer_ ? chooseMapLayer_->getCurrentPage() : 1;
    return [page]() -> tw::Scene* {
        ChooseMapScene* rebuilt = create();
        tw::Scene* next = tw::Scene::createWithLayer(rebuilt);
        // Paged once in its scene, where the pages' positions are worked out.
        if (next && rebuilt->getChooseMapLayer()) rebuilt->getChooseMapLayer()->showPage(page);
        return next;
    };
}

const std::vector<LevelBoxSprite*>* ChooseMapScene::shownBoxes() const {
    if (!chooseMapLayer_) return nullptr;
    const auto& pages = chooseMapLayer_->getPages();
    const int page = chooseMapLayer_->getCurrentPage();
    if (page < 1 || page > int(pages.size())) return nullptr;
    return &pages[size_t(page - 1)]->getBoxes();
}

void ChooseMapScene::addFocusTargets(std::vector<tw::Node*>& targets) const {
    if (const auto* boxes = shownBoxes()) targets.insert(targets.end(), boxes->begin(), boxes->end());
}

tw::Node* ChooseMapScene::preferredFocus() const {
    const auto* boxes = shownBoxes();
    if (!boxes || boxes->empty()) return nullptr;
    // The level to play next: the last one open on the page.
    for (auto it = boxes->rbegin(); it != boxes->rend(); ++it) {
        const _levelInfo_* level = (*it)->getLevelInfo();
        if (level && level->enabled && DataManager::getInstance()->getLevelFault(level->resid).empty()) return *it;
    }
    return boxes->front();
}

tw::Node* ChooseMapScene::focusBeyondEdge(tw::Node* from, tw::FocusNavigation::Direction direction) {
    using Direction = tw::FocusNavigation::Direction;
    const auto* boxes = shownBoxes();
    if (!boxes || (direction != Direction::Left && direction != Direction::Right)) return nullptr;
    const auto at = std::find(boxes->begin(), boxes->end(), from);
    if (at == boxes->end()) return nullptr;
    const int row = int(at - boxes->begin()) / PageLayer::kColumns;
    if (!chooseMapLayer_->turnPage(direction == Direction::Right ? 1 : -1)) return nullptr;
    // The same row of the new page, at the side the focus comes in from.
    const auto* next = shownBoxes();
    if (!next || next->empty()) return nullptr;
    const int first = std::min(row * PageLayer::kColumns, int(next->size()) - 1);
    const int last = std::min(first + PageLayer::kColumns - 1, int(next->size()) - 1);
    return (*next)[size_t(direction == Direction::Right ? first : last)];
}

ChooseMapScene* ChooseMapScene::create() {
    return tw::autoreleaseAfterInit(new ChooseMapScene(), &ChooseMapScene::init);
}

bool ChooseMapScene::init() {
    if (!tw::Layer::init()) return false;
    if (!loadResource() || !loadUI()) return false;
    DataManager::getInstance()->getLevelInfos();
    return true;
}

bool ChooseMapScene::loadResource() {
    if (!tw::SpriteFrameCache::instance().addSpriteFramesWithFile(kSheet)) {
        TW_LOGE(kTag, "the chooser's sheet %s cannot be loaded", kSheet);
        return false;
    }
    layout_ = DataManager::getInstance()->getMapsTmxPosition();
    return true;
}

bool ChooseMapScene::loadUI() {
    tw::Sprite* background = ControlHelper::AddSprite(kBackground, this, 0, tw::Node::INVALID_TAG);
    if (background) {
        ScreenAdapterHelper::setPosition(background, GameApp::kDesignCentre);
        background->setScale(ScreenAdapterHelper::getRealDesignScale());
    }

    chooseMapLayer_ = ChooseMapLayer::create();
    if (!chooseMapLayer_) return false;
    addChild(chooseMapLayer_);

    OrmMenuItemSprite* back = ControlHelper::getMenuItemWithFrameName_NoSameSize(
        "ui03_back.png", "ui03_back_h.png", kBackTag, [this](tw::Ref* sender) { doAction(sender); });
    if (!back) return false;
    ScreenAdapterHelper::setPosition(back, layout_["ui03_back.png"].point, false, false, true, false);
    menu_ = KMenu::create(back);
    if (!menu_) return false;
    addChild(menu_, 0);
    menu_->setPosition(0.f, 0.f);
    menu_->setAnchorPoint(tw::Vec2(0.f, 0.f));

    const int pageCount = ChooseMapLayer::getPageNum();
    const float dotY = layout_[kOtherDot].point.y;
    for (int i = 0; i < pageCount; ++i) {
        tw::Sprite* dot = ControlHelper::addSpriteWithFrame(kOtherDot, this, 0, tw::Node::INVALID_TAG);
        if (!dot) return false;
        const float x = 512.f - (kDotSpacing / 2.f * static_cast<float>(pageCount) - kDotSpacing / 2.f) +
                        kDotSpacing * static_cast<float>(i);
        ScreenAdapterHelper::setPosition(dot, tw::Vec2(x, dotY));
        dots_.push_back(dot);
    }

    const tw::Vec2 place = back->getPosition();
    AnimationHelper::playAnimationFadeIn(back, place + tw::Vec2(0.f, kBackDrop), place, kBackEntranceSeconds);
    return true;
}

void ChooseMapScene::refreshDots(int page) {
    for (size_t i = 0; i < dots_.size(); ++i) {
        // Pages count from 1 and dots from 0: page 2 lights dots_[1]. A page outside the row
        // leaves every dot unlit.
        dots_[i]->setSpriteFrame(static_cast<int>(i) == page - 1 ? kCurrentDot : kOtherDot);
    }
}

void ChooseMapScene::doAction(tw::Ref* sender) {
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button || button->getTag() != kBackTag) return;
    menu_->setEnabled(false);
    AudioHelper::getInstance()->playSound(kTapSound, false);
    if (tw::Scene* home = HomeScene::scene()) tw::Engine::instance()->replaceScene(home);
}

void ChooseMapScene::showSimpleDialog(const std::string& text, const std::string& buttonText) {
    OrmAlertDialog* dialog = OrmAlertDialog::create(text, buttonText, "");
    if (!dialog) return;
    dialog->setRightListener(this, &ChooseMapScene::removeDialog);
    dialog->setLeftListener(this, &ChooseMapScene::removeDialog);
    addChild(dialog, 0, Dialog::kDialogTag);
}

void ChooseMapScene::removeDialog(tw::Node* dialog) {
    if (dialog) dialog->removeFromParentAndCleanup(true);
}

}  // namespace tarnwick
