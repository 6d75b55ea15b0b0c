#pragma once

#include <cmath>

namespace tw {

// A point or vector in points (design space unless a function says otherwise).
struct Vec2 {
    float x = 0.f;
    float y = 0.f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(const Vec2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(const Vec2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(const Vec2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(const Vec2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Compares floats exactly; positions that come out of arithmetic may differ by rounding, which
    // is what fuzzyEquals is for.
    constexpr bool operator==(const Vec2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vec2& o) const { return !(*this == o); }

    float length() const { return std::sqrt(x * x + y * y); }
    float distance(const Vec2& o) const { return (*this - o).length(); }
    constexpr Vec2 midpoint(const Vec2& o) const { return {(x + o.x) * 0.5f, (y + o.y) * 0.5f}; }
    // The tolerance applies to each axis separately, so the accepted area is a square: with
    // tolerance 1, an offset of (1, 1) matches although its distance is about 1.41.
    bool fuzzyEquals(const Vec2& o, float tolerance) const {
        return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
    }

    // The type is incomplete inside its own body, so the constants are only declared here and
    // defined in Geometry.cpp. The constexpr constructor lets them be set before any dynamic
    // initialisation runs.
    static const Vec2 ZERO;
    static const Vec2 ANCHOR_MIDDLE;
    static const Vec2 ANCHOR_BOTTOM_LEFT;
};

struct Size {
    float width = 0.f;
    float height = 0.f;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr bool operator!=(const Size& o) const { return !(*this == o); }
    // Both sides must be zero: a size of 0 by 5 has no area but is not zero here.
    constexpr bool isZero() const { return width == 0.f && height == 0.f; }

    static const Size ZERO;
};

// Axis-aligned rectangle: origin is the lower-left corner (y grows upward).
struct Rect {
    Vec2 origin;
    // Expected to be non-negative, and nothing normalises it: with origin 0, a width of -2 puts
    // getMaxX at -2, below getMinX, and containsPoint then matches nothing.
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }

    // Inclusive on every edge.
    constexpr bool containsPoint(const Vec2& p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Looks for a gap on each side and reports overlap when there is none, so shared edges count:
    // x ranges 0..2 and 2..5 intersect, 0..2 and 3..5 do not. For rectangles that merely touch,
    // intersection still returns zero size.
    constexpr bool intersectsRect(const Rect& r) const {
        return !(getMaxX() < r.getMinX() || r.getMaxX() < getMinX() || getMaxY() < r.getMinY() ||
                 r.getMaxY() < getMinY());
    }
    Rect unionWithRect(const Rect& r) const;
    Rect intersection(const Rect& r) const;  // empty (zero size) when they do not overlap
    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }

    static const Rect ZERO;
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct AffineTransform {
    // The defaults form the identity. (a, b) is where the unit x vector lands and (c, d) where the
    // unit y vector lands, before the translation is added.
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f;
    float tx = 0.f, ty = 0.f;

    Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this followed by `then` (apply this first). Inline: drawing runs it once for every node.
    AffineTransform concat(const AffineTransform& t) const {
        return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
                c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
    }
    AffineTransform inverted() const;
    AffineTransform translated(float x, float y) const;
    constexpr bool operator==(const AffineTransform& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
    constexpr bool operator!=(const AffineTransform& o) const { return !(*this == o); }

    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Clockwise rotation in degrees, as nodes use it.
    static AffineTransform rotationDegreesClockwise(float degrees);

    static const AffineTransform IDENTITY;
};

}  // namespace tw
