#include "game/scenes/ChooseModeScene.h"

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/data/DataManager.h"
#include "game/data/LevelFiles.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/play/GameScene.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/GuidLayer.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"
#include "game/helper/ResourceHelper.h"

namespace tarnwick {

namespace {
const char* const kTag = "ChooseModeScene";
const char* const kSheet = "in-game.plist";
const char* const kBackground = "ui01_menu_bg.jpg";
const char* const kTitle = "ui02_choose_mode.png";
const char* const kModeButton = "ui02_button.png";
const char* const kModeButtonPressed = "ui02_button_h.png";
const char* const kTapSound = "sounds/tap_button.mp3";

struct ModeLayout {
    _game_mode_ mode;
    const char* button;   // layout point of the button
    const char* picture;  // frame on the button, also its layout point
};
// The button names here serve only as layout keys: all three buttons are drawn with kModeButton
// and its pressed frame. The picture name serves both as frame and as key.
constexpr ModeLayout kModes[] = {
    {GAME_MODE_PICTURE, "ui02_button.png", "ui02_picture.png"},
    {GAME_MODE_SILHOUETTE, "ui02_button_2.png", "ui02_silhouette.png"},
    {GAME_MODE_WORD, "ui02_button_3.png", "ui02_word.png"},
};

// The result points into the constant table, so it stays valid. An unknown mode gives nullptr,
// which the callers turn into a zero point or an empty name.
const ModeLayout* layoutOf(_game_mode_ mode) {
    for (const ModeLayout& m : kModes) {
        if (m.mode == mode) return &m;
    }
    return nullptr;
}

// The node must already stand at its final place, because that position is read here as the end of
// the drop. A node resting at y = 300 starts at y = 400.
void dropIn(tw::Node* node, AnimationHelper::Call completion = nullptr) {
    node->setVisible(true);
    const tw::Vec2 place = node->getPosition();
    AnimationHelper::playAnimationFadeIn(node, place + tw::Vec2(0.f, ChooseModeScene::kDropHeight), place,
                                         ChooseModeScene::kDropSeconds, std::move(completion));
}
}  // namespace

tw::Scene* ChooseModeScene::scene() { return tw::Scene::createWithLayer(create()); }

HostedScreen::Rebuild ChooseModeScene::captureForRebuild() {
    return [] { return scene(); };
}

ChooseModeScene* ChooseModeScene::create() {
    return tw::autoreleaseAfterInit(new ChooseModeScene(), &ChooseModeScene::init);
}

bool ChooseModeScene::init() {
    if (!tw::Layer::init()) return false;
    // The order matters: loadUI reads layout_, which loadResource fills, and is not run at all
    // when the sheet fails to load.
    return loadResource() && loadUI();
}

bool ChooseModeScene::loadResource() {
    if (!ResourceHelper::addInterfaceSheet(kSheet)) {
        TW_LOGE(kTag, "the mode choice's sheet %s cannot be loaded", kSheet);
        return false;
    }
    layout_ = DataManager::getInstance()->getChooseModeTmxPosition();
    return true;
}

tw::Vec2 ChooseModeScene::getBtnPosition(_game_mode_ mode) {
    const ModeLayout* m = layoutOf(mode);
    return m ? layout_[m->button].point : tw::Vec2();
}

tw::Vec2 ChooseModeScene::getImagePosition(_game_mode_ mode) {
    const ModeLayout* m = layoutOf(mode);
    return m ? layout_[m->picture].point : tw::Vec2();
}

std::string ChooseModeScene::getImageNameWithMode(_game_mode_ mode) {
    const ModeLayout* m = layoutOf(mode);
    return m ? m->picture : "";
}

OrmMenuItemSprite* ChooseModeScene::loadModeUI(_game_mode_ mode, bool left, bool right) {
    // The mode becomes the tag, and doAction casts it back. A mode with the value of kBackTag (10)
    // would be taken for the back button.
    OrmMenuItemSprite* button = ControlHelper::getMenuItemWithFrameName_NoSameSize(
        kModeButton, kModeButtonPressed, static_cast<int>(mode), [this](tw::Ref* sender) { doAction(sender); });
    if (!button) return nullptr;
    ScreenAdapterHelper::setPosition(button, getBtnPosition(mode), false, false, left, right);
    tw::Sprite* picture =
        ControlHelper::addSpriteWithFrame(getImageNameWithMode(mode), button, 0, tw::Node::INVALID_TAG);
    if (!picture) return nullptr;
    // The layout gives the picture's screen place; as the button's child it moves and fades with it.
    ScreenAdapterHelper::setPosition(picture, getImagePosition(mode), false, false, left, right);
    // The line above left screen coordinates in the picture; this turns them into the button's
    // own. The button has to be placed before this, since the conversion counts from where it
    // stands.
    picture->setPosition(button->convertToNodeSpace(picture->getPosition()));
    return button;
}

bool ChooseModeScene::loadUI() {
    tw::Sprite* background = ControlHelper::AddSprite(kBackground, this, 0, tw::Node::INVALID_TAG);
    if (background) {
        ScreenAdapterHelper::setPosition(background, GameApp::kDesignCentre);
        background->setScale(ScreenAdapterHelper::getRealDesignScale());
    }

    tw::Sprite* title = ControlHelper::addSpriteWithFrame(kTitle, this, 0, tw::Node::INVALID_TAG);
    if (!title) return false;
    ScreenAdapterHelper::setPosition(title, layout_[kTitle].point);

    OrmMenuItemSprite* back = ControlHelper::getMenuItemWithFrameName_NoSameSize(
        "ui03_back.png", "ui03_back_h.png", kBackTag, [this](tw::Ref* sender) { doAction(sender); });
    if (!back) return false;
    ScreenAdapterHelper::setPosition(back, layout_["ui03_back.png"].point, false, false, true, false);

    OrmMenuItemSprite* picture = loadModeUI(GAME_MODE_PICTURE, false, false);
    OrmMenuItemSprite* silhouette = loadModeUI(GAME_MODE_SILHOUETTE, false, false);
    OrmMenuItemSprite* word = loadModeUI(GAME_MODE_WORD, false, false);
    if (!picture || !silhouette || !word) return false;

    menu_ = KMenu::create(back, picture, silhouette, word);
    if (!menu_) return false;
    addChild(menu_);
    menu_->setPosition(0.f, 0.f);
    menu_->setAnchorPoint(tw::Vec2(0.f, 0.f));

    // The level's pictures start decoding now, the mode's own sheet when its button goes down,
    // so that the play scene built after the button's bounce finds them ready.
    prefetchLevelPictures(GAME_MODE_NONE);
    menu_->setPressHandler([this](tw::PictureButton* button) {
        if (button->getTag() != kBackTag) prefetchLevelPictures(static_cast<_game_mode_>(button->getTag()));
    });

    animationNodes_ = {picture, silhouette, word, title, back};
    for (tw::Node* node : animationNodes_) node->setVisible(false);

    for (int slot : {kPictureSlot, kSilhouetteSlot, kWordSlot}) dropIn(animationNodes_[slot]);
    runAction(tw::Sequence::create(
        {tw::DelayTime::create(kTitleDelay), tw::CallFunc::create([this]() { executeAniamtion(); })}));
    return true;
}

void ChooseModeScene::prefetchLevelPictures(_game_mode_ mode) {
    const _levelInfo_* level = DataManager::getInstance()->shareGameInfo()->currentLevel;
    if (!level) return;
    // Asked again with the mode (already asked for, they are skipped): a level whose files came
    // only after the screen opened has them decoded ahead too.
    std::vector<std::string> pictures = {LevelFiles::inFolder(*level, level->background),
                                         LevelFiles::texture(*level, "word")};
    // The first play of all opens on the tutorial's first page.
    if (!DataManager::getInstance()->shareSaveGameData()->isAlradyShowTutorial)
        pictures.push_back(GuidLayer::tutorialFiles().front());
    if (mode == GAME_MODE_PICTURE) pictures.push_back(LevelFiles::texture(*level, "picture"));
    else if (mode == GAME_MODE_SILHOUETTE) pictures.push_back(LevelFiles::texture(*level, "silhouette"));
    tw::TextureCache::instance().prefetch(pictures);
}

tw::Node* ChooseModeScene::preferredFocus() const {
    return animationNodes_.size() > kPictureSlot ? animationNodes_[kPictureSlot] : nullptr;
}

void ChooseModeScene::executeAniamtion() {
    dropIn(animationNodes_[kTitleSlot], [this]() { executeAniamtion2(); });
}

void ChooseModeScene::executeAniamtion2() { dropIn(animationNodes_[kBackSlot]); }

void ChooseModeScene::doAction(tw::Ref* sender) {
    AudioHelper::getInstance()->playSound(kTapSound, false);
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    tw::Scene* next = nullptr;
    if (button->getTag() == kBackTag) {
        next = ChooseMapScene::scene();
    } else {
        // Stored before the game scene is built, so that the choice is already in the shared game
        // info by then.
        DataManager::getInstance()->shareGameInfo()->mode = static_cast<_game_mode_>(button->getTag());
        next = GameScene::scene();
    }
    // When the next scene cannot be built, this one stays up.
    if (next) tw::Engine::instance()->replaceScene(next);
}

}  // namespace tarnwick
