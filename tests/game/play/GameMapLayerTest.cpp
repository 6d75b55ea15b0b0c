#include <gtest/gtest.h>

#include "tests/support/PlayTestSupport.h"

using tarnwick::GameMapLayer;
using tarnwick::ScreenAdapterHelper;
using tw::Vec2;
using tw::testing::PlayWorld;

namespace {

// A point of the picture with no object under it (between the fixture's rows).
const Vec2 kEmpty(512.f, 440.f);

int misses(PlayWorld& w) { return w.audio().effectCount("sounds/tap_error.mp3"); }
int finds(PlayWorld& w) { return w.audio().effectCount("sounds/tap_correct.mp3"); }

}  // namespace

TEST(GameMapLayer, PlacesObjectsAtTheCentreOfTheirRectangles) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    w.selectLevel("02", tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    // (100, 200) with height 50 on a 768-high map, an 80 x 50 picture: 518 + 25.
    EXPECT_TRUE(w.worldOf(w.target("obj01")).fuzzyEquals(Vec2(140, 543), 0.01f));
    EXPECT_EQ(w.picture()->getBackgroundPath(), "play02/bg.jpg");
    EXPECT_EQ(w.picture()->getObjectBatch()->getParent(), w.picture()->getBackground());
}

TEST(GameMapLayer, TheListsDecideWhichObjectsShowAndWhichCanBeFound) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    w.selectLevel("02", tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    // An ID in both lists is a decoy; an ID in neither is not shown.
    tarnwick::DataManager& d = w.data();
    d.shareResumeGameInfo()->names = {"obj01", "obj02", "obj03"};
    tarnwick::_SpriteNamesInfo_ decoys;
    decoys.names = {"obj03", "obj04"};
    decoys.length = 2;
    d.saveSpriteNamesInfo(decoys);
    w.picture()->resetGame();
    EXPECT_EQ(w.targetIds(), (std::vector<std::string>{"obj01", "obj02"}));
    ASSERT_EQ(w.picture()->getDecoys().size(), 2u);
    EXPECT_EQ(w.picture()->getDecoys()[0]->getName(), "obj03");
    EXPECT_EQ(w.picture()->getObjectBatch()->getChildrenCount(), 4u);
    // A tap on a decoy is a miss.
    w.harness.tap(w.worldOf(w.picture()->getDecoys()[0]));
    EXPECT_EQ(misses(w), 1);
    EXPECT_EQ(finds(w), 0);
}

TEST(GameMapLayer, TapsFindTheFirstTargetAndMissEverywhereElse) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    w.selectLevel("02", tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    // obj11 and obj12 overlap: the earlier in the map is found first.
    w.harness.tap(Vec2(760, 768 - 445));
    EXPECT_EQ(w.target("obj11"), nullptr);
    EXPECT_NE(w.target("obj12"), nullptr);
    EXPECT_EQ(finds(w), 1);
    EXPECT_EQ(w.tray()->getPictureEntries().size(), 11u);

    // A target already vanishing is a miss.
    tarnwick::MapTileSprite* one = w.target("obj01");
    const Vec2 at = w.worldOf(one);
    w.harness.tap(at);
    w.harness.tap(at);
    EXPECT_EQ(misses(w), 1);
    w.harness.advance(0.31f);
    EXPECT_EQ(w.picture()->getObjectBatch()->getChildByName("obj01"), nullptr) << "gone after 0.3 s";

    // The miss marker shows at the tap and keeps its size on the screen at any zoom.
    w.harness.tap(kEmpty);
    tw::Sprite* marker = w.picture()->getMissMarker();
    EXPECT_EQ(marker->getOpacity(), 255);
    const float onScreenAtR = marker->getScale() * w.picture()->getBackground()->getScale();
    w.picture()->setZoomScale(2.f);
    w.harness.tap(kEmpty);
    EXPECT_FLOAT_EQ(marker->getScale() * w.picture()->getBackground()->getScale(), onScreenAtR);
    w.harness.advance(0.45f);
    EXPECT_EQ(marker->getOpacity(), 0) << "faded over 0.4 s";
}

TEST(GameMapLayer, OneFingerTapsWithinTenPointsAndPansBeyond) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    w.picture()->setZoomScale(2.f);
    const Vec2 start = kEmpty;
    // 9 points and back: a tap (a miss here).
    w.harness.touchDown(0, start);
    w.harness.touchMove(0, start + Vec2(9, 0));
    w.harness.touchMove(0, start);
    w.harness.touchUp(0, start);
    EXPECT_EQ(misses(w), 1);
    // Reaching 10 points once makes it a pan, even ending where it began.
    const Vec2 before = w.picture()->getBackground()->getPosition();
    w.harness.touchDown(0, start);
    w.harness.touchMove(0, start + Vec2(10, 0));
    EXPECT_TRUE(w.picture()->getBackground()->getPosition().fuzzyEquals(before + Vec2(10, 0), 0.01f));
    w.harness.touchMove(0, start);
    w.harness.touchUp(0, start);
    EXPECT_EQ(misses(w), 1);
    EXPECT_EQ(w.picture()->getTrackedTouchCount(), 0u);
}

TEST(GameMapLayer, TwoFingersStillWithinFivePointsTapAtTheLastFinger) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    const Vec2 target = w.worldOf(w.target("obj01"));
    w.harness.touchDown(0, kEmpty);
    w.harness.touchDown(1, target);
    w.harness.touchMove(0, kEmpty + Vec2(4, 0));
    w.harness.touchUp(0, kEmpty + Vec2(4, 0));
    EXPECT_EQ(finds(w) + misses(w), 0) << "the first release of a pinch is no tap";
    w.harness.touchUp(1, target);
    EXPECT_EQ(finds(w), 1) << "the tap lands where the last finger lifted";
    EXPECT_EQ(w.target("obj01"), nullptr);

    // A move 5 points from the first finger's start makes the pinch no tap.
    const std::string id = w.targetIds().front();
    const Vec2 other = w.worldOf(w.target(id));
    w.harness.touchDown(0, kEmpty);
    w.harness.touchDown(1, other);
    w.harness.touchMove(0, kEmpty + Vec2(0, 5));
    w.harness.touchUp(0, kEmpty + Vec2(0, 5));
    w.harness.touchUp(1, other);
    EXPECT_EQ(finds(w) + misses(w), 1);
    EXPECT_NE(w.target(id), nullptr);
}

TEST(GameMapLayer, ThreeFingersNeverTapAndAFourthResetsTheGesture) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    w.harness.touchDown(0, kEmpty);
    w.harness.touchDown(1, kEmpty + Vec2(100, 0));
    w.harness.touchDown(2, kEmpty + Vec2(0, 100));
    EXPECT_EQ(w.picture()->getTrackedTouchCount(), 3u);
    w.harness.touchUp(2, kEmpty + Vec2(0, 100));
    w.harness.touchUp(1, kEmpty + Vec2(100, 0));
    EXPECT_EQ(misses(w), 0) << "no tap while other fingers are down";
    w.harness.touchUp(0, kEmpty);
    EXPECT_EQ(misses(w), 1) << "the finger left alone taps, nothing having moved";

    w.harness.touchDown(0, kEmpty);
    w.harness.touchDown(1, kEmpty + Vec2(100, 0));
    w.harness.touchDown(2, kEmpty + Vec2(0, 100));
    w.harness.touchDown(3, kEmpty + Vec2(100, 100));
    EXPECT_EQ(w.picture()->getTrackedTouchCount(), 0u) << "the fourth finger resets";
    const float scale = w.picture()->getBackground()->getScale();
    w.harness.touchMove(1, kEmpty + Vec2(300, 0));
    EXPECT_FLOAT_EQ(w.picture()->getBackground()->getScale(), scale) << "earlier fingers are ignored";
    for (int id : {0, 1, 2, 3}) w.harness.touchUp(id, kEmpty);
    EXPECT_EQ(misses(w), 1) << "the forgotten fingers' releases only clear the flags";
    EXPECT_FALSE(w.picture()->isMoved());
}

TEST(GameMapLayer, PinchZoomsByAQuarterOfTheSpreadPerMoveUpToTwiceTheBase) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE, {1280, 720});
    ASSERT_NE(w.start(), nullptr);
    const float r = ScreenAdapterHelper::getRealDesignScale();
    tw::Sprite* bg = w.picture()->getBackground();
    ASSERT_FLOAT_EQ(bg->getScale(), r);
    const Vec2 c = ScreenAdapterHelper::getTargetPoint(Vec2(512, 384));
    w.harness.touchDown(0, c - Vec2(50, 0));
    w.harness.touchDown(1, c + Vec2(50, 0));
    // Twice the start spread, held: every move event multiplies by 1.25.
    w.harness.touchMove(1, c + Vec2(150, 0));
    EXPECT_NEAR(bg->getScale(), r * 1.25f, 1e-4f);
    w.harness.touchMove(1, c + Vec2(150, 0));
    EXPECT_NEAR(bg->getScale(), r * 1.5625f, 1e-4f);
    w.harness.touchMove(1, c + Vec2(150, 0));
    w.harness.touchMove(1, c + Vec2(150, 0));
    EXPECT_FLOAT_EQ(bg->getScale(), 2.f * r) << "clamped at 2 R";
    // Closer than at the start: zooms out, never below R.
    for (int i = 0; i < 10; ++i) w.harness.touchMove(1, c - Vec2(40, 0));
    EXPECT_FLOAT_EQ(bg->getScale(), r);
    w.harness.touchUp(1, c);
    w.harness.touchUp(0, c);
    EXPECT_EQ(misses(w), 0);
}

// Two fingers that come down on one point give the pinch no spread to zoom by: moving them
// leaves the picture's scale and place as they were (no division by a zero spread), and is no
// tap; the next pinch zooms as usual.
TEST(GameMapLayer, TwoFingersDownOnOnePointDoNotZoom) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE, {1280, 720});
    ASSERT_NE(w.start(), nullptr);
    const float r = ScreenAdapterHelper::getRealDesignScale();
    tw::Sprite* bg = w.picture()->getBackground();
    const Vec2 place = bg->getPosition();
    const Vec2 c = ScreenAdapterHelper::getTargetPoint(Vec2(512, 384));
    w.harness.touchDown(0, c);
    w.harness.touchDown(1, c);
    w.harness.touchMove(1, c + Vec2(100, 0));
    w.harness.touchMove(0, c - Vec2(60, 0));
    EXPECT_FLOAT_EQ(bg->getScale(), r);
    EXPECT_TRUE(bg->getPosition().fuzzyEquals(place, 0.001f));
    w.harness.touchUp(1, c + Vec2(100, 0));
    w.harness.touchUp(0, c - Vec2(60, 0));
    EXPECT_EQ(finds(w) + misses(w), 0);

    w.harness.touchDown(0, c - Vec2(50, 0));
    w.harness.touchDown(1, c + Vec2(50, 0));
    w.harness.touchMove(1, c + Vec2(150, 0));
    EXPECT_NEAR(bg->getScale(), r * 1.25f, 1e-4f);
    w.harness.touchUp(1, c + Vec2(150, 0));
    w.harness.touchUp(0, c - Vec2(50, 0));
}

// The move rectangle allows exactly the picture outside the screen: at R none sideways on wide
// screens, none up and down on narrow ones, none at all on 4:3.
TEST(GameMapLayer, TheMoveRectangleFollowsScaleAndScreenShape) {
    struct Case {
        tw::Size frame;
        float zoom;  // in units of R
        float width, height;
    };
    // R of a frame: its larger ratio to the design over its smaller.
    const auto ratio = [](float w, float h) { return w / 1024.f / (h / 768.f); };
    const float r169 = ratio(1280.f, 720.f);
    const float r54 = 1024.f / 768.f / (1280.f / 1024.f);
    const float r195 = ratio(1688.f, 780.f), r219 = ratio(2520.f, 1080.f);
    const Case cases[] = {
        {{1024, 768}, 1.f, 0.f, 0.f},
        {{1024, 768}, 2.f, 1024.f, 768.f},
        {{1280, 720}, 1.f, 0.f, 768.f * (r169 - 1.f)},
        {{1280, 720}, 2.f, 1024.f * r169, 768.f * (2.f * r169 - 1.f)},
        // The widest phones: the same rule, with more of the picture above and below.
        {{1688, 780}, 1.f, 0.f, 768.f * (r195 - 1.f)},
        {{1688, 780}, 2.f, 1024.f * r195, 768.f * (2.f * r195 - 1.f)},
        {{2520, 1080}, 1.f, 0.f, 768.f * (r219 - 1.f)},
        {{2520, 1080}, 2.f, 1024.f * r219, 768.f * (2.f * r219 - 1.f)},
        // Narrower than 4:3 the roles swap: the picture overflows sideways at R.
        {{1280, 1024}, 1.f, 1024.f * (r54 - 1.f), 0.f},
        {{1280, 1024}, 2.f, 1024.f * (2.f * r54 - 1.f), 768.f * r54},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.frame.width)) + " at " + std::to_string(c.zoom) + " R");
        PlayWorld w(tarnwick::GAME_MODE_PICTURE, c.frame);
        ASSERT_NE(w.start(), nullptr);
        const float r = ScreenAdapterHelper::getRealDesignScale();
        w.picture()->setZoomScale(c.zoom * r);
        const tw::Rect& rect = w.picture()->getMoveRect();
        EXPECT_NEAR(rect.size.width, c.width, 0.01f);
        EXPECT_NEAR(rect.size.height, c.height, 0.01f);
        const Vec2 centre = ScreenAdapterHelper::getTargetPoint(Vec2(512, 384));
        EXPECT_NEAR(rect.getMidX(), centre.x, 0.01f);
        EXPECT_NEAR(rect.getMidY(), centre.y, 0.01f);
        // Panning far either way holds the picture at the rectangle's edge: its edge meets the
        // screen's, and nothing beyond the picture shows.
        const tw::Rect screen(tw::Engine::instance()->getVisibleOrigin(), tw::Engine::instance()->getVisibleSize());
        for (const float far : {3000.f, -3000.f}) {
            w.harness.touchDown(0, centre);
            w.harness.touchMove(0, centre + Vec2(far, far));
            w.harness.touchUp(0, centre + Vec2(far, far));
            const tw::Rect box = w.picture()->getBackground()->getBoundingBox();
            EXPECT_NEAR(far > 0.f ? box.getMinX() : box.getMaxX(), far > 0.f ? screen.getMinX() : screen.getMaxX(),
                        0.05f);
            EXPECT_NEAR(far > 0.f ? box.getMinY() : box.getMaxY(), far > 0.f ? screen.getMinY() : screen.getMaxY(),
                        0.05f);
        }
    }
}

TEST(GameMapLayer, ATouchOnTheTrayBarIsLeftToTheTray) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    const tw::Rect bar = w.tray()->getBar()->getBoundingBox();
    const Vec2 between(bar.getMinX() + 5.f, bar.getMaxY() - 5.f);
    EXPECT_TRUE(w.tray()->checkIsResponseTouch(between));
    w.picture()->setZoomScale(2.f);
    const Vec2 before = w.picture()->getBackground()->getPosition();
    w.harness.touchDown(0, between);
    w.harness.touchMove(0, between + Vec2(0, 100));
    w.harness.touchUp(0, between + Vec2(0, 100));
    EXPECT_EQ(w.picture()->getBackground()->getPosition(), before);
    EXPECT_EQ(misses(w), 0);
}

TEST(GameMapLayer, AHintCentresItsTargetAsFarAsTheBoundsAllow) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    w.picture()->setZoomScale(2.f);
    const Vec2 centre(512, 384);
    // obj13: well inside the picture; obj01: in its upper-left corner.
    w.picture()->excuteHint("obj13");
    EXPECT_TRUE(w.worldOf(w.target("obj13")).fuzzyEquals(centre, 0.05f));
    w.picture()->excuteHint("obj01");
    const Vec2 corner = w.worldOf(w.target("obj01"));
    EXPECT_LT(corner.x, centre.x);
    EXPECT_GT(corner.y, centre.y);
    const tw::Rect box = w.picture()->getBackground()->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 0.f, 0.05f);
    EXPECT_NEAR(box.getMaxY(), 768.f, 0.05f);
    // An ID that is no target changes nothing.
    const Vec2 before = w.picture()->getBackground()->getPosition();
    w.picture()->excuteHint("obj99");
    EXPECT_EQ(w.picture()->getBackground()->getPosition(), before);
    EXPECT_EQ(w.audio().effectCount("sounds/hint.mp3"), 2);
}

TEST(GameMapLayer, AReplayCentresThePictureAtItsBaseScale) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE, {1280, 720});
    ASSERT_NE(w.start(), nullptr);
    w.picture()->setZoomScale(2.5f);
    w.harness.touchDown(0, Vec2(600, 500));
    w.harness.touchMove(0, Vec2(200, 200));
    w.harness.touchUp(0, Vec2(200, 200));
    w.picture()->resetGame();
    tw::Sprite* bg = w.picture()->getBackground();
    EXPECT_FLOAT_EQ(bg->getScale(), ScreenAdapterHelper::getRealDesignScale());
    EXPECT_TRUE(bg->getPosition().fuzzyEquals(ScreenAdapterHelper::getTargetPoint(Vec2(512, 384)), 0.01f));
}

TEST(MapTileSprite, VanishesGrowingAndFadingAndLightsItsFrame) {
    PlayWorld w(tarnwick::GAME_MODE_PICTURE);
    ASSERT_NE(w.start(), nullptr);
    EXPECT_EQ(tarnwick::MapTileSprite::createWithSpriteFrameName("nothing_w.png"), nullptr);
    tarnwick::MapTileSprite* frame = w.tray()->getFrameEntries().front();
    frame->iconHighDisplay();
    EXPECT_EQ(frame->getSpriteFrameName(), "ui04_frame_h.png");
    frame->normalIconDisplay();
    EXPECT_EQ(frame->getSpriteFrameName(), "ui04_frame.png");

    tw::RefPtr<tarnwick::MapTileSprite> object(w.target("obj01"));
    object->excuteAnimationRemove();
    w.harness.advance(0.29f);
    EXPECT_NE(object->getParent(), nullptr);
    w.harness.advance(0.02f);
    EXPECT_EQ(object->getParent(), nullptr);
    EXPECT_FLOAT_EQ(object->getScale(), 1.4f);
    EXPECT_EQ(object->getOpacity(), 0);
}
