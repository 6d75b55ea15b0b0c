#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/events/EventListener.h"
#include "engine/nodes/Layer.h"

namespace tw {
class Event;
class ScrollView;
class SpriteFrame;
class Touch;
}  // namespace tw

namespace tarnwick {

class PageLayer;

// The paging part of the level chooser: the pages side by side, one screen width apart, seen
// through a centred window (a scroll view whose own dragging is off), turned by a horizontal
// swipe. The pages follow the finger; a swipe of 100 points turns one page (never past the
// first or the last), a shorter drag springs back when released. A touch that stays within
// 10 points of where it went down is a tap, offered to every box of every page. While the
// pages move, no touch is taken. Its parent, the chooser scene, shows the current page in
// its dots.
class ChooseMapLayer : public tw::Layer {
public:
    static constexpr float kTapSlop = 10.f;
    static constexpr float kTurnDistance = 100.f;
    static constexpr float kPageMoveSeconds = 0.5f;  // for a whole page width

    static ChooseMapLayer* create();
    bool init() override;

    // ceil(levels / 9); 0 for an empty catalogue.
    static int getPageNum();

    // true installs the swipe listener (replacing any earlier one), false removes it.
    void setToucEnable(bool enabled);
    void addTouchListener();
    void removeTocuhListener();
    // Moves every page so that the current one fills the window; touch is off meanwhile.
    void refreshScroll();
    // Shows `page` (clamped to the pages there are) at once, with no move: the chooser laid
    // out anew for another screen shape comes back where it was.
    void showPage(int page);
    // Turns `by` pages on (negative: back) as a swipe does, never past the first or the last;
    // false when there is no page that way or the pages are still moving.
    bool turnPage(int by);
    // The page move ended: touch on again.
    void excuteMoveEnd();
    // Shows the current page in the chooser scene's dots.
    void refreshDots();

    void onEnter() override;

    int getCurrentPage() const { return currentPage_; }
    bool isToucEnable() const { return touchEnabled_; }
    const std::vector<PageLayer*>& getPages() const { return pages_; }
    tw::ScrollView* getScrollView() const { return scrollView_; }

    const char* getTypeName() const override { return "ChooseMapLayer"; }

protected:
    ChooseMapLayer() = default;

private:
    bool onTouchBegan(tw::Touch* touch, tw::Event* event);
    void onTouchMoved(tw::Touch* touch, tw::Event* event);
    void onTouchEnded(tw::Touch* touch, tw::Event* event);
    void onTouchCancelled(tw::Touch* touch, tw::Event* event);

    tw::RefPtr<tw::SpriteFrame> boxFrame_;
    tw::RefPtr<tw::SpriteFrame> starFrame_;
    tw::RefPtr<tw::SpriteFrame> starUFrame_;
    tw::ScrollView* scrollView_ = nullptr;
    std::vector<PageLayer*> pages_;
    int currentPage_ = 1;
    tw::Vec2 touchDownPoint_;
    tw::Vec2 lastPoint_;
    bool tapping_ = false;
    bool dragging_ = false;
    bool touchEnabled_ = false;
    tw::RefPtr<tw::EventListenerTouchOneByOne> touchListener_;
};

}  // namespace tarnwick
