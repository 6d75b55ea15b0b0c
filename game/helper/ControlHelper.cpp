/*
 * Creates sprites, buttons and labels in one step from picture files, sheet frames or fonts. The
 * button makers work in two layers: the menuItemSprite functions pair a normal and a pressed
 * sprite, and the getMenuItem functions add tag and callback through withTagAndAction. A picture
 * that cannot be loaded gives nullptr, which travels through both layers, so callers need just one
 * check on the result.
 */
#include "game/helper/ControlHelper.h"

#include "engine/nodes/Sprite.h"
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

namespace {
// 166 of 255 is about 65 percent in each channel, so the pressed picture darkens evenly without a
// colour cast.
constexpr tw::Color3B kPressedTint{166, 166, 166};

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

}  // namespace tarnwick
