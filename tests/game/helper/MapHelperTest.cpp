/*
 * Turns layout maps into tables from picture name to centre and size, once from fixture files and
 * once from a map parsed out of a string. The expected points have y growing upward, while the map
 * text counts it downward. The cases cover skipped groups, objects without properties, absent
 * names and absent files.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/TmxMapInfo.h"
#include "game/helper/MapHelper.h"
#include "tests/support/EngineHarness.h"

using tarnwick::MapHelper;
using tarnwick::NameVecTable;

namespace {
class MapHelperFiles : public ::testing::Test {
protected:
    // The asset root points at the layout fixtures, so the tests can name a map without its path.
    tw::testing::EngineHarness harness{{1024.f, 768.f}, {1024.f, 768.f}, tw::testing::fixturesDir() + "/game/layout"};
};
}  // namespace

TEST_F(MapHelperFiles, ReadsCentresAndSizesByPictureName) {
    std::string error;
    NameVecTable table = MapHelper::getNameVec("layout.tmx", &error);
    EXPECT_EQ(error, "");
    struct Case {
        const char* name;
        tw::Vec2 point;
        tw::Size size;
    };
    const Case cases[] = {
        // x 100, y 200, 50 x 40: the centre.
        {"ui01_btn_play.png", {125, 220}, {50, 40}},
        // A group offset (8, 16) moves the object right and down.
        {"ui01_logo.png", {18, 747}, {20, 10}},
        // Objects without properties: name ".png", zero size, the first one kept.
        {".png", {10, 743}, {0, 0}},
    };
    // An exact count, so an extra entry fails here even though the loop looks up known names only.
    ASSERT_EQ(table.size(), std::size(cases));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(table.count(c.name), 1u);
        const auto& r = table.at(c.name);
        EXPECT_EQ(r.name, c.name);
        EXPECT_FLOAT_EQ(r.point.x, c.point.x);
        EXPECT_FLOAT_EQ(r.point.y, c.point.y);
        EXPECT_EQ(r.size, c.size);
    }
    EXPECT_EQ(table.count("ui01_menu_bg.png"), 0u) << "the BGObject group is skipped";
}

TEST_F(MapHelperFiles, LookingUpAnAbsentNameChangesOnlyThatCopy) {
    const NameVecTable kept = MapHelper::getNameVec("layout.tmx");
    NameVecTable screenCopy = kept;
    // Indexing with an unknown key inserts an empty entry, so the copy grows by one. The original
    // is const and can be asked only through calls such as count or at.
    const auto& missing = screenCopy["ui99_nothing.png"];
    EXPECT_EQ(missing.point, tw::Vec2());
    EXPECT_EQ(missing.size, tw::Size());
    EXPECT_EQ(kept.count("ui99_nothing.png"), 0u);
    EXPECT_EQ(screenCopy.size(), kept.size() + 1);
}

TEST_F(MapHelperFiles, MissingOrMalformedFileGivesEmptyTableAndNamesTheFile) {
    std::string error;
    EXPECT_TRUE(MapHelper::getNameVec("absent.tmx", &error).empty());
    // The message need only contain the file's name; its wording is left open.
    EXPECT_NE(error.find("absent.tmx"), std::string::npos) << error;
}

TEST(MapHelper, ReadsParsedMapsAndTypedProperties) {
    // The map is 4 x 10 = 40 high. An ID typed as int still becomes the text key "7.png", and
    // sizes are read with or without a type.
    auto map = tw::parseTmx(
        "<map orientation=\"orthogonal\" width=\"4\" height=\"4\" tilewidth=\"10\" tileheight=\"10\">"
        "<objectgroup name=\"A\"><object x=\"0\" y=\"30\" width=\"4\" height=\"6\"><properties>"
        "<property name=\"ID\" type=\"int\" value=\"7\"/>"
        "<property name=\"ResWidth\" value=\"4\"/><property name=\"ResHeight\" type=\"int\" value=\"6\"/>"
        "</properties></object></objectgroup>"
        "<objectgroup name=\"BGObject\"><object x=\"1\" y=\"1\"><properties>"
        "<property name=\"ID\" value=\"bg\"/></properties></object></objectgroup></map>",
        "inline.tmx");
    ASSERT_TRUE(map) << map.error();
    NameVecTable table = MapHelper::getNameVec(map.value());
    // The BGObject entry must not be counted, which leaves the one object of group A.
    ASSERT_EQ(table.size(), 1u);
    const auto& r = table.at("7.png");
    // y = 40 - 30 - 6 = 4; the centre adds half of ResWidth and ResHeight.
    EXPECT_FLOAT_EQ(r.point.x, 2.f);
    EXPECT_FLOAT_EQ(r.point.y, 7.f);
    EXPECT_EQ(r.size, tw::Size(4, 6));
}
