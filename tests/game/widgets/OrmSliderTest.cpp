/*
 * Checks a slider widget through its public calls: layout from three sprite frames, a value shown
 * as knob place and bar scale, dragging, hit testing and delegate reports. Each test builds its
 * own fixture, which registers the frames and runs a scene holding the slider before anything is
 * measured. Knob places are compared in world points, but track ends in the slider's own space,
 * whose x 0 lies at world x 362.
 */
#include <gtest/gtest.h>

#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "game/widgets/OrmSlider.h"
#include "tests/support/EngineHarness.h"
#include "tests/support/TestFrames.h"

using tarnwick::OrmSlider;
using tw::Vec2;

namespace {
// The value starts at -1, outside the 0 to 1 range, so an untouched recorder cannot pass for a
// report.
struct Recorder : tarnwick::OrmSliderDelegate {
    int calls = 0;
    float value = -1.f;
    void sliderChangeValue(OrmSlider* slider) override {
        ++calls;
        value = slider->getValue();
    }
};

// A 300 x 40 slider centred at (512, 400) whose 200-point bar is centred at (512, 400), so
// the track runs from world x 412 to 612.
struct SliderFixture {
    tw::testing::EngineHarness harness;
    OrmSlider* slider = nullptr;
    SliderFixture() {
        tw::testing::addTestFrame("bg.png", 300, 40);
        tw::testing::addTestFrame("bar.png", 200, 20);
        tw::testing::addTestFrame("knob.png", 30, 30);
        auto* scene = tw::Scene::create();
        slider = OrmSlider::create("bg.png", "bar.png", "knob.png");
        slider->setPosition(512, 400);
        scene->addChild(slider);
        harness.run(scene);
        slider->changePosition(Vec2(512, 400), Vec2(512, 400));
    }
    float knobWorldX() const { return slider->convertToWorldSpace(slider->getKnob()->getPosition()).x; }
};
}  // namespace

TEST(OrmSlider, TakesTheBackgroundsSizeAndLaysTheTrackOutFromTheBar) {
    SliderFixture f;
    EXPECT_EQ(f.slider->getContentSize(), tw::Size(300, 40));
    EXPECT_EQ(f.slider->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(f.slider->getBarWidth(), 200.f);
    // The bar is centred in the background: (300 - 200) / 2 = 50, and 50 + 200 = 250.
    EXPECT_FLOAT_EQ(f.slider->getTrackLeftX(), 50.f);
    EXPECT_FLOAT_EQ(f.slider->getTrackRightX(), 250.f);
    // A left-edge anchor keeps the bar's left end in place while its x scale changes.
    EXPECT_EQ(f.slider->getBar()->getAnchorPoint(), Vec2(0.f, 0.5f));
    EXPECT_EQ(OrmSlider::create("bg.png", "missing.png", "knob.png"), nullptr);
}

TEST(OrmSlider, ShowsAValueAsKnobPlaceAndBarScale) {
    SliderFixture f;
    struct Case {
        float value, knobX, barScale;
    };
    for (const Case& c : {Case{0.f, 412, 0.f}, Case{0.5f, 512, 0.5f}, Case{1.f, 612, 1.f}, Case{0.25f, 462, 0.25f}}) {
        f.slider->changeValue(c.value);
        EXPECT_NEAR(f.knobWorldX(), c.knobX, 0.01f) << "value " << c.value;
        EXPECT_NEAR(f.slider->getBar()->getScaleX(), c.barScale, 1e-5f) << "value " << c.value;
        EXPECT_FLOAT_EQ(f.slider->getValue(), c.value);
    }
}

TEST(OrmSlider, DraggingStopsAtTheEndsOfTheTrack) {
    SliderFixture f;
    f.slider->changeValue(0.5f);
    // 40 of the track's 200 points are 0.2, so 0.5 becomes 0.7.
    f.slider->moveX(40);
    EXPECT_NEAR(f.slider->getValue(), 0.7f, 1e-5f);
    // Unclamped, 0.7 + 500 / 200 would give 3.2.
    f.slider->moveX(500);
    EXPECT_FLOAT_EQ(f.slider->getValue(), 1.f);
    EXPECT_NEAR(f.knobWorldX(), 612, 0.01f);
    f.slider->moveX(-1000);
    EXPECT_FLOAT_EQ(f.slider->getValue(), 0.f);
    EXPECT_NEAR(f.knobWorldX(), 412, 0.01f);
    EXPECT_FLOAT_EQ(f.slider->getBar()->getScaleX(), 0.f);
}

TEST(OrmSlider, ValueOutsideTheRangeKeepsTheKnobOnTheTrack) {
    SliderFixture f;
    f.slider->changeValue(3.f);
    EXPECT_NEAR(f.knobWorldX(), 612, 0.01f);
    EXPECT_FLOAT_EQ(f.slider->getBar()->getScaleX(), 1.f);
}

TEST(OrmSlider, KnobHitTestFollowsTheKnob) {
    SliderFixture f;
    f.slider->changeValue(0.f);
    EXPECT_TRUE(f.slider->isContainPosition(Vec2(412, 400)));
    // The 30-point knob centred at (412, 400) reaches (427, 415), so this point near its corner
    // counts as inside: the hit area is a box, not a circle.
    EXPECT_TRUE(f.slider->isContainPosition(Vec2(426, 414)));
    EXPECT_FALSE(f.slider->isContainPosition(Vec2(512, 400)));
    f.slider->changeValue(0.5f);
    EXPECT_TRUE(f.slider->isContainPosition(Vec2(512, 400)));
}

TEST(OrmSlider, ReportsToItsDelegateOnlyWhenAsked) {
    SliderFixture f;
    Recorder recorder;
    f.slider->excuteBackData();  // no delegate: nothing happens
    f.slider->setDelegate(&recorder);
    f.slider->changeValue(0.5f);
    // -20 / 200 takes 0.5 to 0.4; neither this call nor changeValue reports to the delegate.
    f.slider->moveX(-20);
    EXPECT_EQ(recorder.calls, 0);
    f.slider->excuteBackData();
    EXPECT_EQ(recorder.calls, 1);
    EXPECT_NEAR(recorder.value, 0.4f, 1e-5f);
}
