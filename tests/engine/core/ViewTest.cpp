/*
 * Checks how View maps a design area in world units, with y upwards, to frame pixels, with y
 * downwards. Each test sets the frame size, then the design size with a policy, and compares
 * scale, visible area and converted points with worked values. The NoBorder tests run once for
 * every row of a shared table, while the ShowAll and rectangle tests use a single setup.
 */
#include <gtest/gtest.h>

#include "engine/core/View.h"

using namespace tw;

namespace {

// One table row: frame and design are the inputs, and the other fields are the expected results.
// visible and origin are in design units, not pixels.
struct NoBorderCase {
    Size frame;
    Size design;
    float scale;
    Size visible;
    Vec2 origin;
};

// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// NoBorderCase. Without it a failing row would be printed as raw bytes.
void PrintTo(const NoBorderCase& c, std::ostream* os) {
    *os << c.frame.width << "x" << c.frame.height << " on design " << c.design.width << "x" << c.design.height;
}

class NoBorderView : public ::testing::TestWithParam<NoBorderCase> {};

// Looser than the scale tolerance because table entries such as 34.1333 are rounded.
constexpr float kTolerance = 0.01f;

}  // namespace

// The game's design sizes: 1024x768, and the enlarged sizes it asks for on other aspect ratios
// (1365.33x1024 on 16:9, 1092.27x819.2 on 5:4).
INSTANTIATE_TEST_SUITE_P(
    Frames, NoBorderView,
    ::testing::Values(NoBorderCase{{1024, 768}, {1024, 768}, 1.f, {1024, 768}, {0, 0}},
                      NoBorderCase{{2048, 1536}, {1024, 768}, 2.f, {1024, 768}, {0, 0}},
                      NoBorderCase{{1920, 1080}, {1024, 768}, 1.875f, {1024, 576}, {0, 96}},
                      NoBorderCase{{1280, 1024}, {1024, 768}, 1.3333333f, {960, 768}, {32, 0}},
                      NoBorderCase{{1920, 1080}, {1365.3334f, 1024}, 1.40625f, {1365.3334f, 768}, {0, 128}},
                      NoBorderCase{{1280, 1024}, {1092.2667f, 819.2f}, 1.25f, {1024, 819.2f}, {34.1333f, 0}}));

// For 1920x1080 on 1024x768 the ratios are 1.875 and 1.40625, and the larger one wins. The frame
// then shows 1080 / 1.875 = 576 of the 768 units in height, and half of the missing 192 gives the
// origin y of 96.
TEST_P(NoBorderView, ScalesByTheLargerRatioAndCentresTheCroppedOverflow) {
    const NoBorderCase& c = GetParam();
    View view;
    view.setFrameSize(c.frame);
    view.setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NoBorder);
    EXPECT_NEAR(view.getScaleX(), c.scale, 1e-4f);
    EXPECT_NEAR(view.getScaleY(), c.scale, 1e-4f);
    EXPECT_NEAR(view.getVisibleSize().width, c.visible.width, kTolerance);
    EXPECT_NEAR(view.getVisibleSize().height, c.visible.height, kTolerance);
    EXPECT_NEAR(view.getVisibleOrigin().x, c.origin.x, kTolerance);
    EXPECT_NEAR(view.getVisibleOrigin().y, c.origin.y, kTolerance);

    // The visible area's corners are the frame's corners (y flipped).
    Vec2 bottomLeft = view.convertScreenToWorld(Vec2(0.f, c.frame.height));
    EXPECT_NEAR(bottomLeft.x, c.origin.x, kTolerance);
    EXPECT_NEAR(bottomLeft.y, c.origin.y, kTolerance);
    Vec2 topRight = view.convertScreenToWorld(Vec2(c.frame.width, 0.f));
    EXPECT_NEAR(topRight.x, c.origin.x + c.visible.width, kTolerance);
    EXPECT_NEAR(topRight.y, c.origin.y + c.visible.height, kTolerance);
    // The design centre is the frame centre.
    Vec2 centre = view.convertWorldToScreen(Vec2(c.design.width / 2, c.design.height / 2));
    EXPECT_NEAR(centre.x, c.frame.width / 2, kTolerance);
    EXPECT_NEAR(centre.y, c.frame.height / 2, kTolerance);
}

TEST_P(NoBorderView, PixelToWorldAndBackIsTheIdentity) {
    const NoBorderCase& c = GetParam();
    View view;
    view.setFrameSize(c.frame);
    view.setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::NoBorder);
    for (Vec2 pixel : {Vec2(0, 0), Vec2(17, 250), Vec2(c.frame.width - 1, c.frame.height - 3)}) {
        Vec2 back = view.convertWorldToScreen(view.convertScreenToWorld(pixel));
        EXPECT_TRUE(back.fuzzyEquals(pixel, 1e-3f)) << pixel.x << "," << pixel.y;
        // The transform has to agree with convertWorldToScreen(), so the same world point is sent
        // through both routes.
        Vec2 viaTransform = view.getWorldToScreenTransform().apply(view.convertScreenToWorld(pixel));
        EXPECT_TRUE(viaTransform.fuzzyEquals(pixel, 1e-3f)) << pixel.x << "," << pixel.y;
    }
}

TEST(View, ConvertsAWorldRectangleToATopLeftPixelRectangle) {
    View view;
    view.setFrameSize({2048, 1536});
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::NoBorder);
    Rect pixels = view.convertWorldRectToScreen(Rect(10, 700, 100, 50));
    EXPECT_FLOAT_EQ(pixels.origin.x, 20.f);
    // The pixel origin is the top edge, which lies at 700 + 50 = 750 in the world. That is 18
    // units below the top of the design, or 36 pixels at scale 2.
    EXPECT_FLOAT_EQ(pixels.origin.y, (768.f - 750.f) * 2.f);
    EXPECT_FLOAT_EQ(pixels.size.width, 200.f);
    EXPECT_FLOAT_EQ(pixels.size.height, 100.f);
}

TEST(View, ShowAllScalesByTheSmallerRatioAndShowsTheWholeDesign) {
    View view;
    view.setFrameSize({1920, 1080});
    view.setDesignResolutionSize(1024, 768, ResolutionPolicy::ShowAll);
    // 1080 / 768 = 1.40625 is below 1920 / 1024 = 1.875. The design is then 1024 * 1.40625 = 1440
    // pixels wide, which leaves 480 to split between two bars.
    EXPECT_NEAR(view.getScaleX(), 1.40625f, 1e-5f);
    EXPECT_EQ(view.getVisibleSize(), Size(1024, 768));
    // Bars left and right: the design's left edge is 240 pixels in.
    EXPECT_NEAR(view.convertWorldToScreen(Vec2(0, 0)).x, 240.f, 1e-3f);
}
