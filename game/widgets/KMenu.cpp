#include "game/widgets/KMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "game/helper/AnimationHelper.h"
#include "engine/base/Log.h"
#include "engine/nodes/PictureButton.h"

namespace tarnwick {

namespace {
constexpr float kBounceHalfSeconds = 0.1f;
constexpr float kBounceScale = 0.8f;
constexpr float kDeferredActionSeconds = 0.2f;
}  // namespace

KMenu* KMenu::createWithItems(tw::PictureButton* firstItem, const std::vector<tw::PictureButton*>& rest) {
    std::vector<tw::PictureButton*> items;
    if (firstItem) {
        items.push_back(firstItem);
        for (tw::PictureButton* item : rest) {
            if (!item) break;
            items.push_back(item);
        }
    }
    return createWithArray(items);
}

KMenu* KMenu::createWithArray(const std::vector<tw::PictureButton*>& items) {
    return tw::autoreleaseAfterInit(new KMenu(), &KMenu::initWithArray, items);
}

bool KMenu::initWithArray(const std::vector<tw::PictureButton*>& items) {
    // The base registers the one touch listener (scene-graph priority, swallowing what it
    // claims) that routes the four phases to the virtual handlers below.
    if (!ButtonGroup::initWithArray(items)) return false;
    // A group faded in as one (a dialog's entrance) fades its buttons with it.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    ready_ = true;
    return true;
}

KMenu::~KMenu() {
    // A bounce still running on a button would call back into this group after it is gone.
    // (The pressed item itself may already be gone, so every child is stopped instead.)
    for (tw::Node* child : getChildren()) child->stopAllActions();
}

bool KMenu::onTouchBegan(tw::Touch* touch, tw::Event* event) {
    if (!ready_) return false;
    const bool claimed = ButtonGroup::onTouchBegan(touch, event);
    if (!claimed || !selectedItem_) return claimed;

    pressedItem_ = selectedItem_;
    pressedItem_->stopAllActions();
    pressedItem_->setScale(1.f);
    animating_ = true;
    // With reduced motion the button does not bounce; its pressed picture shows for the same time.
    tw::FiniteTimeAction* bounce =
        AnimationHelper::isReducedMotion()
            ? static_cast<tw::FiniteTimeAction*>(tw::DelayTime::create(2 * kBounceHalfSeconds))
            : tw::Sequence::create({
                  tw::EaseBackIn::create(tw::ScaleTo::create(kBounceHalfSeconds, kBounceScale)),
                  tw::EaseBackOut::create(tw::ScaleTo::create(kBounceHalfSeconds, 1.f)),
              });
    pressedItem_->runAction(tw::Sequence::create({bounce, tw::CallFunc::create([this] { playAniamtionEnd(); })}));
    if (pressHandler_) pressHandler_(pressedItem_);
    return claimed;
}

void KMenu::onTouchMoved(tw::Touch* touch, tw::Event* event) { ButtonGroup::onTouchMoved(touch, event); }

void KMenu::onTouchEnded(tw::Touch* touch, tw::Event* event) {
    if (state_ != State::TrackingTouch) TW_LOGE("KMenu", "touch ended in an invalid state");
    // The button's action may remove this group from the tree.
    tw::RefPtr<KMenu> keepAlive(this);
    // The release point decides, also when no move event came after the last change.
    if (state_ == State::TrackingTouch) ButtonGroup::onTouchMoved(touch, event);

    if (tw::PictureButton* item = selectedItem_) {
        item->unselected();
        selectedItem_ = nullptr;
        if (item == pressedItem_) {
            pendingItem_ = item;
            if (animating_) {
                ready_ = false;
                runAction(tw::Sequence::create({
                    tw::DelayTime::create(kDeferredActionSeconds),
                    tw::CallFunc::create([this] { excuteFunc(); }),
                }));
            } else {
                tw::RefPtr<tw::PictureButton> pending = std::move(pendingItem_);
                state_ = State::Waiting;
                pending->activate();
                return;
            }
        }
    }
    state_ = State::Waiting;
}

void KMenu::onTouchCancelled(tw::Touch* touch, tw::Event* event) { ButtonGroup::onTouchCancelled(touch, event); }

void KMenu::childrenChanged() {
    ButtonGroup::childrenChanged();
    const auto& children = getChildren();
    if (pressedItem_ && std::find(children.begin(), children.end(), pressedItem_) == children.end())
        pressedItem_ = nullptr;
}

void KMenu::playAniamtionEnd() { animating_ = false; }

void KMenu::excuteFunc() {
    tw::RefPtr<KMenu> keepAlive(this);
    ready_ = true;
    tw::RefPtr<tw::PictureButton> pending = std::move(pendingItem_);
    if (pending) pending->activate();
}

}  // namespace tarnwick
