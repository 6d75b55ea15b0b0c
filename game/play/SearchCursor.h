#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Node.h"

namespace tw {
class Sprite;
}  // namespace tw

namespace tarnwick {

class GameMapLayer;

// The reticle a level is searched with from the keyboard or a game controller: a child of the
// scene picture (GameMapLayer), drawn over the picture and under the tray. It points at a world
// point inside its search area (the screen above the tray); moved towards the area's edge it
// stops kEdgeMargin points short and pans the picture instead, as far as the picture goes, then
// goes on to the edge. The keyboard's focus (FocusNavigator) moves it, taps at it and zooms about
// it; it shows only while the keyboard or a pad is being used.
class SearchCursor : public tw::Node {
public:
    static constexpr int kTag = 0x5c;
    static constexpr int kZOrder = 50;
    static constexpr const char* kFrame = "ui11_reticle.png";
    // How far from the area's edge the picture starts to pan, in points (at most a quarter of
    // the area's side).
    static constexpr float kEdgeMargin = 96.f;

    // A cursor at the middle of `area`; it draws nothing when its picture is missing, and still
    // points.
    static SearchCursor* create(const tw::Rect& area);
    bool initWithArea(const tw::Rect& area);

    // The world point it points at (its position: the picture layer lies at the world's origin).
    tw::Vec2 getPoint() const { return getPosition(); }
    // The screen part it moves in, in world points; a point outside it is brought inside.
    void setArea(const tw::Rect& area);
    const tw::Rect& getArea() const { return area_; }
    // Moves by `delta` world points, panning the picture near the edges (see above).
    void moveBy(const tw::Vec2& delta);
    // Zooms the picture by `factor` about the point it points at.
    void zoom(float factor);
    // Pans the picture by `delta` world points (the cursor stays where it is on the screen).
    void pan(const tw::Vec2& delta);

    const char* getTypeName() const override { return "SearchCursor"; }

protected:
    SearchCursor() = default;

private:
    GameMapLayer* picture() const;
    tw::Rect innerArea() const;

    tw::Rect area_;
    tw::Sprite* reticle_ = nullptr;
};

}  // namespace tarnwick
