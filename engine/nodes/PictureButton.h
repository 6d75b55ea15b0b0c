#pragma once

#include <functional>

#include "engine/nodes/Node.h"

namespace tw {

// A button made of pictures: normal, selected (pressed) and optional disabled; exactly one is
// visible according to the state. The base places each picture at the button's origin
// (anchor 0, 0); subclasses may place them differently by overriding the setters. The touch
// area is the button's content size, which is the normal picture's.
class PictureButton : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    static PictureButton* create(Node* normal, Node* selected, Node* disabled = nullptr, Callback callback = nullptr);
    virtual bool initWithNormalSprite(Node* normal, Node* selected, Node* disabled, Callback callback);

    virtual void setNormalImage(Node* image);
    virtual void setSelectedImage(Node* image);
    virtual void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_state_; }
    // Runs the callback when enabled.
    virtual void activate();
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The touch area in the parent's space.
    Rect rect() const;

    const char* getTypeName() const override { return "PictureButton"; }

protected:
    virtual void updateImagesVisibility();
    // Adds `image` (tag 1 normal, 2 selected, 3 disabled; z 0; anchored and placed at the
    // origin), removes the picture it replaces with clean-up and stores it in `slot`.
    void replaceImage(Node*& slot, Node* image, int tag);

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
    Callback callback_;
    bool selected_state_ = false;
    bool enabled_ = true;
};

}  // namespace tw
