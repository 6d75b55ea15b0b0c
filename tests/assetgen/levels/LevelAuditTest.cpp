#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LevelDefinition.h"

using assetgen::DesignRect;
using assetgen::RgbaImage;
using namespace assetgen::levels;

namespace {

// 18 well-spaced, large, distinct objects above a bar along the bottom of the design.
std::vector<AuditObject> fairLevel() {
    std::vector<AuditObject> objects;
    const char* names[] = {"Apple", "Pear", "Plum", "Lime", "Kiwi", "Fig", "Date", "Melon", "Grape",
                           "Peach", "Lemon", "Mango", "Olive", "Guava", "Cherry", "Papaya", "Quince", "Banana"};
    for (int i = 0; i < 18; ++i) {
        AuditObject o;
        o.id = "obj" + std::to_string(i);
        o.name = names[i];
        o.emoji = std::string("E") + std::to_string(i);  // stands in for distinct emoji texts
        o.rect = {60.f + (i % 6) * 150.f, 200.f + (i / 6) * 160.f, 60.f, 50.f};
        o.contrast = 0.4f;
        objects.push_back(o);
    }
    return objects;
}

AuditLimits limits() {
    AuditLimits l;
    l.trayBar = {0, 0, 1024, 128};
    l.contrastFloor = 0.18f;
    l.sceneryEmoji = {"S1"};
    return l;
}

}  // namespace

TEST(LevelAudit, AcceptsAFairLevelAndReportsIt) {
    AuditReport report;
    std::string error;
    ASSERT_TRUE(auditLevel("01", fairLevel(), limits(), &report, &error)) << error;
    EXPECT_EQ(report.objects, 18);
    EXPECT_FLOAT_EQ(report.minShorterSide, 50.f);
    EXPECT_FLOAT_EQ(report.minContrast, 0.4f);
    EXPECT_EQ(report.overlappingPairs, 0);
}

TEST(LevelAudit, CountsWhatHangsInMidAirThatShouldStandButKeepsTheLevel) {
    std::vector<AuditObject> objects = fairLevel();
    objects[1].supported = false;                              // should stand on something
    objects[2].supported = false, objects[2].mayFloat = true;  // a bird, say
    AuditReport report;
    std::string error;
    ASSERT_TRUE(auditLevel("01", objects, limits(), &report, &error)) << error;
    EXPECT_EQ(report.unsupported, 1);
}

TEST(LevelAudit, RejectsEachUnfairLevelNamingTheObject) {
    struct Case {
        const char* what;
        std::function<void(std::vector<AuditObject>&)> breakIt;
        const char* object;   // expected in the message
        const char* because;  // expected in the message
    };
    const std::vector<Case> cases = {
        {"too small", [](auto& o) { o[3].rect.height = 30; }, "obj3", "shorter side"},
        {"covered by a later object",
         [](auto& o) { o[4].rect = o[2].rect; o[4].rect.x += 10; }, "obj2", "covered"},
        {"under the tray bar", [](auto& o) { o[5].rect.y = 100; }, "obj5", "tray bar"},
        {"cropped on a 5:4 screen", [](auto& o) { o[6].rect.x = 20; }, "obj6", "outside"},
        {"above the picture", [](auto& o) { o[6].rect.y = 740; }, "obj6", "outside"},
        {"duplicate name", [](auto& o) { o[7].name = "apple"; }, "obj7", "same name"},
        {"duplicate ID", [](auto& o) { o[8].id = "obj1"; }, "obj1", "ID is used twice"},
        {"duplicate emoji", [](auto& o) { o[9].emoji = o[0].emoji; }, "obj9", "same emoji"},
        {"emoji also drawn as scenery", [](auto& o) { o[10].emoji = "S1"; }, "obj10", "scenery"},
        {"unreadable name", [](auto& o) { o[11].name = "Pear_2"; }, "obj11", "name"},
        {"low contrast", [](auto& o) { o[12].contrast = 0.1f; }, "obj12", "contrast"},
        {"too few objects", [](auto& o) { o.pop_back(); }, "17 objects", "wanted 18"},
    };
    for (const Case& c : cases) {
        std::vector<AuditObject> objects = fairLevel();
        c.breakIt(objects);
        std::string error;
        EXPECT_FALSE(auditLevel("07", objects, limits(), nullptr, &error)) << c.what;
        EXPECT_NE(error.find("level 07"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.because), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelAudit, ToleratesASmallOverlapButCountsIt) {
    std::vector<AuditObject> objects = fairLevel();
    objects[1].rect.x = objects[0].rect.x + 50;  // 10 of 60 points wide: a sixth of obj0
    AuditReport report;
    std::string error;
    EXPECT_TRUE(auditLevel("01", objects, limits(), &report, &error)) << error;
    EXPECT_EQ(report.overlappingPairs, 1);
    EXPECT_NEAR(report.maxCoveredFraction, 1.f / 6.f, 1e-4);
}

TEST(LevelAudit, VariationSelectorsDoNotHideADuplicateEmoji) {
    std::vector<AuditObject> objects = fairLevel();
    objects[0].emoji = "\xE2\x98\x82";              // umbrella
    objects[1].emoji = "\xE2\x98\x82\xEF\xB8\x8F";  // umbrella, emoji presentation
    std::string error;
    EXPECT_FALSE(auditLevel("01", objects, limits(), nullptr, &error));
    EXPECT_NE(error.find("same emoji"), std::string::npos) << error;
}

TEST(LevelAudit, ReadableNames) {
    for (const char* good : {"Ox", "Teapot", "Fleur-de-lis", "Ball of Yarn", "Fire Extinguisher"})
        EXPECT_TRUE(isReadableName(good)) << good;
    for (const char* bad : {"", "A", "Pen 2", "Tea  pot", " Teapot", "Teapot ", "-Pot", "Caf\xC3\xA9",
                            "A name far too long to show"})
        EXPECT_FALSE(isReadableName(bad)) << bad;
}

namespace {

RgbaImage solid(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    RgbaImage image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, a});
    return image;
}

}  // namespace

TEST(LevelAudit, ContrastComparesTheObjectWithTheSceneAroundIt) {
    const RgbaImage scene = solid(100, 100, 200, 40, 40);
    EXPECT_NEAR(measureContrast(solid(20, 20, 200, 40, 40), scene, 40, 40), 0.f, 1e-3);
    const float white = measureContrast(solid(20, 20, 255, 255, 255), scene, 40, 40);
    const float pink = measureContrast(solid(20, 20, 230, 120, 120), scene, 40, 40);
    EXPECT_GT(white, 0.5f);
    EXPECT_GT(white, pink);
    EXPECT_GT(pink, 0.1f);
    // Transparent pixels are not the object; an empty frame has no contrast at all.
    EXPECT_EQ(measureContrast(solid(20, 20, 255, 255, 255, 0), scene, 40, 40), 0.f);
    // Only the band around the frame counts: a white patch right under the object does not.
    RgbaImage patched = scene;
    for (int y = 40; y < 60; ++y)
        for (int x = 40; x < 60; ++x)
            for (int k = 0; k < 3; ++k) patched.rgba[(y * 100 + x) * 4 + k] = 255;
    EXPECT_NEAR(measureContrast(solid(20, 20, 255, 255, 255), patched, 40, 40), white, 1e-4);
    // A frame at the picture's corner uses the part of the band inside the picture.
    EXPECT_NEAR(measureContrast(solid(20, 20, 255, 255, 255), scene, 0, 0), white, 1e-4);
}

TEST(LevelDefinition, ReadsALevelAndRejectsBadFields) {
    LevelDefinition level;
    std::string error;
    ASSERT_TRUE(parseLevelDefinition(
        "<level resid='03' folder='level03' title='Garden' theme='garden'>"
        "<object id='snail' name='Snail' emoji='x' place='low' size='small'/>"
        "<object id='bee' name='Bee' emoji='y'/></level>",
        "levels/level03.xml", &level, &error))
        << error;
    EXPECT_EQ(level.resid, "03");
    EXPECT_EQ(level.background, "bg");
    EXPECT_EQ(level.thumbnail, "thumb.png");
    ASSERT_EQ(level.objects.size(), 2u);
    EXPECT_EQ(level.objects[0].zone, Zone::Low);
    EXPECT_EQ(level.objects[0].size, SizeHint::Small);
    EXPECT_EQ(level.objects[1].zone, Zone::Any);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"<level", "not well-formed"},
        {"<levels/>", "no <level>"},
        {"<level resid='x3' folder='l' theme='t'/>", "resid"},
        {"<level resid='3' folder='../up' theme='t'/>", "folder"},
        {"<level resid='3' folder='l' theme=''/>", "theme"},
        {"<level resid='3' folder='l' theme='t'><object id='Bad Id' name='A' emoji='x'/></level>", "id must be"},
        {"<level resid='3' folder='l' theme='t'><object id='a' name='A' emoji=''/></level>", "no emoji"},
        {"<level resid='3' folder='l' theme='t'><object id='a' name='A' emoji='x' place='roof'/></level>", "place"},
        {"<level resid='3' folder='l' theme='t'><object id='a' name='A' emoji='x' size='huge'/></level>", "size"},
    };
    for (const auto& [xml, why] : bad) {
        EXPECT_FALSE(parseLevelDefinition(xml, "levels/bad.xml", &level, &error)) << xml;
        EXPECT_NE(error.find("levels/bad.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << xml << ": " << error;
    }
}
