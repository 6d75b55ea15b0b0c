#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/PictureButton.h"

namespace tw {
class Node;
class Sprite;
}  // namespace tw

namespace tarnwick {

class OrmMenuItemSprite;

// Factory of the picture nodes, picture buttons and text labels the screens are built from.
// A picture that cannot be made (a missing image file or frame) makes the whole request
// return nullptr, with a logged message naming the file or frame; nothing is added then.
class ControlHelper {
public:
    using Action = tw::PictureButton::Callback;

    // A picture of the image file, added to `parent` with that z-order and tag.
    static tw::Sprite* AddSprite(const std::string& imageFile, tw::Node* parent, int zOrder, int tag);
    // The same for a screen's main picture (a dialog's box), whose layout `declaredBy` declares
    // its size. When the file is missing or cannot be decoded, a plain panel of the declared
    // size takes its place (logged), so that what the screen puts on it, its buttons above all,
    // still shows; a picture of another size is logged as hasDeclaredSize says and shown.
    static tw::Sprite* AddPictureOrPanel(const std::string& imageFile, tw::Node* parent, int zOrder, int tag,
                                         const tw::Size& declared, const std::string& declaredBy);
    // Whether the picture has the size its layout declares (true when nothing is declared); a
    // picture of another size, most likely another picture put in its place, is logged naming
    // the file, both sizes and `declaredBy`.
    static bool hasDeclaredSize(const tw::Node* picture, const std::string& imageFile, const tw::Size& declared,
                                const std::string& declaredBy);
    // A picture of the named frame, added to `parent`; nullptr (and nothing added) when the
    // sprite-frame cache has no such frame.
    static tw::Sprite* addSpriteWithFrame(const std::string& frameName, tw::Node* parent, int zOrder, int tag);

    // A button of the image, pressed look: the same image tinted grey (166, 166, 166).
    static tw::PictureButton* menuItemSprite(const std::string& imageFile);
    static tw::PictureButton* menuItemSprite(const std::string& imageFile, const std::string& selectedImageFile);
    static tw::PictureButton* menuItemSpriteWithFrameName(const std::string& frameName,
                                                          const std::string& selectedFrameName);
    // The button whose pictures are centred on it (pressed picture may differ in size).
    static OrmMenuItemSprite* menuItemSpriteWithFrameName_NoSameSize(const std::string& frameName,
                                                                     const std::string& selectedFrameName);

    static tw::PictureButton* getMenuItem(const std::string& imageFile, int tag, Action action);
    static tw::PictureButton* getMenuItem(const std::string& imageFile, const std::string& selectedImageFile, int tag,
                                          Action action);
    static tw::PictureButton* getMenuItemWithFrameName(const std::string& frameName,
                                                       const std::string& selectedFrameName, int tag, Action action);
    static OrmMenuItemSprite* getMenuItemWithFrameName_NoSameSize(const std::string& frameName,
                                                                  const std::string& selectedFrameName, int tag,
                                                                  Action action);

    // A TrueType label of the text in the font file, boxed in `dimensions` (zero: one line).
    static tw::Label* getLabel(const std::string& fontFile, const std::string& text, int size,
                               const tw::Size& dimensions = tw::Size::ZERO,
                               tw::TextHAlignment hAlign = tw::TextHAlignment::Center,
                               tw::TextVAlignment vAlign = tw::TextVAlignment::Center);
    // A label of a font name (a system font such as "Arial" or a font file), one line,
    // centred horizontally, aligned to the top.
    static tw::Label* getLabel2(const std::string& fontName, const std::string& text, int size);

    // How much larger the texts a player reads (the tray's words, the dialogs' texts, the
    // tutorial) are drawn when the player asked for larger text.
    static constexpr float kLargeTextScale = 1.25f;
    // `size` as such a text is drawn now: scaled by kLargeTextScale (rounded) with larger text on.
    static int readableFontSize(int size);
    // A fit rule's least scale for a text of `size` drawn at readableFontSize(size): `least` of
    // `size` itself, so that larger text, where its place is full, gives way down to the floor of
    // the ordinary size rather than below it.
    static float readableFitFloor(int size, float least);
};

}  // namespace tarnwick
