#pragma once

#include "engine/nodes/Node.h"

namespace tw {

class Sprite;

// Shows part of a sprite by percentage (0..100), bar kind: the midpoint is where the bar grows
// from and the change rate says which axes it grows on ((1, 0) left to right from midpoint
// (0, 0.5); (0, 1) bottom to top from (0.5, 0)). Its content size is the sprite's.
class ProgressBar : public Node {
public:
    static ProgressBar* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setPercentage(float percentage);  // clamped to 0..100
    float getPercentage() const { return percentage_; }
    void setMidpoint(const Vec2& midpoint) { midpoint_ = midpoint; }
    const Vec2& getMidpoint() const { return midpoint_; }
    void setBarChangeRate(const Vec2& rate) { changeRate_ = rate; }
    const Vec2& getBarChangeRate() const { return changeRate_; }
    Sprite* getSprite() const { return sprite_.get(); }
    // The shown part in the sprite's content space.
    Rect getVisibleRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
    const char* getTypeName() const override { return "ProgressBar"; }

private:
    RefPtr<Sprite> sprite_;
    float percentage_ = 0.f;
    Vec2 midpoint_{0.f, 0.5f};
    Vec2 changeRate_{1.f, 0.f};
};

}  // namespace tw
