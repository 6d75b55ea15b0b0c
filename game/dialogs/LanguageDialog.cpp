#include "game/dialogs/LanguageDialog.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/app/GameApp.h"
#include "game/app/LanguageChange.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ControlHelper.h"
#include "game/helper/LanguageHelper.h"
#include "game/helper/ResourceHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/widgets/KMenu.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
const char* const kTag = "LanguageDialog";
const char* const kSheet = "pop-window.plist";
const char* const kPanelFile = "ui05_box.png";
const char* const kGlobeFrame = "ui07_globe.png";
const char* const kFont = "fonts/Lucida Bright.ttf";
// The grid of languages under the globe: two to a row, these many points apart.
constexpr int kColumns = 2;
constexpr float kColumnGap = 20.f;
constexpr float kRowGap = 18.f;
constexpr float kGlobeDrop = 56.f;    // the globe's centre below the panel's top edge
constexpr float kUnderGlobe = 100.f;  // where the room for the grid begins below that edge
constexpr float kNameRoom = 64.f;     // kept clear at either end of an item: the tick's room
constexpr float kDropPoints = 40.f;
constexpr float kEntranceSeconds = 0.4f;
}  // namespace

LanguageDialog* LanguageDialog::create() {
    return tw::autoreleaseAfterInit(new LanguageDialog(), &LanguageDialog::init);
}

bool LanguageDialog::init() {
    if (!TargetDialog::init()) return false;
    ResourceHelper::addInterfaceSheet(kSheet);
    panel_ = ControlHelper::AddPictureOrPanel(kPanelFile, this, 0, tw::Node::INVALID_TAG, tw::Size::ZERO, kSheet);
    if (!panel_) return false;
    ScreenAdapterHelper::setPosition(panel_, GameApp::kDesignCentre, false, false, false, false);
    const tw::Size panel = panel_->getContentSize();

    if (tw::Sprite* globe = ControlHelper::addSpriteWithFrame(kGlobeFrame, panel_, 0, tw::Node::INVALID_TAG))
        globe->setPosition(panel.width / 2.f, panel.height - kGlobeDrop);

    const LanguageHelper* languages = LanguageHelper::getInstance();
    auto action = [this](tw::Ref* sender) { doAction(sender); };
    std::vector<tw::PictureButton*> buttons;
    OrmMenuItemSprite* close =
        ControlHelper::getMenuItemWithFrameName_NoSameSize("ui07_close.png", "ui07_close_h.png", kCloseTag, action);
    if (!close) return false;
    close->setPosition(panel.width - close->getContentSize().width * 0.55f,
                       panel.height - close->getContentSize().height * 0.55f);
    buttons.push_back(close);

    const auto& list = languages->getLanguages();
    const int rows = (int(list.size()) + kColumns - 1) / kColumns;
    float gridTop = kUnderGlobe;
    for (size_t i = 0; i < list.size(); ++i) {
        const bool spoken = list[i].tag == languages->getLanguage();
        const std::string frame = spoken ? kChosenItemFrame : kItemFrame;
        const std::string pressed = frame.substr(0, frame.size() - 4) + "_h.png";
        OrmMenuItemSprite* item =
            ControlHelper::getMenuItemWithFrameName_NoSameSize(frame, pressed, kFirstLanguageTag + int(i), action);
        if (!item) return false;
        item->setName(kNamePrefix + list[i].tag);
        const tw::Size size = item->getContentSize();
        // The last row's single language stands in the middle.
        const int row = int(i) / kColumns, column = int(i) % kColumns;
        const bool alone = row == rows - 1 && list.size() % kColumns == 1;
        const float rowWidth = kColumns * size.width + (kColumns - 1) * kColumnGap;
        const float x =
            alone ? panel.width / 2.f
                  : (panel.width - rowWidth) / 2.f + size.width / 2.f + float(column) * (size.width + kColumnGap);
        // The grid stands in the middle of the room under the globe.
        if (i == 0) {
            const float gridHeight = float(rows) * size.height + float(rows - 1) * kRowGap;
            gridTop = kUnderGlobe + std::max(0.f, (panel.height - kUnderGlobe - gridHeight) / 2.f);
        }
        const float y = panel.height - gridTop - size.height / 2.f - float(row) * (size.height + kRowGap);
        item->setPosition(x, y);
        if (tw::Label* name =
                ControlHelper::getLabel(kFont, list[i].name, ControlHelper::readableFontSize(kNameFontSize))) {
            tw::TextFitRule fit;
            fit.maxWidth = size.width - 2.f * kNameRoom;
            fit.maxHeight = size.height - 16.f;
            fit.minScale = ControlHelper::readableFitFloor(kNameFontSize, 0.7f);
            fit.maxLines = 2;
            name->setFit(fit);
            name->setTextColor(tw::Color4B::WHITE);
            // In the middle, a little above it as the button's face sits.
            name->setPosition(size.width / 2.f, size.height / 2.f + 2.f);
            item->addChild(name, 1);
        }
        if (spoken) spoken_ = item;
        items_.push_back(item);
        buttons.push_back(item);
    }
    menu_ = KMenu::createWithArray(buttons);
    if (!menu_) return false;
    panel_->addChild(menu_);
    menu_->setPosition(0.f, 0.f);

    const tw::Vec2 place = panel_->getPosition();
    AnimationHelper::playAnimationFadeIn(panel_, place + tw::Vec2(0.f, kDropPoints), place, kEntranceSeconds);
    return true;
}

void LanguageDialog::doAction(tw::Ref* sender) {
    if (chosen_) return;
    Dialog::doAction(sender);
    auto* button = dynamic_cast<tw::Node*>(sender);
    if (!button) return;
    if (button->getTag() == kCloseTag) {
        callRightListener();
        return;
    }
    const size_t index = size_t(button->getTag() - kFirstLanguageTag);
    const auto& list = LanguageHelper::getInstance()->getLanguages();
    if (button->getTag() < kFirstLanguageTag || index >= list.size()) return;
    chosen_ = true;
    TW_LOGI(kTag, "the player chose %s", list[index].tag.c_str());
    LanguageChange::request(list[index].tag);
    callRightListener();
}

tw::Node* LanguageDialog::preferredFocus() const { return spoken_; }

}  // namespace tarnwick
