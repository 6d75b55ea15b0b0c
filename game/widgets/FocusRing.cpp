#include "game/widgets/FocusRing.h"

#include <algorithm>

#include "engine/assets/SpriteFrameCache.h"
#include "engine/nodes/Sprite.h"
#include "game/play/SearchCursor.h"

namespace tarnwick {

namespace {

// The frame's picture, or nullptr (quietly: the navigator has said once that the sheet is missing).
tw::Sprite* pictureOf(const char* frame) {
    if (!tw::SpriteFrameCache::instance().getSpriteFrameByName(frame)) return nullptr;
    return tw::Sprite::createWithSpriteFrameName(frame);
}

}  // namespace

FocusRing* FocusRing::create() { return tw::autoreleaseAfterInit(new FocusRing(), &FocusRing::init); }

bool FocusRing::init() {
    if (!tw::Node::init()) return false;
    for (tw::Sprite*& corner : corners_) {
        corner = pictureOf(kCornerFrame);
        if (corner) addChild(corner);
    }
    for (int i = 0; i < 4; ++i) {
        edges_[i] = pictureOf(i < 2 ? kEdgeAcrossFrame : kEdgeDownFrame);
        if (edges_[i]) addChild(edges_[i]);
    }
    setVisible(false);
    return true;
}

void FocusRing::surround(const tw::Rect& worldRect) {
    setVisible(true);
    const tw::Rect r(worldRect.getMinX() - kPadding, worldRect.getMinY() - kPadding,
                     worldRect.size.width + 2.f * kPadding, worldRect.size.height + 2.f * kPadding);
    // The corner picture is the top-left one; the others are it mirrored. A rectangle smaller
    // than two corners shrinks them so that they still meet.
    const tw::Size corner = corners_[0] ? corners_[0]->getContentSize() : tw::Size();
    const float shrink =
        corner.width > 0.f && corner.height > 0.f
            ? std::min({1.f, r.size.width / (2.f * corner.width), r.size.height / (2.f * corner.height)})
            : 1.f;
    const float cw = corner.width * shrink, ch = corner.height * shrink;
    const tw::Vec2 places[4] = {{r.getMinX() + cw / 2.f, r.getMaxY() - ch / 2.f},
                                {r.getMaxX() - cw / 2.f, r.getMaxY() - ch / 2.f},
                                {r.getMinX() + cw / 2.f, r.getMinY() + ch / 2.f},
                                {r.getMaxX() - cw / 2.f, r.getMinY() + ch / 2.f}};
    for (int i = 0; i < 4; ++i) {
        if (!corners_[i]) continue;
        corners_[i]->setPosition(places[i]);
        corners_[i]->setScaleX(shrink * (i % 2 == 0 ? 1.f : -1.f));
        corners_[i]->setScaleY(shrink * (i < 2 ? 1.f : -1.f));
    }
    // The edges fill the gaps between the corners; each picture's thickness is the line's.
    const float across = std::max(0.f, r.size.width - 2.f * cw);
    const float down = std::max(0.f, r.size.height - 2.f * ch);
    for (int i = 0; i < 4; ++i) {
        tw::Sprite* edge = edges_[i];
        if (!edge) continue;
        const tw::Size size = edge->getContentSize();
        if (size.width <= 0.f || size.height <= 0.f) continue;
        if (i < 2) {
            edge->setScaleX(across / size.width);
            edge->setScaleY((i == 0 ? 1.f : -1.f) * shrink);
            const float y =
                i == 0 ? r.getMaxY() - size.height * shrink / 2.f : r.getMinY() + size.height * shrink / 2.f;
            edge->setPosition(tw::Vec2(r.getMidX(), y));
        } else {
            edge->setScaleY(down / size.height);
            edge->setScaleX((i == 2 ? 1.f : -1.f) * shrink);
            const float x = i == 2 ? r.getMinX() + size.width * shrink / 2.f : r.getMaxX() - size.width * shrink / 2.f;
            edge->setPosition(tw::Vec2(x, r.getMidY()));
        }
        edge->setVisible(i < 2 ? across > 0.f : down > 0.f);
    }
}

tw::Node* FocusRing::rememberedFor(const tw::Node* scope) const {
    for (const auto& [s, target] : remembered_)
        if (s.get() == scope) return target.get();
    return nullptr;
}

void FocusRing::remember(tw::Node* scope, tw::Node* target) {
    if (!scope) return;
    // Scopes that have closed since are dropped with it.
    remembered_.erase(
        std::remove_if(remembered_.begin(), remembered_.end(),
                       [&](const auto& entry) { return entry.first.get() == scope || !entry.first->isRunning(); }),
        remembered_.end());
    if (target) remembered_.emplace_back(scope, target);
}

SearchCursor* FocusRing::getCursor() const { return static_cast<SearchCursor*>(cursor_.get()); }

void FocusRing::setCursor(SearchCursor* cursor) { cursor_ = cursor; }

}  // namespace tarnwick
