#include "game/dialogs/OrmAlertDialog.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
// Sheets that carry the popup frames, tried in turn when no loaded sheet has them.
const char* const kSheets[] = {"pop-window.plist", "choose-map.plist"};
const char* const kPopupFrame = "ui10_popup.png";
const char* const kButtonFrame = "ui10_popup_button.png";
const char* const kButtonPressedFrame = "ui10_popup_button_h.png";
const char* const kFont = "fonts/Lucida Bright.ttf";
constexpr int kContentFontSize = 30;
constexpr int kButtonFontSize = 35;
// A button's word keeps this far from its ends; the question keeps clear of the panel's rim and
// of the buttons, in up to so many lines.
constexpr float kButtonMargin = 16.f;
constexpr float kLeastButtonScale = 0.6f;
constexpr float kContentMargin = 14.f;
constexpr float kLeastContentScale = 0.7f;
constexpr int kContentLines = 6;
constexpr float kButtonHalfHeight = 46.f;
constexpr float kDropPoints = 40.f;
constexpr float kEntranceSeconds = 0.4f;

// A popup button with its caption centred on it.
OrmMenuItemSprite* makeButton(const std::string& text, int tag, ControlHelper::Action action) {
    OrmMenuItemSprite* button =
        ControlHelper::getMenuItemWithFrameName_NoSameSize(kButtonFrame, kButtonPressedFrame, tag, std::move(action));
    if (!button) return nullptr;
    tw::Label* caption = ControlHelper::getLabel(kFont, text, ControlHelper::readableFontSize(kButtonFontSize));
    if (caption) {
        tw::TextFitRule fit;
        fit.maxWidth = button->getContentSize().width - 2.f * kButtonMargin;
        fit.maxHeight = button->getContentSize().height;
        fit.minScale = ControlHelper::readableFitFloor(kButtonFontSize, kLeastButtonScale);
        caption->setFit(fit);
        caption->setTextColor(tw::Color4B::WHITE);
        caption->setPosition(button->getContentSize().width / 2, button->getContentSize().height / 2);
        button->addChild(caption);
    }
    return button;
}
}  // namespace

OrmAlertDialog* OrmAlertDialog::create(const std::string& content, const std::string& leftText,
                                       const std::string& rightText) {
    // init is overloaded (the base's is in scope too), so it is called, not named.
    return tw::autoreleaseAfterInit(new OrmAlertDialog(),
                                    [&](OrmAlertDialog& dialog) { return dialog.init(content, leftText, rightText); });
}

bool OrmAlertDialog::init(const std::string& content, const std::string& leftText, const std::string& rightText) {
    if (!TargetDialog::init()) return false;

    // Alerts open from screens that never loaded the popup sheet themselves.
    tw::SpriteFrameCache& frames = tw::SpriteFrameCache::instance();
    for (const char* sheet : kSheets) {
        if (frames.getSpriteFrameByName(kPopupFrame)) break;
        frames.addSpriteFramesWithFile(sheet);
    }

    popup_ = ControlHelper::addSpriteWithFrame(kPopupFrame, this, 0, 0);
    if (!popup_) return false;
    ScreenAdapterHelper::setPosition(popup_, GameApp::kDesignCentre, false, false, false, false);
    const tw::Size popupSize = popup_->getContentSize();

    contentLabel_ = ControlHelper::getLabel(kFont, content, ControlHelper::readableFontSize(kContentFontSize),
                                            tw::Size::ZERO, tw::TextHAlignment::Center, tw::TextVAlignment::Center);
    if (contentLabel_) {
        // Centred three quarters up, between the buttons' top and the panel's top edge.
        const float centre = popupSize.height * 3 / 4, buttonsTop = popupSize.height / 4 + kButtonHalfHeight;
        tw::TextFitRule fit;
        fit.maxWidth = popupSize.width * 0.9f;
        fit.maxHeight =
            2.f * std::min(popupSize.height - kContentMargin - centre, centre - buttonsTop - kContentMargin);
        fit.minScale = ControlHelper::readableFitFloor(kContentFontSize, kLeastContentScale);
        fit.maxLines = kContentLines;
        contentLabel_->setFit(fit);
        contentLabel_->setTextColor(tw::Color4B::WHITE);
        contentLabel_->setPosition(popupSize.width / 2, popupSize.height * 3 / 4);
        popup_->addChild(contentLabel_);
    }

    auto action = [this](tw::Ref* sender) { doAction(sender); };
    std::vector<tw::PictureButton*> buttons;
    OrmMenuItemSprite* left = makeButton(leftText, kLeftButtonTag, action);
    if (!left) return false;
    buttons.push_back(left);
    if (!rightText.empty()) {
        OrmMenuItemSprite* right = makeButton(rightText, kRightButtonTag, action);
        if (!right) return false;
        const float spread = 0.8f * left->getContentSize().width;
        left->setPosition(popupSize.width / 2 - spread, popupSize.height / 4);
        right->setPosition(popupSize.width / 2 + spread, popupSize.height / 4);
        buttons.push_back(right);
    } else {
        left->setPosition(popupSize.width / 2, popupSize.height / 4);
    }

    menu_ = KMenu::createWithArray(buttons);
    if (!menu_) return false;
    popup_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);

    const tw::Vec2 place = popup_->getPosition();
    AnimationHelper::playAnimationFadeIn(popup_, place + tw::Vec2(0.f, kDropPoints), place, kEntranceSeconds, nullptr,
                                         this, nullptr);
    return true;
}

// The menu is disabled first and not enabled again here, so one alert answers once. The listener
// is called last because it may remove the dialog; no member is used after it.
void OrmAlertDialog::doAction(tw::Ref* sender) {
    menu_->setEnabled(false);
    Dialog::doAction(sender);
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    if (button->getTag() == kLeftButtonTag) callLeftListener();
    else if (button->getTag() == kRightButtonTag) callRightListener();
}

tw::Node* OrmAlertDialog::preferredFocus() const {
    if (!menu_) return nullptr;
    tw::Node* right = menu_->getChildByTag(kRightButtonTag);
    return right ? right : menu_->getChildByTag(kLeftButtonTag);
}

}  // namespace tarnwick
