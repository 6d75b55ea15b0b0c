#include "engine/base/Geometry.h"

#include <algorithm>

namespace tw {

const Vec2 Vec2::ZERO{0.f, 0.f};
const Vec2 Vec2::ANCHOR_MIDDLE{0.5f, 0.5f};
const Vec2 Vec2::ANCHOR_BOTTOM_LEFT{0.f, 0.f};
const Size Size::ZERO{0.f, 0.f};
const Rect Rect::ZERO{0.f, 0.f, 0.f, 0.f};
const AffineTransform AffineTransform::IDENTITY{};

// An empty rectangle still counts by its origin, so a union with Rect::ZERO stretches the result
// to include (0, 0).
Rect Rect::unionWithRect(const Rect& r) const {
    float minX = std::min(getMinX(), r.getMinX());
    float minY = std::min(getMinY(), r.getMinY());
    float maxX = std::max(getMaxX(), r.getMaxX());
    float maxY = std::max(getMaxY(), r.getMaxY());
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect Rect::intersection(const Rect& r) const {
    float minX = std::max(getMinX(), r.getMinX());
    float minY = std::max(getMinY(), r.getMinY());
    float maxX = std::min(getMaxX(), r.getMaxX());
    float maxY = std::min(getMaxY(), r.getMaxY());
    // Touching edges give an empty result: x ranges 0..2 and 2..5 yield minX = maxX = 2. The
    // origin is kept, so the result need not equal Rect::ZERO.
    if (maxX <= minX || maxY <= minY) return {minX, minY, 0.f, 0.f};
    return {minX, minY, maxX - minX, maxY - minY};
}

Rect AffineTransform::apply(const Rect& r) const {
    // Rotation or shear can make any corner the extreme one, so all four are transformed before
    // taking the bounds.
    Vec2 p[4] = {apply(Vec2{r.getMinX(), r.getMinY()}), apply(Vec2{r.getMaxX(), r.getMinY()}),
                 apply(Vec2{r.getMinX(), r.getMaxY()}), apply(Vec2{r.getMaxX(), r.getMaxY()})};
    float minX = p[0].x, maxX = p[0].x, minY = p[0].y, maxY = p[0].y;
    for (const Vec2& q : p) {
        minX = std::min(minX, q.x);
        maxX = std::max(maxX, q.x);
        minY = std::min(minY, q.y);
        maxY = std::max(maxY, q.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
    // identity is returned instead of dividing by zero.
    if (det == 0.f) return IDENTITY;
    float inv = 1.f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

// The move is applied last, so x and y are not scaled or rotated by this transform.
AffineTransform AffineTransform::translated(float x, float y) const { return concat(translation(x, y)); }

AffineTransform AffineTransform::translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
AffineTransform AffineTransform::scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

AffineTransform AffineTransform::rotationDegreesClockwise(float degrees) {
    // With y upward the matrix below turns counter-clockwise for positive angles, hence the minus:
    // 90 degrees sends (1, 0) to about (0, -1).
    float r = -degrees * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    return {cs, sn, -sn, cs, 0, 0};
}

}  // namespace tw
