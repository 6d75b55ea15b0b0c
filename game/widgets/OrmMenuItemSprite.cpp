/*
 * Builds picture buttons and swaps their three pictures. The shorter create overloads all end in
 * the four-argument one, which runs the base initialiser on a new object. Each setter lets
 * replaceImage exchange the child, then centres the new picture on the button's content size. Only
 * the normal picture sets that size, so it must be in place before the others are centred.
 */
#include "game/widgets/OrmMenuItemSprite.h"

namespace tarnwick {

OrmMenuItemSprite* OrmMenuItemSprite::create(tw::Node* normal, tw::Node* selected, tw::Node* disabled) {
    return create(normal, selected, disabled, nullptr);
}

OrmMenuItemSprite* OrmMenuItemSprite::create(tw::Node* normal, tw::Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

OrmMenuItemSprite* OrmMenuItemSprite::create(tw::Node* normal, tw::Node* selected, tw::Node* disabled,
                                             Callback callback) {
    return tw::autoreleaseAfterInit(new OrmMenuItemSprite(), &OrmMenuItemSprite::initWithNormalSprite, normal, selected,
                                    disabled, std::move(callback));
}

bool OrmMenuItemSprite::replaceImage(tw::Node*& current, tw::Node* image, int tag) {
    // Going on with the same picture would add a child that already has a parent and then remove
    // it.
    if (image == current) return false;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    }
    if (current) removeChild(current, true);
    // This is a reference to the setter's own member, which becomes null when a picture is taken
    // away.
    current = image;
    return true;
}

void OrmMenuItemSprite::setNormalImage(tw::Node* image) {
    if (!replaceImage(normal_, image, kNormalTag)) return;
    if (image) {
        // A 100 x 40 picture makes the button 100 x 40 and sits at (50, 20).
        setContentSize(image->getContentSize());
        image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    updateImagesVisibility();
}

void OrmMenuItemSprite::setSelectedImage(tw::Node* image) {
    if (!replaceImage(selected_, image, kSelectedTag)) return;
    if (image) image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    updateImagesVisibility();
}

void OrmMenuItemSprite::setDisabledImage(tw::Node* image) {
    if (!replaceImage(disabled_, image, kDisabledTag)) return;
    if (image) image->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    updateImagesVisibility();
}

}  // namespace tarnwick
