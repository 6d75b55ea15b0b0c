#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"

namespace tw {
class Sprite;
}  // namespace tw

namespace tarnwick {

class SearchCursor;

// The ring the keyboard's and game controller's focus draws around what it marks: four rounded
// corners and four edges stretched between them, a few points outside the marked rectangle. A
// screen holds one, over everything else (FocusNavigator adds it to the running scene), and it
// keeps that screen's focus: the node marked, the focus each open dialog or screen had when
// something opened over it, and the search cursor last shown there. It holds what it keeps, so a
// node removed from the screen meanwhile is only found gone, never dangling.
class FocusRing : public tw::Node {
public:
    static constexpr const char* kCornerFrame = "ui11_focus_corner.png";
    static constexpr const char* kEdgeAcrossFrame = "ui11_focus_across.png";
    static constexpr const char* kEdgeDownFrame = "ui11_focus_down.png";
    // Points between the marked rectangle and the ring's inner side.
    static constexpr float kPadding = 5.f;

    // A hidden ring; without its pictures it draws nothing and keeps the focus all the same.
    static FocusRing* create();
    bool init() override;

    // Draws the ring around `worldRect` (the ring lies at the world's origin, in the scene) and
    // shows it.
    void surround(const tw::Rect& worldRect);

    // The node marked (nullptr before anything was).
    tw::Node* getTarget() const { return target_.get(); }
    void setTarget(tw::Node* target) { target_ = target; }
    // The focus scope the target belongs to (a dialog, or the screen).
    tw::Node* getScope() const { return scope_.get(); }
    void setScope(tw::Node* scope) { scope_ = scope; }
    // What `scope` had focused when another scope opened over it; nullptr when nothing is kept.
    tw::Node* rememberedFor(const tw::Node* scope) const;
    void remember(tw::Node* scope, tw::Node* target);
    // The search cursor shown on this screen last, to be hidden once it is not in use.
    SearchCursor* getCursor() const;
    void setCursor(SearchCursor* cursor);

    const char* getTypeName() const override { return "FocusRing"; }

protected:
    FocusRing() = default;

private:
    tw::Sprite* corners_[4] = {};  // top-left, top-right, bottom-left, bottom-right
    tw::Sprite* edges_[4] = {};    // top, bottom, left, right
    tw::RefPtr<tw::Node> target_;
    tw::RefPtr<tw::Node> scope_;
    std::vector<std::pair<tw::RefPtr<tw::Node>, tw::RefPtr<tw::Node>>> remembered_;
    tw::RefPtr<tw::Node> cursor_;
};

}  // namespace tarnwick
