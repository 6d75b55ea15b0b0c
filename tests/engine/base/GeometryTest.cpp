/*
 * Pins down the conventions of the geometry types with small worked numbers: the order in which
 * transforms combine, the sense of rotation, and whether a rectangle's edges belong to it. Code
 * that chains transforms depends on these, as swapping two of them moves the result.
 */
#include <gtest/gtest.h>

#include "engine/base/Geometry.h"

using namespace tw;

TEST(AffineTransform, ConcatAppliesTheFirstTransformFirst) {
    AffineTransform scale = AffineTransform::scaling(2.f, 3.f);
    AffineTransform move = AffineTransform::translation(10.f, 20.f);
    // Scaling (1, 1) gives (2, 3) and moving gives (12, 23); the other way round it is (11, 21),
    // then (22, 63).
    Vec2 p = scale.concat(move).apply(Vec2(1.f, 1.f));
    EXPECT_FLOAT_EQ(p.x, 12.f);
    EXPECT_FLOAT_EQ(p.y, 23.f);
    Vec2 q = move.concat(scale).apply(Vec2(1.f, 1.f));
    EXPECT_FLOAT_EQ(q.x, 22.f);
    EXPECT_FLOAT_EQ(q.y, 63.f);
}

TEST(AffineTransform, InvertedUndoesRotationScaleAndTranslation) {
    AffineTransform t = AffineTransform::rotationDegreesClockwise(30.f)
                            .concat(AffineTransform::scaling(2.f, 0.5f))
                            .concat(AffineTransform::translation(-7.f, 4.f));
    Vec2 p(13.f, -5.f);
    Vec2 back = t.inverted().apply(t.apply(p));
    EXPECT_TRUE(back.fuzzyEquals(p, 1e-4f)) << back.x << "," << back.y;
}

TEST(AffineTransform, ClockwiseRotationTurnsTheXAxisDownward) {
    Vec2 p = AffineTransform::rotationDegreesClockwise(90.f).apply(Vec2(1.f, 0.f));
    // The y axis points up, so a clockwise quarter turn takes (1, 0) to (0, -1).
    EXPECT_TRUE(p.fuzzyEquals(Vec2(0.f, -1.f), 1e-6f)) << p.x << "," << p.y;
}

TEST(Rect, ContainsItsEdgesAndIntersectsByOverlap) {
    Rect r(0.f, 0.f, 10.f, 5.f);
    EXPECT_TRUE(r.containsPoint(Vec2(10.f, 5.f)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5.f)));
    // The overlap spans x 5 to 10 and y 2 to 5, hence the size 5 by 3.
    EXPECT_EQ(r.intersection(Rect(5.f, 2.f, 10.f, 10.f)), Rect(5.f, 2.f, 5.f, 3.f));
    EXPECT_EQ(r.intersection(Rect(20.f, 20.f, 1.f, 1.f)).size, Size::ZERO);
}
