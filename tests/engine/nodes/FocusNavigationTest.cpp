#include "engine/nodes/FocusNavigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/ButtonGroup.h"
#include "engine/nodes/PictureButton.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/DrawingTestSupport.h"
#include "tests/support/EngineHarness.h"

namespace tw {
namespace {

using Direction = FocusNavigation::Direction;
using Reach = FocusNavigation::Reach;

// A rectangle by its middle and size (y up).
Rect box(float x, float y, float w = 40.f, float h = 40.f) { return Rect(x - w / 2.f, y - h / 2.f, w, h); }

TEST(FocusNavigation, ReadingOrderGoesRowByRowFromTheTopLeft) {
    const struct {
        const char* what;
        std::vector<Rect> rects;
        std::vector<size_t> order;
    } cases[] = {
        {"a column, given bottom up", {box(100, 100), box(100, 200), box(100, 300)}, {2, 1, 0}},
        {"a row, given right to left", {box(300, 100), box(200, 100), box(100, 100)}, {2, 1, 0}},
        // A tray: a small button a little lower than the row's middle still belongs to the row.
        {"a ragged row", {box(94, 46, 68, 68), box(838, 62, 40, 72), box(922, 60, 88, 88)}, {0, 1, 2}},
        {"a grid with a corner button above",
         {box(220, 560), box(512, 560), box(80, 712, 88, 88), box(220, 374), box(512, 374)},
         {2, 0, 1, 3, 4}},
        {"nothing", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FocusNavigation::readingOrder(c.rects), c.order);
    }
}

TEST(FocusNavigation, AnArrowLeadsToTheNearestThatWayInLineFirst) {
    // A 3x2 grid of boxes and a back button in the top-left corner, off every column's line.
    const std::vector<Rect> rects = {box(220, 560), box(512, 560), box(804, 560),       box(220, 374),
                                     box(512, 374), box(804, 374), box(60, 712, 60, 60)};
    const struct {
        size_t from;
        Direction direction;
        Reach reach;
        std::optional<size_t> to;
    } cases[] = {
        {0, Direction::Right, Reach::Anywhere, 1},
        {1, Direction::Left, Reach::Anywhere, 0},
        {0, Direction::Down, Reach::Anywhere, 3},
        {4, Direction::Up, Reach::Anywhere, 1},
        {2, Direction::Right, Reach::Anywhere, {}},  // nothing beyond the right column
        {5, Direction::Down, Reach::Anywhere, {}},
        // Off the line: the back button is only reached when nothing lies in line.
        {3, Direction::Left, Reach::InLine, {}},
        {3, Direction::Left, Reach::Anywhere, 6},
        {0, Direction::Up, Reach::InLine, {}},
        {0, Direction::Up, Reach::Anywhere, 6},
        {2, Direction::Up, Reach::Anywhere, 6},
        {6, Direction::Down, Reach::Anywhere, 0},
        {6, Direction::Right, Reach::Anywhere, 0},   // across the gap, the nearest box
        {9, Direction::Right, Reach::Anywhere, {}},  // no such rectangle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " way " + std::to_string(int(c.direction)));
        EXPECT_EQ(FocusNavigation::neighbour(rects, c.from, c.direction, c.reach), c.to);
    }
}

TEST(FocusNavigation, OnlyButtonsATapCouldPressAreFound) {
    testing::EngineHarness harness;
    Scene* scene = Scene::create();
    Texture2D* texture = testing::solidTexture(40, 40, Color4B::WHITE);
    const auto button = [&](float x) {
        PictureButton* b =
            PictureButton::create(Sprite::createWithTexture(texture), Sprite::createWithTexture(texture));
        b->setPosition(x, 100);
        return b;
    };
    PictureButton* shown = button(100);
    PictureButton* disabled = button(200);
    PictureButton* hidden = button(300);
    PictureButton* inOffGroup = button(400);
    PictureButton* loose = button(500);  // in no group
    disabled->setEnabled(false);
    hidden->setVisible(false);
    ButtonGroup* on = ButtonGroup::createWithArray({shown, disabled, hidden});
    ButtonGroup* off = ButtonGroup::createWithArray({inOffGroup});
    off->setEnabled(false);
    on->setPosition(0, 0);
    off->setPosition(0, 0);
    scene->addChild(on);
    scene->addChild(off);
    scene->addChild(loose);
    EXPECT_TRUE(FocusNavigation::pressableButtons(scene).empty()) << "nothing is pressable before it runs";
    harness.run(scene);
    EXPECT_EQ(FocusNavigation::pressableButtons(scene), std::vector<PictureButton*>{shown});
    on->setVisible(false);
    EXPECT_TRUE(FocusNavigation::pressableButtons(scene).empty()) << "a hidden group hides its buttons";
    // The rectangle in world points, through every parent's move and scale.
    on->setVisible(true);
    on->setPosition(10, 20);
    on->setScale(2.f);
    const Rect r = FocusNavigation::worldRectOf(shown);
    const Vec2 middle = shown->convertToWorldSpace(Vec2(20, 20));
    EXPECT_NEAR(r.getMidX(), middle.x, 0.01f);
    EXPECT_NEAR(r.getMidY(), middle.y, 0.01f);
    EXPECT_NEAR(r.size.width, 80.f, 0.01f);
    EXPECT_NEAR(r.size.height, 80.f, 0.01f);
}

}  // namespace
}  // namespace tw
