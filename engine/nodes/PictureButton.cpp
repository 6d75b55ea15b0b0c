/*
 * Keeps up to three child pictures and shows the one that fits the button's enabled and pressed
 * state. Changes of picture or state end in one visibility pass, which picks the child to show and
 * hides the others. Touches are not read here: a caller reports them through the pressed-state
 * methods and activation, which runs the callback.
 */
#include "engine/nodes/PictureButton.h"

namespace tw {

namespace {
constexpr int kNormalTag = 1;
constexpr int kSelectedTag = 2;
constexpr int kDisabledTag = 3;
}  // namespace

PictureButton* PictureButton::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return autoreleaseAfterInit(new PictureButton(), &PictureButton::initWithNormalSprite, normal, selected, disabled,
                                std::move(callback));
}

bool PictureButton::initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = std::move(callback);
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    return true;
}

// The slots are plain pointers, so a slot must change together with the child list. The old
// picture is removed by pointer, because for a moment both children carry the same tag.
void PictureButton::replaceImage(Node*& slot, Node* image, int tag) {
    if (image == slot) return;
    if (image) {
        addChild(image, 0, tag);
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
    }
    if (slot) removeChild(slot, true);
    slot = image;
}

void PictureButton::setNormalImage(Node* image) {
    if (image == normal_) return;
    replaceImage(normal_, image, kNormalTag);
    // Clearing the normal picture leaves the last size, and so the touch area, in place.
    if (normal_) setContentSize(normal_->getContentSize());
    updateImagesVisibility();
}

void PictureButton::setSelectedImage(Node* image) {
    if (image == selected_) return;
    replaceImage(selected_, image, kSelectedTag);
    updateImagesVisibility();
}

void PictureButton::setDisabledImage(Node* image) {
    if (image == disabled_) return;
    replaceImage(disabled_, image, kDisabledTag);
    updateImagesVisibility();
}

void PictureButton::selected() {
    selected_state_ = true;
    updateImagesVisibility();
}

void PictureButton::unselected() {
    selected_state_ = false;
    updateImagesVisibility();
}

void PictureButton::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may remove the button (or its whole screen): keep it alive until it returns,
    // and call a copy so that replacing the callback from inside is harmless too.
    RefPtr<PictureButton> keep(this);
    Callback callback = callback_;
    callback(this);
}

// The pressed flag is left alone, so a button disabled while pressed shows as pressed when enabled
// again.
void PictureButton::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    updateImagesVisibility();
}

// Built from position, anchor and size alone, without scale or rotation: position (100, 50),
// anchor offset (20, 10) and size 40 x 20 give the rectangle (80, 40, 40, 20).
Rect PictureButton::rect() const {
    const Vec2 anchor = getAnchorPointInPoints();
    const Size& size = getContentSize();
    return Rect(getPosition().x - anchor.x, getPosition().y - anchor.y, size.width, size.height);
}

// Disabled outranks pressed. A state without its own picture falls back to the normal one, so a
// disabled button lacking a disabled picture looks normal even while pressed.
void PictureButton::updateImagesVisibility() {
    Node* shown = normal_;
    if (!enabled_) {
        if (disabled_) shown = disabled_;
    } else if (selected_state_ && selected_) {
        shown = selected_;
    }
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace tw
