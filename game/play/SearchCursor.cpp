#include "game/play/SearchCursor.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "game/play/GameMapLayer.h"

namespace tarnwick {

namespace {

tw::Vec2 clampInto(const tw::Vec2& p, const tw::Rect& r) {
    return tw::Vec2(std::clamp(p.x, r.getMinX(), r.getMaxX()), std::clamp(p.y, r.getMinY(), r.getMaxY()));
}

}  // namespace

SearchCursor* SearchCursor::create(const tw::Rect& area) {
    return tw::autoreleaseAfterInit(new SearchCursor(), &SearchCursor::initWithArea, area);
}

bool SearchCursor::initWithArea(const tw::Rect& area) {
    if (!tw::Node::init()) return false;
    setTag(kTag);
    if (tw::SpriteFrameCache::instance().getSpriteFrameByName(kFrame))
        reticle_ = tw::Sprite::createWithSpriteFrameName(kFrame);
    if (reticle_) {
        addChild(reticle_);
        setContentSize(reticle_->getContentSize());
        setAnchorPoint(tw::Vec2(0.5f, 0.5f));
        reticle_->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    }
    area_ = area;
    setPosition(tw::Vec2(area.getMidX(), area.getMidY()));
    return true;
}

void SearchCursor::setArea(const tw::Rect& area) {
    area_ = area;
    setPosition(clampInto(getPosition(), area_));
}

GameMapLayer* SearchCursor::picture() const { return dynamic_cast<GameMapLayer*>(getParent()); }

tw::Rect SearchCursor::innerArea() const {
    const float mx = std::min(kEdgeMargin, area_.size.width / 4.f);
    const float my = std::min(kEdgeMargin, area_.size.height / 4.f);
    return tw::Rect(area_.getMinX() + mx, area_.getMinY() + my, area_.size.width - 2.f * mx,
                    area_.size.height - 2.f * my);
}

void SearchCursor::moveBy(const tw::Vec2& delta) {
    tw::Vec2 p = getPosition() + delta;
    // Past the inner edge the picture comes to the cursor instead, as far as it can.
    const tw::Vec2 excess = p - clampInto(p, innerArea());
    if (GameMapLayer* map = picture(); map && (excess.x != 0.f || excess.y != 0.f)) p += map->panBy(-excess);
    setPosition(clampInto(p, area_));
}

void SearchCursor::zoom(float factor) {
    if (GameMapLayer* map = picture()) map->zoomAbout(getPoint(), factor);
}

void SearchCursor::pan(const tw::Vec2& delta) {
    if (GameMapLayer* map = picture()) map->panBy(delta);
}

}  // namespace tarnwick
