#include "game/helper/ControlHelper.h"

#include <algorithm>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/ColorLayer.h"
#include "engine/nodes/Sprite.h"
#include "game/data/DataManager.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
constexpr const char* kTag = "ControlHelper";
constexpr tw::Color3B kPressedTint{166, 166, 166};
// The plain panel in place of a picture that cannot be shown: a dark wood brown, nearly opaque.
constexpr tw::Color4B kPanelColour{72, 52, 36, 235};

std::string sizeText(const tw::Size& size) {
    return std::to_string(int(std::lround(size.width))) + "x" + std::to_string(int(std::lround(size.height)));
}

tw::Sprite* fileSprite(const std::string& imageFile) {
    // Sprite::create logs the missing or undecodable file itself.
    return tw::Sprite::create(imageFile);
}

tw::Sprite* frameSprite(const std::string& frameName) {
    // The sprite logs a missing frame by name.
    return tw::Sprite::createWithSpriteFrameName(frameName);
}

// Shared by both button types, so each caller gets back the concrete type it passed in. It accepts
// nullptr, which lets the getMenuItem functions hand over a failed creation unchecked.
template <class Button>
Button* withTagAndAction(Button* button, int tag, ControlHelper::Action action) {
    if (!button) return nullptr;
    button->setTag(tag);
    button->setCallback(std::move(action));
    return button;
}
}  // namespace

tw::Sprite* ControlHelper::AddSprite(const std::string& imageFile, tw::Node* parent, int zOrder, int tag) {
    tw::Sprite* sprite = fileSprite(imageFile);
    // Without a parent the sprite is still returned, but zOrder and tag are not applied; the
    // caller has to set them when adding it.
    if (sprite && parent) parent->addChild(sprite, zOrder, tag);
    return sprite;
}

tw::Sprite* ControlHelper::AddPictureOrPanel(const std::string& imageFile, tw::Node* parent, int zOrder, int tag,
                                             const tw::Size& declared, const std::string& declaredBy) {
    if (tw::Sprite* picture = fileSprite(imageFile)) {
        hasDeclaredSize(picture, imageFile, declared, declaredBy);
        if (parent) parent->addChild(picture, zOrder, tag);
        return picture;
    }
    if (declared.width <= 0.f || declared.height <= 0.f) return nullptr;
    tw::Sprite* panel = tw::Sprite::create();
    tw::ColorLayer* plain = tw::ColorLayer::create(kPanelColour, declared.width, declared.height);
    if (!panel || !plain) return nullptr;
    panel->setContentSize(declared);
    panel->addChild(plain, -1);
    TW_LOGE(kTag, "the picture %s cannot be shown; a plain panel of %s (as %s declares) takes its place",
            imageFile.c_str(), sizeText(declared).c_str(), declaredBy.c_str());
    if (parent) parent->addChild(panel, zOrder, tag);
    return panel;
}

bool ControlHelper::hasDeclaredSize(const tw::Node* picture, const std::string& imageFile, const tw::Size& declared,
                                    const std::string& declaredBy) {
    if (!picture || declared.width <= 0.f || declared.height <= 0.f) return true;
    const tw::Size actual = picture->getContentSize();
    if (std::fabs(actual.width - declared.width) < 1.f && std::fabs(actual.height - declared.height) < 1.f) return true;
    TW_LOGW(kTag, "the picture %s is %s, %s declares %s; another picture may have taken its place", imageFile.c_str(),
            sizeText(actual).c_str(), declaredBy.c_str(), sizeText(declared).c_str());
    return false;
}

tw::Sprite* ControlHelper::addSpriteWithFrame(const std::string& frameName, tw::Node* parent, int zOrder, int tag) {
    tw::Sprite* sprite = frameSprite(frameName);
    if (sprite && parent) parent->addChild(sprite, zOrder, tag);
    return sprite;
}

// Builds the pressed look from the same picture. Two separate sprites are needed because the tint
// belongs to a sprite and must not colour the normal state.
tw::PictureButton* ControlHelper::menuItemSprite(const std::string& imageFile) {
    tw::Sprite* normal = fileSprite(imageFile);
    // Skipped when the first load failed, so a missing file is not tried and logged a second time.
    tw::Sprite* selected = normal ? fileSprite(imageFile) : nullptr;
    if (!normal || !selected) return nullptr;
    selected->setColor(kPressedTint);
    return tw::PictureButton::create(normal, selected);
}

tw::PictureButton* ControlHelper::menuItemSprite(const std::string& imageFile, const std::string& selectedImageFile) {
    // Both files are tried before the check, so if both are missing, both show up in the log at
    // once.
    tw::Sprite* normal = fileSprite(imageFile);
    tw::Sprite* selected = fileSprite(selectedImageFile);
    if (!normal || !selected) return nullptr;
    return tw::PictureButton::create(normal, selected);
}

tw::PictureButton* ControlHelper::menuItemSpriteWithFrameName(const std::string& frameName,
                                                              const std::string& selectedFrameName) {
    tw::Sprite* normal = frameSprite(frameName);
    tw::Sprite* selected = frameSprite(selectedFrameName);
    if (!normal || !selected) return nullptr;
    return tw::PictureButton::create(normal, selected);
}

// Takes the same two frames as menuItemSpriteWithFrameName but wraps them in OrmMenuItemSprite
// instead of PictureButton.
OrmMenuItemSprite* ControlHelper::menuItemSpriteWithFrameName_NoSameSize(const std::string& frameName,
                                                                         const std::string& selectedFrameName) {
    tw::Sprite* normal = frameSprite(frameName);
    tw::Sprite* selected = frameSprite(selectedFrameName);
    if (!normal || !selected) return nullptr;
    return OrmMenuItemSprite::create(normal, selected);
}

tw::PictureButton* ControlHelper::getMenuItem(const std::string& imageFile, int tag, Action action) {
    return withTagAndAction(menuItemSprite(imageFile), tag, std::move(action));
}

tw::PictureButton* ControlHelper::getMenuItem(const std::string& imageFile, const std::string& selectedImageFile,
                                              int tag, Action action) {
    return withTagAndAction(menuItemSprite(imageFile, selectedImageFile), tag, std::move(action));
}

tw::PictureButton* ControlHelper::getMenuItemWithFrameName(const std::string& frameName,
                                                           const std::string& selectedFrameName, int tag,
                                                           Action action) {
    return withTagAndAction(menuItemSpriteWithFrameName(frameName, selectedFrameName), tag, std::move(action));
}

// The settings panel makes its three buttons here. The tag set on the button is what the dialog's
// doAction later switches on, so it must be unique among the buttons sharing one action.
OrmMenuItemSprite* ControlHelper::getMenuItemWithFrameName_NoSameSize(const std::string& frameName,
                                                                      const std::string& selectedFrameName, int tag,
                                                                      Action action) {
    return withTagAndAction(menuItemSpriteWithFrameName_NoSameSize(frameName, selectedFrameName), tag,
                            std::move(action));
}

tw::Label* ControlHelper::getLabel(const std::string& fontFile, const std::string& text, int size,
                                   const tw::Size& dimensions, tw::TextHAlignment hAlign, tw::TextVAlignment vAlign) {
    return tw::Label::createWithTTF(text, fontFile, static_cast<float>(size), dimensions, hAlign, vAlign);
}

// Takes a system font name, where getLabel takes a font file. The zero size sets no fixed text
// box, and the alignment is fixed to centre and top.
tw::Label* ControlHelper::getLabel2(const std::string& fontName, const std::string& text, int size) {
    return tw::Label::createWithSystemFont(text, fontName, static_cast<float>(size), tw::Size::ZERO,
                                           tw::TextHAlignment::Center, tw::TextVAlignment::Top);
}

float ControlHelper::readableFitFloor(int size, float least) {
    const int readable = readableFontSize(size);
    return readable > 0 ? std::min(1.f, least * static_cast<float>(size) / static_cast<float>(readable)) : least;
}

int ControlHelper::readableFontSize(int size) {
    if (!DataManager::getInstance()->getPlayOptions().largeText) return size;
    return static_cast<int>(std::lround(static_cast<float>(size) * kLargeTextScale));
}

}  // namespace tarnwick
