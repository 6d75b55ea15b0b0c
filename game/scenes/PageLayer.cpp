#include "game/scenes/PageLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Engine.h"
#include "engine/nodes/SpriteBatch.h"
#include "game/data/DataManager.h"
#include "game/helper/AudioHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/ChooseModeScene.h"

namespace tarnwick {

namespace {
const char* const kTag = "PageLayer";
const char* const kTapSound = "sounds/tap_button.mp3";
}  // namespace

PageLayer* PageLayer::create(int pageNumber, tw::SpriteFrame* boxFrame, tw::SpriteFrame* starFrame,
                             tw::SpriteFrame* starUFrame) {
    return tw::autoreleaseAfterInit(
        new PageLayer(), [&](PageLayer& page) { return page.init(pageNumber, boxFrame, starFrame, starUFrame); });
}

tw::Vec2 PageLayer::slotDesignPoint(int slot) {
    const int row = slot / kColumns;
    const int column = slot % kColumns;
    // Columns are 1024 / 3.5 = 292.6 apart and rows 768 / 4 = 192, with y counted down from the
    // top. Slot 0 lands at about (219.4, 566.4).
    const double x = (column + 0.75) * 1024.0 / 3.5;
    const double y = 768.0 - (row + 1.05) * 768.0 / 4.0;
    return tw::Vec2(static_cast<float>(x), static_cast<float>(y));
}

bool PageLayer::init(int pageNumber, tw::SpriteFrame* boxFrame, tw::SpriteFrame* starFrame,
                     tw::SpriteFrame* starUFrame) {
    if (!tw::Layer::init()) return false;
    pageNumber_ = pageNumber;

    levels_.clear();
    // These point into the data manager's own records, so a change to a level there is seen
    // through the box as well.
    for (auto& entry : DataManager::getInstance()->getLevelInfos()) levels_.push_back(&entry.second);

    batchNode_ = tw::SpriteBatch::create(kBatchTexture, kBatchCapacity);
    if (!batchNode_) {
        TW_LOGE(kTag, "the chooser's star texture %s cannot be loaded", kBatchTexture);
        return false;
    }

    const int total = static_cast<int>(levels_.size());
    // Page numbers start at 1, so page 1 begins at level 0. A page beyond the last level gets no
    // boxes and still succeeds.
    const int base = kSlotsPerPage * (pageNumber_ - 1);
    int made = 0;
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns && base + made < total; ++column) {
            const int index = base + made;
            const int slot = made;
            // Counted before the box is checked, so a box that fails leaves its slot empty and the
            // later levels keep their places.
            ++made;
            LevelBoxSprite* box =
                LevelBoxSprite::createWithSpriteFrame(boxFrame, levels_[index], starFrame, starUFrame);
            if (!box) {
                TW_LOGE(kTag, "the box of level %s cannot be built", levels_[index]->resid.c_str());
                continue;
            }
            // Named after its level so that scripts and dumps can tell the boxes apart.
            box->setName(kBoxNamePrefix + levels_[index]->resid);
            box->setDelegate(this);
            box->setSpriteBatchNode(batchNode_);
            addChild(box);
            box->setIndex(index);
            bool left = false, right = false;
            checkAlignMethod(left, right, slot);
            ScreenAdapterHelper::setPosition(box, slotDesignPoint(slot), false, false, left, right);
            // Comes last because display() needs the parent, takes its delay from the index and
            // fixes the stars from the box's position. Its result is not used: a box without a
            // thumbnail stays on the page.
            box->display();
            boxes_.push_back(box);
        }
    }
    // The stars were placed in page coordinates, so the batch must stay at the page's origin,
    // unscaled.
    addChild(batchNode_);
    return true;
}

// Slots 0, 3, 6 set left and slots 2, 5, 8 set right; slot 1 sets neither. The flags are only ever
// raised, so the caller must pass them in as false.
void PageLayer::checkAlignMethod(bool& left, bool& right, int slot) const {
    const int total = static_cast<int>(DataManager::getInstance()->getLevelInfos().size());
    for (int i = 1; i <= total; ++i) {
        if (3 * i == slot + 3) left = true;
        if (3 * i == slot + 1) right = true;
    }
}

void PageLayer::responseTouchEvent(const tw::Vec2& worldPoint) {
    // A tap may replace the scene; the boxes stay alive until the step ends.
    const std::vector<LevelBoxSprite*> boxes = boxes_;
    for (LevelBoxSprite* box : boxes) box->touchEvent(worldPoint);
}

void PageLayer::reponseTouchEvent(LevelBoxSprite* box) {
    if (!box || !box->getLevelInfo()) return;
    AudioHelper::getInstance()->playSound(kTapSound, false);
    _levelInfo_* level = box->getLevelInfo();
    bool damaged = !DataManager::getInstance()->getLevelFault(level->resid).empty();
    if (level->enabled && !damaged) {
        _gameInfo_* game = DataManager::getInstance()->shareGameInfo();
        _levelInfo_* before = game->currentLevel;
        game->currentLevel = level;
        if (tw::Scene* next = ChooseModeScene::scene()) {
            tw::Engine::instance()->replaceScene(next);
            return;
        }
        // The mode choice cannot be built (a damaged sheet, which the log names): the player
        // is told, as for a damaged level, rather than left with a tap that does nothing.
        game->currentLevel = before;
        damaged = true;
    }
    TextTable& messages = DataManager::getInstance()->getMessages();
    // page -> container -> scroll view -> chooser layer -> chooser scene
    tw::Node* ancestor = this;
    for (int i = 0; i < 4 && ancestor; ++i) ancestor = ancestor->getParent();
    if (auto* chooser = dynamic_cast<ChooseMapScene*>(ancestor)) {
        chooser->showSimpleDialog(messages[damaged ? "level_damaged" : "tips_not_play_pre"], messages["button_ok"]);
    }
}

}  // namespace tarnwick
