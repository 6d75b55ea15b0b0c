/*
 * Checks how a fixed 1024 x 768 design is fitted to screens of other shapes and where design
 * points land on them. computeAdaptation and placePoint get all their input as arguments, while
 * setPosition and getTargetPoint work from what setupScreenAdapter stored last. That stored state
 * outlives a test, so the tests that set it call resetForTests at their end.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Node.h"
#include "game/helper/ScreenAdapterHelper.h"

using tarnwick::ScreenAdapterHelper;

namespace {
constexpr tw::Size kDesign{1024.f, 768.f};
// The expected positions and sizes below are rounded to two decimals, so an exact comparison would
// fail.
constexpr float kTolerance = 0.01f;
}  // namespace

TEST(ScreenAdapterHelper, ComputesScaleSizeAndOffsetPerScreen) {
    struct Case {
        tw::Size frame;
        float scale;
        tw::Size real;
        tw::Vec2 offset;
    };
    // The scale is the larger frame-to-design ratio over the smaller: 1920 / 1024 = 1.875 and 1080
    // / 768 = 1.40625 give 4/3. The real size is the design times that, 1365.33 x 1024, and the
    // offset is half the growth: 341.33 / 2 = 170.67 and 256 / 2 = 128. A frame of twice the
    // design has equal ratios, so its scale stays 1.
    const Case cases[] = {
        {{1024, 768}, 1.f, {1024, 768}, {0, 0}},
        {{2048, 1536}, 1.f, {1024, 768}, {0, 0}},
        {{1920, 1080}, 4.f / 3.f, {1365.33f, 1024}, {170.67f, 128}},
        {{1280, 1024}, 1.0667f, {1092.27f, 819.2f}, {34.13f, 25.6f}},
    };
    for (const auto& c : cases) {
        auto a = ScreenAdapterHelper::computeAdaptation(c.frame, kDesign);
        SCOPED_TRACE(testing::Message() << "frame " << c.frame.width << "x" << c.frame.height);
        EXPECT_NEAR(a.realDesignScale, c.scale, 1e-3f);
        EXPECT_NEAR(a.realDesignSize.width, c.real.width, kTolerance);
        EXPECT_NEAR(a.realDesignSize.height, c.real.height, kTolerance);
        EXPECT_NEAR(a.offset.x, c.offset.x, kTolerance);
        EXPECT_NEAR(a.offset.y, c.offset.y, kTolerance);
        EXPECT_EQ(a.frameSize, c.frame);
        EXPECT_EQ(a.designSize, kDesign);
    }
}

TEST(ScreenAdapterHelper, PlacesPointsWithEdgeFlags) {
    struct Case {
        tw::Size frame;
        tw::Vec2 point;
        bool top, bottom, left, right;
        tw::Vec2 expected;
    };
    // Without flags a point moves by the offset. left and bottom keep their coordinate as given;
    // right and top add the offset twice, so x 1024 with right becomes 1024 + 2 * 170.67 =
    // 1365.33.
    const Case cases[] = {
        // On the design's own aspect every flag leaves the point where it is.
        {{1024, 768}, {10, 20}, true, false, true, false, {10, 20}},
        {{2048, 1536}, {10, 20}, false, true, false, true, {10, 20}},
        // Wider than 4:3.
        {{1920, 1080}, {0, 0}, false, false, false, false, {170.67f, 128}},
        {{1920, 1080}, {0, 0}, false, false, true, false, {0, 128}},
        {{1920, 1080}, {0, 0}, false, false, false, true, {341.33f, 128}},
        {{1920, 1080}, {1024, 768}, false, false, false, true, {1365.33f, 896}},
        {{1920, 1080}, {0, 0}, true, false, false, false, {170.67f, 256}},
        {{1920, 1080}, {0, 0}, false, true, false, false, {170.67f, 0}},
        // top wins over bottom, left over right.
        {{1920, 1080}, {0, 0}, true, true, true, true, {0, 256}},
        // Narrower than 4:3: top pins to the visible top edge.
        {{1280, 1024}, {0, 768}, true, false, false, false, {34.13f, 819.2f}},
        {{1280, 1024}, {0, 0}, false, true, false, false, {34.13f, 0}},
    };
    for (const auto& c : cases) {
        ScreenAdapterHelper::setupScreenAdapter(c.frame, kDesign);
        auto* node = tw::Node::create();
        ScreenAdapterHelper::setPosition(node, c.point, c.top, c.bottom, c.left, c.right);
        SCOPED_TRACE(testing::Message() << "frame " << c.frame.width << "x" << c.frame.height << " point (" << c.point.x
                                        << "," << c.point.y << ") flags " << c.top << c.bottom << c.left << c.right);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, kTolerance);
        EXPECT_NEAR(node->getPositionY(), c.expected.y, kTolerance);
        // getTargetPoint takes no right flag, so it has to agree with placePoint given false
        // there, even in the rows that set right.
        tw::Vec2 target = ScreenAdapterHelper::getTargetPoint(c.point, c.top, c.bottom, c.left);
        tw::Vec2 noRight = ScreenAdapterHelper::placePoint(ScreenAdapterHelper::getAdaptation(), c.point, c.top,
                                                           c.bottom, c.left, false);
        EXPECT_EQ(target, noRight);
        node->release();
    }
    ScreenAdapterHelper::resetForTests();
}

TEST(ScreenAdapterHelper, TargetPointNeverPinsToTheRightEdge) {
    ScreenAdapterHelper::setupScreenAdapter({1920, 1080}, kDesign);
    // The plain offset gives x = 1194.67; pinned to the right edge it would be 1365.33.
    tw::Vec2 p = ScreenAdapterHelper::getTargetPoint({1024, 768});
    EXPECT_NEAR(p.x, 1024 + 170.67f, kTolerance);
    EXPECT_NEAR(p.y, 768 + 128.f, kTolerance);
    ScreenAdapterHelper::resetForTests();
}

TEST(ScreenAdapterHelper, EverythingIsZeroBeforeSetup) {
    ScreenAdapterHelper::resetForTests();
    EXPECT_EQ(ScreenAdapterHelper::getRealDesignScale(), 0.f);
    EXPECT_EQ(ScreenAdapterHelper::getRealDesignSize(), tw::Size());
    EXPECT_EQ(ScreenAdapterHelper::getDesignSize(), tw::Size());
    // With nothing set up the offset is zero, so the point comes back unmoved.
    EXPECT_EQ(ScreenAdapterHelper::getTargetPoint({5, 6}), tw::Vec2(5, 6));
}

TEST(ScreenAdapterHelper, DegenerateFrameKeepsTheDesign) {
    // Both ratios are 0 here, and the larger over the smaller would be 0 / 0; the result is scale
    // 1 with no offset instead.
    auto a = ScreenAdapterHelper::computeAdaptation({0, 0}, kDesign);
    EXPECT_EQ(a.realDesignScale, 1.f);
    EXPECT_EQ(a.realDesignSize, kDesign);
    EXPECT_EQ(a.offset, tw::Vec2());
}
