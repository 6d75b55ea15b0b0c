/*
 * Builds a slider from three sprites and keeps knob, bar and value in step. changePosition must
 * run before a value is shown or the knob is dragged, because both track ends are 0 until then.
 * changeValue goes from value to fraction to pictures, while moveX goes from knob position to
 * fraction to value. Neither calls the delegate; the owner does that through excuteBackData.
 */
#include "game/widgets/OrmSlider.h"

#include <algorithm>

#include "engine/nodes/Sprite.h"

namespace tarnwick {

namespace {
tw::Sprite* frameSprite(const std::string& frameName) {
    // The sprite logs a missing frame by name.
    return tw::Sprite::createWithSpriteFrameName(frameName);
}
}  // namespace

OrmSlider* OrmSlider::create(const std::string& backgroundFrame, const std::string& barFrame,
                             const std::string& knobFrame) {
    return tw::autoreleaseAfterInit(
        new OrmSlider(), [&](OrmSlider& slider) { return slider.init(backgroundFrame, barFrame, knobFrame); });
}

bool OrmSlider::init(const std::string& backgroundFrame, const std::string& barFrame, const std::string& knobFrame) {
    if (!Node::init()) return false;
    setAnchorPoint(tw::Vec2(0.5f, 0.5f));
    // Fading the slider (a dialog's entrance) fades its three pictures with it.
    setCascadeOpacityEnabled(true);

    background_ = frameSprite(backgroundFrame);
    bar_ = frameSprite(barFrame);
    knob_ = frameSprite(knobFrame);
    if (!background_ || !bar_ || !knob_) return false;

    addChild(background_, 0);
    setContentSize(background_->getContentSize());
    background_->setPosition(getContentSize().width / 2, getContentSize().height / 2);

    addChild(bar_, 0);
    barWidth_ = bar_->getContentSize().width;

    addChild(knob_, 0);
    return true;
}

void OrmSlider::changePosition(const tw::Vec2& barWorldPosition, const tw::Vec2& knobWorldPosition) {
    bar_->setPosition(convertToNodeSpace(barWorldPosition));
    bar_->setAnchorPoint(tw::Vec2(0.f, 0.5f));
    // The anchor is now the left edge, so that scaling shrinks the bar towards it; half a width is
    // taken off to keep the bar in place. A bar 80 wide centred at x = 100 gives a track from 60
    // to 140.
    bar_->setPositionX(bar_->getPositionX() - barWidth_ / 2);
    leftX_ = bar_->getPositionX();
    rightX_ = leftX_ + barWidth_;
    knob_->setPosition(convertToNodeSpace(knobWorldPosition));
}

void OrmSlider::showFraction(float fraction) {
    fraction = std::clamp(fraction, 0.f, 1.f);
    knob_->setPositionX(leftX_ + fraction * barWidth_);
    bar_->setScaleX(fraction);
}

void OrmSlider::changeValue(float value) {
    const float range = maxValue_ - minValue_;
    showFraction(range != 0.f ? (value - minValue_) / range : 0.f);
    // The value is stored unclamped: with a range of 0..100, 150 puts the knob at the right end
    // but getValue returns 150.
    setValue(value);
}

bool OrmSlider::isContainPosition(const tw::Vec2& worldPoint) const {
    return knob_->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}

void OrmSlider::moveX(float dx) {
    // On a track from 60 to 140, a knob at 130 dragged by 30 stops at 140, which gives fraction 1
    // and the maximum value.
    const float x = std::clamp(knob_->getPositionX() + dx, leftX_, rightX_);
    knob_->setPositionX(x);
    const float fraction = barWidth_ > 0.f ? (x - leftX_) / barWidth_ : 0.f;
    bar_->setScaleX(fraction);
    setValue(minValue_ + fraction * (maxValue_ - minValue_));
}

void OrmSlider::excuteBackData() {
    if (delegate_) delegate_->sliderChangeValue(this);
}

}  // namespace tarnwick
