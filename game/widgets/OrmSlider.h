#pragma once

#include <string>

#include "engine/nodes/Node.h"

namespace tw {
class Sprite;
}

namespace tarnwick {

class OrmSlider;

// Told when the finger leaves a slider (not during the drag).
class OrmSliderDelegate {
public:
    virtual ~OrmSliderDelegate() = default;
    virtual void sliderChangeValue(OrmSlider* slider) {}
};

// A horizontal slider: a background picture, a bar (the filled part of the track, scaled
// horizontally from its left end) and a knob drawn on top. The slider is as large as its
// background and anchored at its centre. The track runs from the bar's left end over the
// bar's unscaled width; the knob never leaves it. The owner feeds the drag (moveX) and calls
// excuteBackData when the finger is lifted.
class OrmSlider : public tw::Node {
public:
    // From three frames of the sprite-frame cache; nullptr when one is missing (logged).
    static OrmSlider* create(const std::string& backgroundFrame, const std::string& barFrame,
                             const std::string& knobFrame);
    // Keeps the base's virtual init visible beside this overload.
    using tw::Node::init;
    bool init(const std::string& backgroundFrame, const std::string& barFrame, const std::string& knobFrame);

    // Lays out the track from the bar's and the knob's places in world (screen) points: the
    // bar's left end stays where its centre point and width put it.
    void changePosition(const tw::Vec2& barWorldPosition, const tw::Vec2& knobWorldPosition);
    // Shows a value: moves the knob and scales the bar (the knob stays on the track even for
    // a value outside minimum..maximum).
    void changeValue(float value);
    // Whether a world point lies on the knob.
    bool isContainPosition(const tw::Vec2& worldPoint) const;
    // Drags the knob by dx points, clamped to the track; updates bar and value.
    void moveX(float dx);
    // Reports the value to the delegate, if there is one.
    void excuteBackData();

    virtual float getMinValue() const { return minValue_; }
    virtual void setMinValue(float value) { minValue_ = value; }
    virtual float getMaxValue() const { return maxValue_; }
    virtual void setMaxValue(float value) { maxValue_ = value; }
    virtual float getValue() const { return value_; }
    virtual void setValue(float value) { value_ = value; }
    virtual OrmSliderDelegate* getDelegate() const { return delegate_; }
    // The slider does not own the delegate.
    virtual void setDelegate(OrmSliderDelegate* delegate) { delegate_ = delegate; }

    tw::Sprite* getBackground() const { return background_; }
    tw::Sprite* getBar() const { return bar_; }
    tw::Sprite* getKnob() const { return knob_; }
    float getBarWidth() const { return barWidth_; }
    float getTrackLeftX() const { return leftX_; }
    float getTrackRightX() const { return rightX_; }

    const char* getTypeName() const override { return "OrmSlider"; }

protected:
    OrmSlider() = default;

private:
    // The knob's place on the track as 0..1.
    void showFraction(float fraction);

    tw::Sprite* background_ = nullptr;
    tw::Sprite* bar_ = nullptr;
    tw::Sprite* knob_ = nullptr;
    float barWidth_ = 0.f;
    float leftX_ = 0.f;
    float rightX_ = 0.f;
    float minValue_ = 0.f;
    float maxValue_ = 1.f;
    float value_ = 0.f;
    OrmSliderDelegate* delegate_ = nullptr;
};

}  // namespace tarnwick
