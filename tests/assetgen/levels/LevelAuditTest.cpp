#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/levels/LevelAudit.h"
#include "tools/assetgen/levels/LevelDefinition.h"

using assetgen::DesignRect;
using assetgen::RgbaImage;
using namespace assetgen::levels;

namespace {

// 40 well-spaced, distinct objects inside a band, seen whole, in the tray's colours. The names
// are made of letters that never hold one another ("Ab", "Ac", ... then "Bb"...).
std::vector<AuditObject> fairLevel() {
    std::vector<AuditObject> objects;
    for (int i = 0; i < 40; ++i) {
        AuditObject o;
        o.id = "obj" + std::to_string(i);
        o.name = std::string("Q") + static_cast<char>('a' + i / 8) + static_cast<char>('k' + i % 8);
        o.emoji = std::string("E") + std::to_string(i);  // stands in for distinct emoji texts
        o.rect = {110.f + (i % 10) * 80.f, 240.f + (i / 10) * 100.f, 50.f, 44.f};
        o.contrast = 0.4f;
        o.findability = 0.5f;
        o.support = "a shelf";
        o.reachable = {{"16:9", true}, {"21:9", true}};
        objects.push_back(o);
    }
    return objects;
}

AuditLimits limits() {
    AuditLimits l;
    l.contrastFloor = 0.18f;
    l.sceneryEmoji = {"S1"};
    return l;
}

// A shape on a 40 x 40 canvas: `inside(x, y)` says which pixels it covers.
ShapeMask shape(const std::function<bool(int, int)>& inside) {
    // Pixels are stored row by row, one entry each, so pixel (x, y) is entry y * 40 + x.
    ShapeMask m;
    m.width = m.height = 40;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) m.on.push_back(inside(x, y) ? 1 : 0);
    return m;
}
ShapeMask disc() {
    return shape([](int x, int y) { return (x - 20) * (x - 20) + (y - 20) * (y - 20) < 18 * 18; });
}
// A key-like outline: a ring on a long thin stem.
ShapeMask key(int stemLength) {
    return shape([=](int x, int y) {
        // The squared distance from the ring's centre (10, 20) keeps pixels more than 4 and less
        // than 9 away, which leaves a hole. The stem is 4 pixels high and starts at x = 18, where
        // it meets the ring; a small tooth hangs off it at x = 30 to 32.
        const int d = (x - 10) * (x - 10) + (y - 20) * (y - 20);
        return (d < 81 && d > 16) || (x >= 18 && x < 18 + stemLength && y >= 18 && y < 22) ||
               (x >= 30 && x < 33 && y >= 22 && y < 27);
    });
}

// A bar 8 wide and 34 long, turned 45 degrees about the canvas centre.
ShapeMask slantedBar() {
    return shape([](int x, int y) {
        const double u = (x - 20 + y - 20) / std::sqrt(2.0), v = (x - 20 - (y - 20)) / std::sqrt(2.0);
        return std::abs(u) < 17 && std::abs(v) < 4;
    });
}
// A boot-like outline: a tall leg on a foot pointing right, or left when mirrored.
ShapeMask boot(bool mirrored) {
    return shape([=](int x, int y) {
        const int mx = mirrored ? 39 - x : x;
        return (mx >= 8 && mx < 18 && y >= 4 && y < 34) || (mx >= 8 && mx < 34 && y >= 26 && y < 34);
    });
}
// Lines drawn on a shape wherever `line(x, y)` holds.
ShapeMask withLines(ShapeMask m, const std::function<bool(int, int)>& line) {
    m.lines.assign(m.on.size(), 0.f);
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.on[static_cast<size_t>(y) * m.width + x] && line(x, y))
                m.lines[static_cast<size_t>(y) * m.width + x] = 1.f;
    return m;
}

}  // namespace

TEST(LevelAudit, AcceptsAFairLevelAndReportsIt) {
    std::vector<AuditObject> objects = fairLevel();
    for (int i = 0; i < 30; ++i) objects[i].visibleFraction = 0.8f;  // tucked behind something
    AuditLimits l = limits();
    l.occludedShareFloor = 0.5f;
    AuditReport report;
    std::string error;
    ASSERT_TRUE(auditLevel("01", objects, 120, l, &report, &error)) << error;
    EXPECT_EQ(report.objects, 40);
    EXPECT_EQ(report.clutter, 120);
    EXPECT_FLOAT_EQ(report.minShorterSide, 44.f);
    EXPECT_FLOAT_EQ(report.minVisibleFraction, 0.8f);
    // 30 of the 40 objects are a fifth hidden, which gives 0.75 and clears the floor of 0.5.
    EXPECT_FLOAT_EQ(report.occludedShare, 0.75f);
    EXPECT_FLOAT_EQ(report.meanFindability, 0.5f);
}

TEST(LevelAudit, ReportsTheMediansOfSizeAndCoverAndTheShareTurned) {
    std::vector<AuditObject> objects = fairLevel();
    for (int i = 0; i < 20; ++i) objects[i].rotation = i % 2 ? 20.f : -40.f;
    for (int i = 0; i < 30; ++i) objects[i].visibleFraction = 0.6f;
    objects[2].supported = false, objects[2].mayFloat = true, objects[2].support = "floats";  // a bird, say
    AuditReport report;
    std::string error;
    ASSERT_TRUE(auditLevel("01", objects, 120, limits(), &report, &error)) << error;
    EXPECT_FLOAT_EQ(report.medianShorterSide, 44.f);
    EXPECT_FLOAT_EQ(report.medianVisibleFraction, 0.6f);
    EXPECT_FLOAT_EQ(report.turnedShare, 0.5f);
    EXPECT_EQ(report.unsupported, 0);

    struct Rule {
        const char* what;
        std::function<void(AuditLimits&)> set;
        const char* because;
    };
    const std::vector<Rule> rules = {
        {"first level drawn too small", [](AuditLimits& l) { l.medianShorterSideMin = 45; }, "below 45"},
        {"last levels drawn too large", [](AuditLimits& l) { l.medianShorterSideMax = 40; }, "above 40"},
        {"too much of each object shows", [](AuditLimits& l) { l.medianVisibleMax = 0.55f; }, "above 55"},
        {"too few turned", [](AuditLimits& l) { l.turnedShareFloor = 0.6f; }, "turned by 15"},
    };
    for (const Rule& rule : rules) {
        AuditLimits l = limits();
        rule.set(l);
        EXPECT_FALSE(auditLevel("21", objects, 120, l, nullptr, &error)) << rule.what;
        EXPECT_NE(error.find(rule.because), std::string::npos) << rule.what << ": " << error;
    }
}

TEST(LevelAudit, RejectsEachUnfairLevelNamingTheObject) {
    struct Case {
        const char* what;
        std::function<void(std::vector<AuditObject>&)> breakIt;
        const char* object;   // expected in the message
        const char* because;  // expected in the message
    };
    const std::vector<Case> cases = {
        {"too small to tap", [](auto& o) { o[3].rect.height = 19; }, "obj3", "shorter side"},
        {"too large to be hidden", [](auto& o) { o[3].rect.height = o[3].rect.width = 70; }, "obj3", "shorter side"},
        {"overlaps another, so a tap is ambiguous",
         [](auto& o) {
             o[4].rect = o[2].rect;
             o[4].rect.x += 10;
         },
         "obj4", "overlaps"},
        {"out of reach on the widest phones", [](auto& o) { o[5].reachable[1].second = false; }, "obj5", "on 21:9"},
        {"held by nothing", [](auto& o) { o[6].support.clear(); }, "obj6", "nothing holds it"},
        {"another of its kind in the scene", [](auto& o) { o[36].copies = 2; }, "obj36", "2 more of its kind"},
        {"hidden past 60 %", [](auto& o) { o[7].visibleFraction = 0.35f; }, "obj7", "can be seen"},
        {"tray colours differ", [](auto& o) { o[8].colourDifference = 13.f; }, "obj8", "tray"},
        {"a name inside another", [](auto& o) { o[9].name = "Long " + o[1].name; }, "obj9", "too close"},
        {"same name in another case", [](auto& o) { o[10].name = "qak"; }, "obj10", "too close"},
        {"duplicate ID", [](auto& o) { o[11].id = "obj1"; }, "obj1", "ID is used twice"},
        {"duplicate emoji", [](auto& o) { o[12].emoji = o[0].emoji; }, "obj12", "same emoji"},
        {"emoji also drawn as scenery", [](auto& o) { o[13].emoji = "S1"; }, "obj13", "scenery"},
        {"unreadable name", [](auto& o) { o[14].name = "Pear_2"; }, "obj14", "name"},
        {"low contrast", [](auto& o) { o[15].contrast = 0.1f; }, "obj15", "contrast"},
        {"found by no one", [](auto& o) { o[16].findability = 0.001f; }, "obj16", "findability"},
        {"a plain disc as silhouette", [](auto& o) { o[17].silhouette = disc(); }, "obj17", "blob"},
        {"a bare bar at a slant as silhouette", [](auto& o) { o[17].silhouette = slantedBar(); }, "obj17", "blob"},
        {"one silhouette the other's mirror image",
         [](auto& o) {
             o[18].silhouette = boot(false);
             o[19].silhouette = boot(true);
         },
         "obj19", "turned or mirrored"},
        {"two like silhouettes",
         [](auto& o) {
             o[18].silhouette = key(14);
             o[19].silhouette = key(15);
         },
         "obj19", "looks like"},
        {"too few objects", [](auto& o) { o.pop_back(); }, "39 objects", "wanted 40"},
    };
    for (const Case& c : cases) {
        std::vector<AuditObject> objects = fairLevel();
        c.breakIt(objects);
        std::string error;
        EXPECT_FALSE(auditLevel("07", objects, 120, limits(), nullptr, &error)) << c.what;
        EXPECT_NE(error.find("level 07"), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.object), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find(c.because), std::string::npos) << c.what << ": " << error;
    }
}

TEST(LevelAudit, RejectsASceneThatHidesTooLittleOrPaintsTooFewLookAlikes) {
    std::string error;
    EXPECT_FALSE(auditLevel("07", fairLevel(), 99, limits(), nullptr, &error));
    EXPECT_NE(error.find("99 painted look-alikes"), std::string::npos) << error;
    AuditLimits l = limits();
    l.occludedShareFloor = 0.5f;
    std::vector<AuditObject> objects = fairLevel();
    // 19 of 40 objects is 47.5%, just under the floor. If object 19, hidden by only 0.05, were
    // counted too, the share would be 50%.
    for (int i = 0; i < 19; ++i) objects[i].visibleFraction = 0.7f;
    objects[19].visibleFraction = 0.95f;  // hidden, but by less than a tenth: does not count
    EXPECT_FALSE(auditLevel("07", objects, 120, l, nullptr, &error));
    EXPECT_NE(error.find("47.5% of the objects are hidden"), std::string::npos) << error;
}

TEST(LevelAudit, SilhouetteMeasuresTellBlobsAndLikeShapes) {
    EXPECT_GT(shapeSolidity(disc()), 0.93f);
    EXPECT_GT(shapeSolidity(shape([](int x, int y) { return x > 5 && x < 30 && y > 2 && y < 38; })), 0.93f);  // a book
    EXPECT_LT(shapeSolidity(key(20)), 0.6f);
    EXPECT_EQ(shapeSolidity(shape([](int, int) { return false; })), 0.f);
    EXPECT_FLOAT_EQ(shapeLikeness(key(20), key(20)), 1.f);
    EXPECT_GT(shapeLikeness(key(14), key(15)), 0.86f);
    EXPECT_LT(shapeLikeness(key(20), disc()), 0.4f);
}

// A bar reads as plain at any slant; inner lines give a plain outline something to show; a
// mirrored or turned copy is told by its turned likeness and its moments, not the upright overlap.
TEST(LevelAudit, SilhouetteMeasuresSeeSlantsInnerLinesAndMirrors) {
    EXPECT_GT(shapePlainness(slantedBar()), 0.9f);
    EXPECT_GT(shapeSolidity(slantedBar()), 0.9f);
    EXPECT_FLOAT_EQ(shapeDetail(disc()), 0.f);
    const ShapeMask ball = withLines(disc(), [](int x, int y) { return x == 20 || y == 20; });  // two seams
    EXPECT_GT(shapeDetail(ball), 0.4f);
    AuditLimits l = limits();
    std::vector<AuditObject> objects = fairLevel();
    objects[17].silhouette = ball;
    std::string error;
    EXPECT_TRUE(auditLevel("07", objects, 120, l, nullptr, &error)) << "a disc with its seams drawn: " << error;

    EXPECT_LT(shapeLikeness(boot(false), boot(true)), 0.7f);
    EXPECT_GT(shapeTurnedLikeness(boot(false), boot(true)), 0.97f);
    EXPECT_LT(shapeMomentDistance(boot(false), boot(true)), 0.05f);
    EXPECT_GT(shapeLikeness(disc(), shape([](int x, int y) {  // the same disc, smaller and elsewhere
                                return (x - 12) * (x - 12) + (y - 26) * (y - 26) < 9 * 9;
                            })),
              0.9f);
    EXPECT_GT(shapeMomentDistance(boot(false), key(20)), 0.5f);
    EXPECT_LT(shapeTurnedLikeness(boot(false), key(20)), 0.8f);
}

TEST(LevelAudit, NamesCollideWhenOneHoldsTheOther) {
    EXPECT_TRUE(namesCollide("Drum", "Long Drum"));
    // Case is ignored, and a match inside a word is enough: "pen" begins "Pencil".
    EXPECT_TRUE(namesCollide("pen", "Pencil"));
    EXPECT_TRUE(namesCollide("Key", "key"));
    EXPECT_FALSE(namesCollide("Spoon", "Fork"));
}

TEST(LevelAudit, ThePackSharesNoEmojiAmongThreeLevelsAndGrowsHarder) {
    std::vector<PackLevel> levels;
    // Levels 01 to 09 each get an emoji of their own, and findability falls from 0.7 to 0.3 in
    // steps of 0.05; lower means harder.
    for (int i = 0; i < 9; ++i)
        levels.push_back({"0" + std::to_string(i + 1), {"E" + std::to_string(i)}, 0.7f - 0.05f * i});
    std::string error;
    EXPECT_TRUE(auditPack(levels, &error)) << error;
    // "E0" already belongs to level 01, so these two lines bring it to three levels. The third
    // copy counts only if the variation selector is ignored.
    levels[3].objectEmoji.push_back("E0");
    levels[6].objectEmoji.push_back("E0\xEF\xB8\x8F");  // the same emoji with a variation selector
    EXPECT_FALSE(auditPack(levels, &error));
    EXPECT_NE(error.find("3 levels (01, 04, 07)"), std::string::npos) << error;
    // With "E0" back in only two levels, the next failure has to come from difficulty.
    levels[6].objectEmoji.pop_back();
    // The last three levels now average 0.55 against 0.5 for the middle three, so the pack gets
    // easier towards its end.
    levels[8].meanFindability = 0.9f;  // the last third is no harder than the middle one
    EXPECT_FALSE(auditPack(levels, &error));
    EXPECT_NE(error.find("harder"), std::string::npos) << error;
}

TEST(LevelAudit, FindabilityFallsWithEachCueThatHidesAnObject) {
    const SearchCues open{0.45f, 0, 1.f, 64.f, 0.f, true};
    EXPECT_GT(findability(open), 0.85f) << "large, whole, upright and in view: seen at once";
    struct Case {
        const char* what;
        SearchCues cues;
    };
    const std::vector<Case> cases = {
        {"among look-alikes", {0.45f, 10, 1.f, 64.f, 0.f, true}},
        {"half covered", {0.45f, 0, 0.5f, 64.f, 0.f, true}},
        {"small", {0.45f, 0, 1.f, 22.f, 0.f, true}},
        {"turned", {0.45f, 0, 1.f, 64.f, 50.f, true}},
        {"out of the start view", {0.45f, 0, 1.f, 64.f, 0.f, false}},
        {"in its ground's colours", {0.1f, 0, 1.f, 64.f, 0.f, true}},
    };
    for (const Case& c : cases) EXPECT_LT(findability(c.cues), findability(open)) << c.what;
    // Upside down is as hard as it gets; turning further changes nothing.
    EXPECT_FLOAT_EQ(findability({0.45f, 0, 1.f, 64.f, 170.f, true}), findability({0.45f, 0, 1.f, 64.f, -150.f, true}));
    const float hardest = findability({0.f, 99, 0.4f, 20.f, 180.f, false});
    EXPECT_GT(hardest, 0.f);
    EXPECT_LT(hardest, 0.05f);
    EXPECT_GT(hardest, AuditLimits{}.findabilityFloor) << "the hardest a level makes an object is still fair";
}

TEST(LevelAudit, ReadableNames) {
    // The accepted names run from 2 to 17 characters and include inner hyphens and single spaces.
    for (const char* good : {"Ox", "Teapot", "Fleur-de-lis", "Ball of Yarn", "Fire Extinguisher"})
        EXPECT_TRUE(isReadableName(good)) << good;
    // Rejected are empty and one-letter names, digits, doubled or outer spaces, a leading hyphen,
    // a letter outside ASCII, and a name of 27 characters.
    for (const char* bad :
         {"", "A", "Pen 2", "Tea  pot", " Teapot", "Teapot ", "-Pot", "Caf\xC3\xA9", "A name far too long to show"})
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

// Simulated colour vision: greys stay grey, red and green fall together without the red or the
// green cone, and the contrast under either follows (the red telephone on red brick).
TEST(LevelAudit, ColourVisionSimulationMergesRedAndGreen) {
    struct Case {
        ColourVision vision;
        uint8_t in[3];
        uint8_t out[3];  // within 2
    };
    const Case cases[] = {
        {ColourVision::Protanopia, {255, 255, 255}, {255, 255, 255}},
        {ColourVision::Deuteranopia, {0, 0, 0}, {0, 0, 0}},
        {ColourVision::Protanopia, {255, 0, 0}, {109, 95, 0}},     // red turns a dark olive
        {ColourVision::Deuteranopia, {255, 0, 0}, {163, 144, 0}},  // a brighter one
        {ColourVision::Normal, {12, 200, 99}, {12, 200, 99}},
    };
    for (const Case& c : cases) {
        uint8_t rgb[3] = {c.in[0], c.in[1], c.in[2]};
        simulateColourVision(c.vision, rgb);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(rgb[k], c.out[k], 2)
                << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2]) << " channel " << k;
    }
    const RgbaImage green = solid(100, 100, 110, 120, 30), red = solid(20, 20, 200, 60, 40);
    const float normal = measureContrast(red, green, 40, 40);
    const float protanopia = measureContrast(red, green, 40, 40, 6, ColourVision::Protanopia);
    const float deuteranopia = measureContrast(red, green, 40, 40, 6, ColourVision::Deuteranopia);
    EXPECT_GT(normal, 0.2f);
    EXPECT_LT(protanopia, normal / 2);
    EXPECT_LT(deuteranopia, normal / 2);
    EXPECT_FLOAT_EQ(colourVisionContrast(red, green, 40, 40, 6), std::min(protanopia, deuteranopia));
    EXPECT_FLOAT_EQ(worstContrast(red, green, 40, 40, 6, true), std::min(protanopia, deuteranopia));
    EXPECT_FLOAT_EQ(worstContrast(red, green, 40, 40, 6, false), normal);
}

TEST(LevelAudit, ALevelWithColourVisionFloorsRejectsATargetLostToEither) {
    AuditLimits l = limits();
    std::vector<AuditObject> objects = fairLevel();
    objects[3].contrastDeuteranopia = 0.1f;
    std::string error;
    EXPECT_TRUE(auditLevel("12", objects, 120, l, nullptr, &error)) << "no floor asked: " << error;
    l.colourVisionFloor = 0.18f;
    EXPECT_FALSE(auditLevel("03", objects, 120, l, nullptr, &error));
    EXPECT_NE(error.find("obj3"), std::string::npos) << error;
    EXPECT_NE(error.find("deuteranopia"), std::string::npos) << error;
    objects[3].contrastDeuteranopia = 1.f;
    objects[5].contrastProtanopia = 0.17f;
    EXPECT_FALSE(auditLevel("03", objects, 120, l, nullptr, &error));
    EXPECT_NE(error.find("obj5"), std::string::npos) << error;
    EXPECT_NE(error.find("protanopia"), std::string::npos) << error;
}

TEST(LevelAudit, ContrastComparesTheObjectWithTheSceneAroundIt) {
    // The scene is one flat colour, so the result does not depend on where the object is placed.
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
    // The patch fills exactly the 20 x 20 frame at (40, 40). Each pixel takes four bytes, and the
    // alpha byte is left as it was.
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
    ASSERT_TRUE(
        parseLevelDefinition("<level resid='03' folder='level03' title='Garden' places='garden picnic' theme='garden'>"
                             "<object id='snail' name='Snail' emoji='x' place='low' size='small'/>"
                             "<object id='bee' name='Bee' emoji='y'/></level>",
                             "levels/level03.xml", &level, &error))
        << error;
    EXPECT_EQ(level.resid, "03");
    EXPECT_EQ(level.background, "bg");
    EXPECT_EQ(level.thumbnail, "thumb.png");
    EXPECT_EQ(level.places, (std::vector<std::string>{"garden", "picnic"}));
    ASSERT_EQ(level.objects.size(), 2u);
    EXPECT_EQ(level.objects[0].zone, Zone::Low);
    EXPECT_EQ(level.objects[0].size, SizeHint::Small);
    EXPECT_EQ(level.objects[1].zone, Zone::Any);

    const std::vector<std::pair<std::string, std::string>> bad = {
        {"<level", "not well-formed"},
        {"<levels/>", "no <level>"},
        {"<level resid='x3' folder='l' places='home' theme='t'/>", "resid"},
        {"<level resid='3' folder='../up' places='home' theme='t'/>", "folder"},
        {"<level resid='3' folder='l' places='home' theme=''/>", "theme"},
        {"<level resid='3' folder='l' places='home' theme='t'><object id='Bad Id' name='A' emoji='x'/></level>",
         "id must be"},
        {"<level resid='3' folder='l' places='home' theme='t'><object id='a' name='A' emoji=''/></level>", "no emoji"},
        {"<level resid='3' folder='l' places='home' theme='t'><object id='a' name='A' emoji='x' place='roof'/></level>",
         "place"},
        {"<level resid='3' folder='l' places='home' theme='t'><object id='a' name='A' emoji='x' size='huge'/></level>",
         "size"},
        {"<level resid='3' folder='l' theme='t'/>", "places must name 1 to 3"},
        {"<level resid='3' folder='l' places='home garden farm sea' theme='t'/>", "places must name 1 to 3"},
        {"<level resid='3' folder='l' places='home moon' theme='t'/>", "\"moon\" is not a place tag"},
        {"<level resid='3' folder='l' places='home home' theme='t'/>", "given twice"},
    };
    for (const auto& [xml, why] : bad) {
        EXPECT_FALSE(parseLevelDefinition(xml, "levels/bad.xml", &level, &error)) << xml;
        EXPECT_NE(error.find("levels/bad.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(why), std::string::npos) << xml << ": " << error;
    }
}

namespace {

// Kinds for the rules on kinds: A1/A2 one kind, B, C, D in the kitchen, E at sea.
KindCatalogue kindsFixture() {
    KindCatalogue kinds;
    std::string error;
    const bool ok = kinds.parse(
        "emoji,kind,size,rests,places\n"
        "A1,apple,8,stand,kitchen\nA2,apple,8,stand,kitchen\nB,bread,30,lie,kitchen\nC,cup,10,stand,kitchen\n"
        "D,dish,25,lie,kitchen\nE,eel,60,float,sea\nL,lamp,40,stand,home\n",
        "kinds.csv", &error);
    EXPECT_TRUE(ok) << error;
    return kinds;
}

// A kitchen whose five objects all belong there, with a lamp strewn and a painted clock.
KindLevel kitchenLevel(const std::string& resid) {
    KindLevel level;
    level.resid = resid;
    level.title = "Kitchen";
    level.places = {"kitchen"};
    level.objects = {{"apple", "Apple", "A1"}, {"bread", "Bread", "B"}, {"cup", "Cup", "C"}, {"dish", "Dish", "D"}};
    level.clutterEmoji = {"L"};
    level.paintedKinds = {"lamp"};
    return level;
}

}  // namespace

TEST(KindAudit, AcceptsLevelsThatKeepEveryRuleOnKinds) {
    std::string error;
    EXPECT_TRUE(auditKinds(kindsFixture(), {kitchenLevel("01"), kitchenLevel("02")}, &error)) << error;
}

TEST(KindAudit, RejectsEachBrokenRuleNamingTheLevelAndTheObject) {
    struct Case {
        const char* rule;
        std::function<void(std::vector<KindLevel>&)> change;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"an object without a row",
         [](auto& l) {
             l[0].objects.push_back({"fig", "Fig", "F"});
         },
         "level 01 (Kitchen), object \"fig\" (Fig): the emoji \"F\" has no row in kinds.csv"},
        {"a look-alike without a row", [](auto& l) { l[0].clutterEmoji.push_back("F"); },
         "level 01 (Kitchen): the look-alike \"F\" has no row in kinds.csv"},
        {"a painted kind the catalogue lacks", [](auto& l) { l[0].paintedKinds.push_back("candle"); },
         "level 01 (Kitchen): the painter names the kind \"candle\", which no row of kinds.csv has"},
        {"two objects of one kind",
         [](auto& l) {
             l[0].objects.push_back({"green-apple", "Green Apple", "A2"});
         },
         "level 01 (Kitchen), object \"green-apple\" (Green Apple): its kind \"apple\" is also that of \"apple\""},
        {"an object of a look-alike's kind", [](auto& l) { l[0].clutterEmoji.push_back("A2"); },
         "level 01 (Kitchen), object \"apple\" (Apple): its kind \"apple\" shows elsewhere in its scene (the scene "
         "look-alike \"A2\" is of its kind)"},
        {"an object of a scenery emoji's kind", [](auto& l) { l[1].sceneryEmoji.push_back("B"); },
         "level 02 (Kitchen), object \"bread\" (Bread): its kind \"bread\" shows elsewhere in its scene (the scene "
         "scenery emoji \"B\""},
        {"an object of a painted kind", [](auto& l) { l[1].paintedKinds.push_back("cup"); },
         "level 02 (Kitchen), object \"cup\" (Cup): its kind \"cup\" shows elsewhere in its scene (the scene paints a "
         "cup)"},
        {"too few objects in its places", [](auto& l) { l[0].places = {"sea"}; },
         "level 01 (Kitchen): 0 of 4 objects belong to its places (sea), wanted at least 80%; the others: apple, "
         "bread, "
         "cup, dish"},
        {"a kind in three levels", [](auto& l) { l.push_back(kitchenLevel("03")); },
         "the kind \"apple\" is an object in 3 levels (01 \"apple\", 02 \"apple\", 03 \"apple\"); at most 2"},
    };
    const KindCatalogue kinds = kindsFixture();
    for (const Case& c : cases) {
        std::vector<KindLevel> levels = {kitchenLevel("01"), kitchenLevel("02")};
        c.change(levels);
        std::string error;
        EXPECT_FALSE(auditKinds(kinds, levels, &error)) << c.rule;
        EXPECT_NE(error.find(c.message), std::string::npos)
            << c.rule << "\nwanted: " << c.message << "\ngot: " << error;
    }
    // Four of five in place is enough; three of five is not.
    std::vector<KindLevel> levels = {kitchenLevel("01")};
    levels[0].objects.push_back({"eel", "Eel", "E"});
    std::string error;
    EXPECT_TRUE(auditKinds(kinds, levels, &error)) << error;
    levels[0].objects[3] = {"eel-2", "Eel Two", "E"};
    EXPECT_FALSE(auditKinds(kinds, levels, &error));
    EXPECT_NE(error.find("3 of 5 objects belong to its places"), std::string::npos) << error;
}
