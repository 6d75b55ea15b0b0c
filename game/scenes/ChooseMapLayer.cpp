#include "game/scenes/ChooseMapLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ScrollView.h"
#include "game/data/DataManager.h"
#include "game/helper/AnimationHelper.h"
#include "game/helper/ScreenAdapterHelper.h"
#include "game/scenes/ChooseMapScene.h"
#include "game/scenes/PageLayer.h"

namespace tarnwick {

namespace {
const char* const kTag = "ChooseMapLayer";
}

ChooseMapLayer* ChooseMapLayer::create() {
    return tw::autoreleaseAfterInit(new ChooseMapLayer(), &ChooseMapLayer::init);
}

int ChooseMapLayer::getPageNum() {
    const int levels = static_cast<int>(DataManager::getInstance()->getLevelInfos().size());
    if (levels <= 0) return 0;
    // Rounds up to nine levels a page: 18 levels stop at page 2, since 9 < 18 <= 18, and 19 go on
    // to page 3. Zero has to be handled before the loop, because no page would satisfy the
    // condition.
    int page = 1;
    while (!(9 * (page - 1) < levels && levels <= 9 * page)) ++page;
    return page;
}

bool ChooseMapLayer::init() {
    if (!tw::Layer::init()) return false;
    auto& frames = tw::SpriteFrameCache::instance();
    boxFrame_ = frames.getSpriteFrameByName("ui03_frame.png");
    starFrame_ = frames.getSpriteFrameByName("ui03_star.png");
    starUFrame_ = frames.getSpriteFrameByName("ui03_star_u.png");
    if (!boxFrame_ || !starFrame_ || !starUFrame_) {
        TW_LOGE(kTag, "the chooser's frames ui03_frame.png, ui03_star.png and ui03_star_u.png are missing");
        return false;
    }

    const tw::Size size = getContentSize();
    const float screenWidth = ScreenAdapterHelper::getRealDesignSize().width;
    scrollView_ = tw::ScrollView::create(tw::Size(size.width * 0.9f, size.height * 0.9f));
    if (!scrollView_) return false;
    scrollView_->setDirection(tw::ScrollView::Direction::Horizontal);
    addChild(scrollView_);
    // Dragging is done by this layer's own listener, so the scroll view must not react to the same
    // touches.
    scrollView_->setTouchEnabled(false);
    scrollView_->setPosition(size.width / 20.f, size.height / 20.f);

    const int pageCount = getPageNum();
    for (int i = 0; i < pageCount; ++i) {
        PageLayer* page = PageLayer::create(i + 1, boxFrame_.get(), starFrame_.get(), starUFrame_.get());
        if (!page) return false;
        scrollView_->addChild(page);
        // The conversion takes out the scroll view's own offset, so page i starts at i screen
        // widths from the left edge of the screen.
        page->setPosition(scrollView_->convertToNodeSpace(tw::Vec2(screenWidth * static_cast<float>(i), 0.f)));
        pages_.push_back(page);
    }

    setToucEnable(true);
    currentPage_ = 1;
    return true;
}

void ChooseMapLayer::onEnter() {
    tw::Layer::onEnter();
    // During init the layer has no parent yet, so this is the first point at which the dots can be
    // reached.
    refreshDots();
}

void ChooseMapLayer::setToucEnable(bool enabled) {
    touchEnabled_ = enabled;
    if (enabled) addTouchListener();
    else removeTocuhListener();
}

void ChooseMapLayer::addTouchListener() {
    // Dropping the old listener first keeps repeated enabling from registering two, which would
    // handle each touch twice.
    removeTocuhListener();
    touchListener_ = tw::EventListenerTouchOneByOne::create();
    // onTouchBegan accepts every touch, so together with swallowing, nothing beneath this layer
    // receives them while it listens.
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](tw::Touch* t, tw::Event* e) { return onTouchBegan(t, e); };
    touchListener_->onTouchMoved = [this](tw::Touch* t, tw::Event* e) { onTouchMoved(t, e); };
    touchListener_->onTouchEnded = [this](tw::Touch* t, tw::Event* e) { onTouchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](tw::Touch* t, tw::Event* e) { onTouchCancelled(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(), this);
}

void ChooseMapLayer::removeTocuhListener() {
    if (!touchListener_) return;
    if (touchListener_->isRegistered()) getEventDispatcher()->removeEventListener(touchListener_.get());
    touchListener_ = nullptr;
}

bool ChooseMapLayer::onTouchBegan(tw::Touch* touch, tw::Event*) {
    touchDownPoint_ = touch->getLocation();
    lastPoint_ = touchDownPoint_;
    tapping_ = true;
    dragging_ = false;
    return true;
}

void ChooseMapLayer::onTouchMoved(tw::Touch* touch, tw::Event*) {
    const tw::Vec2 point = touch->getLocation();
    // A small movement already shifts the pages but still counts as a tap; only a total of
    // kTapSlop or more rules the tap out.
    if (tapping_) dragging_ = true;
    if (!dragging_) return;
    const float total = point.x - touchDownPoint_.x;
    const float step = point.x - lastPoint_.x;
    if (std::fabs(total) >= kTapSlop) tapping_ = false;
    // The page turns during the drag, without waiting for the release. Dragging right goes back a
    // page and dragging left goes forward; at either end currentPage_ stays put and the pages
    // slide back.
    if (std::fabs(total) >= kTurnDistance) {
        dragging_ = false;
        if (total > 0.f) {
            if (currentPage_ > 1) --currentPage_;
        } else if (currentPage_ < getPageNum()) {
            ++currentPage_;
        }
        refreshScroll();
        return;
    }
    // The pages move by the distance since the last event, because the total would add earlier
    // movement again.
    for (PageLayer* page : pages_) page->setPositionX(page->getPositionX() + step);
    lastPoint_ = point;
}

void ChooseMapLayer::onTouchEnded(tw::Touch* touch, tw::Event*) {
    refreshScroll();
    if (!tapping_) return;
    const tw::Vec2 point = touch->getLocation();
    // A tap may replace the scene; the pages stay alive until the step ends.
    const std::vector<PageLayer*> pages = pages_;
    for (PageLayer* page : pages) page->responseTouchEvent(point);
}

void ChooseMapLayer::onTouchCancelled(tw::Touch*, tw::Event*) {}

void ChooseMapLayer::refreshScroll() {
    if (pages_.empty()) return;
    const float screenWidth = ScreenAdapterHelper::getRealDesignSize().width;
    const tw::Vec2 target =
        scrollView_->convertToNodeSpace(tw::Vec2((1.f - static_cast<float>(currentPage_)) * screenWidth, 0.f));
    const float delta = target.x - pages_.front()->getPositionX();
    if (delta != 0.f) setToucEnable(false);
    const float duration = screenWidth > 0.f ? std::fabs(delta) * kPageMoveSeconds / screenWidth : 0.f;
    const bool reduced = AnimationHelper::isReducedMotion();
    for (size_t i = 0; i < pages_.size(); ++i) {
        PageLayer* page = pages_[i];
        page->stopAllActions();
        const tw::Vec2 end(static_cast<float>(i) * screenWidth + target.x, page->getPositionY());
        // With reduced motion the page is there at once; its callbacks still come in the sweep's time.
        std::vector<tw::FiniteTimeAction*> steps;
        if (reduced) {
            page->setPosition(end);
            steps.push_back(tw::DelayTime::create(duration));
        } else {
            steps.push_back(tw::MoveTo::create(duration, end));
        }
        if (i + 1 == pages_.size()) steps.push_back(tw::CallFunc::create([this]() { excuteMoveEnd(); }));
        steps.push_back(tw::CallFunc::create([this]() { refreshDots(); }));
        page->runAction(tw::Sequence::create(steps));
    }
}

void ChooseMapLayer::showPage(int page) {
    if (pages_.empty()) return;
    // A number out of range goes to the nearest page, so 0 shows page 1. The empty check above
    // keeps the upper bound from falling below the lower one.
    currentPage_ = std::clamp(page, 1, static_cast<int>(pages_.size()));
    const float screenWidth = ScreenAdapterHelper::getRealDesignSize().width;
    const tw::Vec2 target =
        scrollView_->convertToNodeSpace(tw::Vec2((1.f - static_cast<float>(currentPage_)) * screenWidth, 0.f));
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i]->stopAllActions();
        pages_[i]->setPositionX(static_cast<float>(i) * screenWidth + target.x);
    }
    refreshDots();
}

bool ChooseMapLayer::turnPage(int by) {
    const int page = currentPage_ + by;
    if (by == 0 || !touchEnabled_ || page < 1 || page > getPageNum()) return false;
    currentPage_ = page;
    refreshScroll();
    return true;
}

void ChooseMapLayer::excuteMoveEnd() { setToucEnable(true); }

void ChooseMapLayer::refreshDots() {
    if (auto* chooser = dynamic_cast<ChooseMapScene*>(getParent())) chooser->refreshDots(currentPage_);
}

}  // namespace tarnwick
