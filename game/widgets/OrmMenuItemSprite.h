#pragma once

#include "engine/nodes/PictureButton.h"

namespace tarnwick {

// A picture button whose pictures are centred on the button instead of pinned at its
// lower-left corner, so a pressed or disabled picture of another size than the normal one
// shows centred over it. The button's content size, and so its touch area, is exactly the
// normal picture's. Pictures are children tagged 1 (normal), 2 (selected) and 3 (disabled);
// colour and opacity cascade from the button to them.
class OrmMenuItemSprite : public tw::PictureButton {
public:
    static OrmMenuItemSprite* create(tw::Node* normal, tw::Node* selected, tw::Node* disabled = nullptr);
    static OrmMenuItemSprite* create(tw::Node* normal, tw::Node* selected, Callback callback);
    static OrmMenuItemSprite* create(tw::Node* normal, tw::Node* selected, tw::Node* disabled, Callback callback);

    // initWithNormalSprite is the base's: the picture setters it calls are the centring ones below.

    // Each setter replaces the picture of its role (the old one is removed with clean-up);
    // setting the current picture again does nothing.
    void setNormalImage(tw::Node* image) override;
    void setSelectedImage(tw::Node* image) override;
    void setDisabledImage(tw::Node* image) override;

    static constexpr int kNormalTag = 1;
    static constexpr int kSelectedTag = 2;
    static constexpr int kDisabledTag = 3;

    const char* getTypeName() const override { return "OrmMenuItemSprite"; }

protected:
    OrmMenuItemSprite() = default;

private:
    // Adds `image` in place of `current` under `tag`; returns false when nothing changed.
    bool replaceImage(tw::Node*& current, tw::Node* image, int tag);
};

}  // namespace tarnwick
