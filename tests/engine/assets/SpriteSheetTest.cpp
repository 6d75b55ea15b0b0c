#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/SpriteFrame.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/Texture2D.h"
#include "engine/assets/TextureCache.h"
#include "engine/base/AutoreleasePool.h"
#include "tests/support/AssetFixtures.h"

using namespace tw::testing;
using tw::parseSpriteSheet;
using tw::SpriteSheetFrameInfo;

namespace {

// Both arguments are raw XML placed inside their dict, so an empty string gives an empty dict
// rather than a missing key.
std::string plist(const std::string& frames, const std::string& metadata) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple Computer//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>frames</key><dict>)" +
           frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

// Builds one frame in the layout where position and size share the frame string. The strings are
// inserted unchecked, which lets the rejection test pass in broken rectangles.
std::string format2Frame(const std::string& name, const std::string& frame, const std::string& offset, bool rotated,
                         const std::string& colorRect, const std::string& sourceSize) {
    return "<key>" + name + "</key><dict><key>frame</key><string>" + frame + "</string><key>offset</key><string>" +
           offset + "</string><key>rotated</key>" + (rotated ? "<true/>" : "<false/>") +
           "<key>sourceColorRect</key><string>" + colorRect + "</string><key>sourceSize</key><string>" + sourceSize +
           "</string></dict>";
}

// The same facts under the other layout's keys. There is no sourceColorRect here, so the trim is
// described by spriteOffset, spriteSize and spriteSourceSize together. The aliases argument is a
// run of string elements, empty by default.
std::string format3Frame(const std::string& name, const std::string& rect, const std::string& offset, bool rotated,
                         const std::string& size, const std::string& sourceSize, const std::string& aliases = "") {
    return "<key>" + name + "</key><dict><key>aliases</key><array>" + aliases +
           "</array><key>spriteOffset</key><string>" + offset + "</string><key>spriteSize</key><string>" + size +
           "</string><key>spriteSourceSize</key><string>" + sourceSize + "</string><key>textureRect</key><string>" +
           rect + "</string><key>textureRotated</key>" + (rotated ? "<true/>" : "<false/>") + "</dict>";
}

// An empty texture leaves out both file name keys and an empty size leaves out the size key. Tests
// use this to reach the code that has to manage without them. The default size matches the 64 x
// 128 textures written by most cache tests.
std::string metadata(int format, const std::string& texture = "", const std::string& size = "{64,128}") {
    std::string out = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!texture.empty()) {
        out += "<key>textureFileName</key><string>" + texture + "</string><key>realTextureFileName</key><string>" +
               texture + "</string>";
    }
    if (!size.empty()) out += "<key>size</key><string>" + size + "</string>";
    return out;
}

// One trimmed and one rotated frame, the same in both layouts.
std::string sheetFormat2(const std::string& texture = "") {
    // The offset and sourceColorRect of trim.png agree with each other: the rectangle's centre is
    // at (4 + 14, 5 + 13) = (18, 18) and the canvas centre at (16, 16), which gives (2, -2) once y
    // points up. Change one and the other has to follow.
    return plist(format2Frame("trim.png", "{{2,64},{28,26}}", "{2,-2}", false, "{{4,5},{28,26}}", "{32,32}") +
                     format2Frame("turn.png", "{{40,0},{20,10}}", "{0,0}", true, "{{0,0},{20,10}}", "{20,10}"),
                 metadata(2, texture));
}
std::string sheetFormat3() {
    // The spaces inside this rectangle are deliberate variety: the parser has to read it exactly
    // like the compact form used for format 2.
    return plist(format3Frame("trim.png", "{{2, 64}, {28, 26}}", "{2,-2}", false, "{28,26}", "{32,32}",
                              "<string>trim-alias.png</string>") +
                     format3Frame("turn.png", "{{40,0},{20,10}}", "{0,0}", true, "{20,10}", "{20,10}"),
                 metadata(3));
}

// Returns a pointer into the sheet's own frame list, so the sheet must outlive it. A name that is
// not found gives null, which expectFrame reports as a failure.
const SpriteSheetFrameInfo* frameNamed(const tw::SpriteSheetInfo& sheet, const std::string& name) {
    for (const auto& frame : sheet.frames) {
        if (frame.name == name) return &frame;
    }
    return nullptr;
}

// Must return void, because ASSERT_NE needs a plain return. That return leaves only this helper,
// so after a missing frame the calling test carries on with its next check.
void expectFrame(const SpriteSheetFrameInfo* f, float x, float y, float w, float h, bool rotated, float ox, float oy,
                 float sw, float sh, const std::string& label) {
    ASSERT_NE(f, nullptr) << label;
    EXPECT_EQ(f->x, x) << label;
    EXPECT_EQ(f->y, y) << label;
    EXPECT_EQ(f->width, w) << label;
    EXPECT_EQ(f->height, h) << label;
    EXPECT_EQ(f->rotated, rotated) << label;
    // Offsets may be the result of a calculation, as in the derived offset test, so they are
    // compared with a tolerance, while the values taken straight from the sheet must match
    // exactly.
    EXPECT_FLOAT_EQ(f->offsetX, ox) << label;
    EXPECT_FLOAT_EQ(f->offsetY, oy) << label;
    EXPECT_EQ(f->originalWidth, sw) << label;
    EXPECT_EQ(f->originalHeight, sh) << label;
}

// A .pvr.ccz texture of the given size.
Bytes texture(uint32_t width, uint32_t height) {
    // RGBA8888 takes four bytes a pixel, so 64 x 128 needs 32768 bytes. The cast to size_t comes
    // first so that the product is not worked out in 32 bits.
    return ccz(pvrV3(width, height, kPvrRgba8888, Bytes(size_t(width) * height * 4, 0x80)));
}

}  // namespace

TEST(SpriteSheet, Formats2And3GiveTheSameTrimmedAndRotatedFrames) {
    struct Case {
        const char* label;
        std::string xml;
        int format;
    } cases[] = {{"format 2", sheetFormat2(), 2}, {"format 3", sheetFormat3(), 3}};
    for (const Case& c : cases) {
        auto sheet = parseSpriteSheet(c.xml, "sheet.plist");
        ASSERT_TRUE(sheet.ok()) << c.label << ": " << sheet.error();
        EXPECT_EQ(sheet->format, c.format);
        // The size comes from the metadata; no texture file exists in this test.
        EXPECT_EQ(sheet->textureSize, tw::Size(64, 128));
        expectFrame(frameNamed(sheet.value(), "trim.png"), 2, 64, 28, 26, false, 2, -2, 32, 32, c.label);
        // A rotated frame keeps its upright size of 20 x 10 here, although it covers 10 x 20 in
        // the texture. Code that cuts the region out has to swap the two sides.
        expectFrame(frameNamed(sheet.value(), "turn.png"), 40, 0, 20, 10, true, 0, 0, 20, 10, c.label);
    }
    auto three = parseSpriteSheet(sheetFormat3(), "sheet.plist");
    // An alias is a frame entry of its own, found by its own name and carrying the same numbers as
    // the frame it stands for.
    expectFrame(frameNamed(three.value(), "trim-alias.png"), 2, 64, 28, 26, false, 2, -2, 32, 32, "alias");
}

TEST(SpriteSheet, Format2WorksTheOffsetOutFromSourceColorRect) {
    // No offset key: the trimmed rectangle at (3, 75) of 256 x 256 means an offset of (0.5, -37.5).
    std::string frame =
        "<key>a.png</key><dict><key>frame</key><string>{{252, 1},{251, 181}}</string>"
        "<key>sourceColorRect</key><string>{{3,75},{251,181}}</string>"
        "<key>sourceSize</key><string>{256,256}</string></dict>";
    auto sheet = parseSpriteSheet(plist(frame, metadata(2, "", "{512,256}")), "half.plist");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    // Worked through: x is 3 + 251 / 2 - 256 / 2 = 0.5, and y is 256 / 2 - (75 + 181 / 2) = -37.5.
    // The rectangle counts y downwards and the offset upwards, hence the reversed subtraction. The
    // odd sides give halves, so integer arithmetic would fail here.
    expectFrame(frameNamed(sheet.value(), "a.png"), 252, 1, 251, 181, false, 0.5f, -37.5f, 256, 256, "derived offset");
}

TEST(SpriteSheet, ReadsTheOldFormats0And1) {
    // Format 0 spreads every number over a key of its own and mixes integer and real elements, so
    // the reader has to accept both kinds for a coordinate.
    std::string format0 =
        "<key>old.png</key><dict><key>x</key><integer>4</integer><key>y</key><real>8</real>"
        "<key>width</key><integer>10</integer><key>height</key><integer>12</integer>"
        "<key>offsetX</key><real>1</real><key>offsetY</key><real>-1</real>"
        "<key>originalWidth</key><integer>14</integer><key>originalHeight</key><integer>16</integer>"
        "</dict>";
    // No size key is written, so a sheet without a declared texture size must still parse.
    auto zero = parseSpriteSheet(plist(format0, metadata(0, "", "")), "zero.plist");
    ASSERT_TRUE(zero.ok()) << zero.error();
    expectFrame(frameNamed(zero.value(), "old.png"), 4, 8, 10, 12, false, 1, -1, 14, 16, "format 0");

    std::string format1 =
        "<key>one.png</key><dict><key>frame</key><string>{{1,2},{3,4}}</string>"
        "<key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{3,4}</string></dict>";
    // Without a format key the layout is told from the first frame's keys.
    auto one = parseSpriteSheet(plist(format1, ""), "one.plist");
    ASSERT_TRUE(one.ok()) << one.error();
    // The reported format is the one worked out from the keys, since the empty metadata gives
    // none.
    EXPECT_EQ(one->format, 1);
    expectFrame(frameNamed(one.value(), "one.png"), 1, 2, 3, 4, false, 0, 0, 3, 4, "format 1");
}

TEST(SpriteSheet, RejectsMalformedSheetsNamingTheFileAndFrame) {
    // The region cases are measured against the default 64 x 128 texture. An upright frame at x 60
    // and 10 wide ends at 70. The rotated one at x 50 is 5 x 20, which would fit upright, but
    // turned it is 20 wide and also ends at 70, so it is caught only if the sides are swapped
    // before the check. In the trim case 10 inside 12 leaves one pixel on either side, far less
    // than the offset of 20.
    struct Case {
        const char* label;
        std::string xml;
        const char* messagePart;
    } cases[] = {
        {"rect with three numbers",
         plist(format2Frame("bad.png", "{{1,2},{3}}", "{0,0}", false, "{{0,0},{3,3}}", "{3,3}"), metadata(2)),
         "\"bad.png\": \"frame\" is not a {{x,y},{w,h}} rectangle"},
        {"unbalanced braces",
         plist(format2Frame("bad.png", "{{1,2},{3,3}", "{0,0}", false, "{{0,0},{3,3}}", "{3,3}"), metadata(2)),
         "rectangle"},
        {"zero size",
         plist(format2Frame("bad.png", "{{1,2},{0,3}}", "{0,0}", false, "{{0,0},{0,3}}", "{3,3}"), metadata(2)),
         "size is zero"},
        {"region outside the texture",
         plist(format2Frame("bad.png", "{{60,0},{10,10}}", "{0,0}", false, "{{0,0},{10,10}}", "{10,10}"), metadata(2)),
         "outside the texture"},
        {"rotated region outside the texture",
         plist(format2Frame("bad.png", "{{50,0},{5,20}}", "{0,0}", true, "{{0,0},{5,20}}", "{5,20}"), metadata(2)),
         "outside the texture"},
        {"trim outside its canvas",
         plist(format3Frame("bad.png", "{{0,0},{10,10}}", "{20,0}", false, "{10,10}", "{12,12}"), metadata(3)),
         "does not fit inside the source size"},
        {"unknown format", plist("", metadata(7)), "format"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\""},
        {"not a plist", "<html/>", "root"},
    };
    for (const Case& c : cases) {
        auto sheet = parseSpriteSheet(c.xml, "broken.plist");
        ASSERT_FALSE(sheet.ok()) << c.label;
        EXPECT_NE(sheet.error().find("broken.plist"), std::string::npos) << c.label << ": " << sheet.error();
        // The first case spells out the frame name and key in its fragment, so the error has to
        // say which frame is wrong and not just which file.
        EXPECT_NE(sheet.error().find(c.messagePart), std::string::npos) << c.label << ": " << sheet.error();
    }
}

// Gives each test empty caches and an asset folder of its own. Cleaning up at both ends means that
// neither leftovers from an earlier test nor a failed assertion in this one can affect the next.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override { clearCaches(); }
    void TearDown() override { clearCaches(); }
    static void clearCaches() {
        // Frames go first because they refer to textures. The pool is emptied last, so that
        // objects still waiting there for their release are let go as well.
        tw::SpriteFrameCache::instance().removeAllSpriteFrames();
        tw::TextureCache::instance().removeAllTextures();
        tw::AutoreleasePool::instance().clear();
    }
    tw::SpriteFrameCache& cache = tw::SpriteFrameCache::instance();
    // dir has to be declared before root: root is built from its path, and members are destroyed
    // in reverse order, so the folder outlasts the scope that uses it.
    TempDir dir;
    AssetRootScope root{dir.path()};
};

TEST_F(SpriteFrameCacheTest, SheetTextureIsTheTextureCacheEntryOfTheSameFileName) {
    dir.write("sheets/in-game.plist", sheetFormat2("in-game.pvr.ccz"));
    dir.write("sheets/in-game.pvr.ccz", texture(64, 128));
    // With this search path the bare names below reach files in the sheets folder.
    tw::FileUtils::instance().setSearchPaths({"sheets"});

    ASSERT_TRUE(cache.addSpriteFramesWithFile("in-game.plist"));
    tw::SpriteFrame* trim = cache.getSpriteFrameByName("trim.png");
    ASSERT_NE(trim, nullptr);
    // The addImage call would load the file if it were not cached under this name, so equal
    // pointers show that the sheet went through the same entry. The count of one at the end
    // confirms that no second copy was made.
    EXPECT_EQ(trim->getTexture(), tw::TextureCache::instance().addImage("in-game.pvr.ccz"));
    EXPECT_EQ(trim->getRect(), tw::Rect(2, 64, 28, 26));
    EXPECT_EQ(trim->getOffset(), tw::Vec2(2, -2));
    EXPECT_EQ(trim->getOriginalSize(), tw::Size(32, 32));
    EXPECT_TRUE(cache.getSpriteFrameByName("turn.png")->isRotated());
    EXPECT_EQ(tw::TextureCache::instance().getTextureCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, TextureNameIsResolvedInThePlistsFolder) {
    dir.write("sheets/ui.plist", sheetFormat2("ui.pvr.ccz"));
    dir.write("sheets/ui.pvr.ccz", texture(64, 128));
    // No search path is set here. The sheet names only ui.pvr.ccz, so the texture is found only by
    // joining that name to the folder of the plist.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("sheets/ui.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("trim.png")->getTexture(),
              tw::TextureCache::instance().getTextureForKey("sheets/ui.pvr.ccz"));
}

TEST_F(SpriteFrameCacheTest, WithoutMetadataTheTextureIsThePlistNameAsPngThenPvrCcz) {
    tw::Image png{64, 128, Bytes(64 * 128 * 4, 0xFF)};
    ASSERT_TRUE(tw::writePng(png, dir.path() + "/icons.png"));
    // Neither sheet names a texture. A PNG lies beside icons.plist and only a .pvr.ccz beside
    // tiles.plist, so the second load has to move on after the PNG name fails.
    dir.write("icons.plist", sheetFormat2());
    dir.write("tiles.plist", sheetFormat3());
    dir.write("tiles.pvr.ccz", texture(64, 128));

    ASSERT_TRUE(cache.addSpriteFramesWithFile("icons.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("turn.png")->getTexture(),
              tw::TextureCache::instance().getTextureForKey("icons.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("tiles.plist"));
    // Both sheets define turn.png, so this also needs the sheet loaded later to replace the
    // earlier frame of the same name.
    EXPECT_EQ(cache.getSpriteFrameByName("turn.png")->getTexture(),
              tw::TextureCache::instance().getTextureForKey("tiles.pvr.ccz"));
}

TEST_F(SpriteFrameCacheTest, LoadingTwiceIsHarmlessAndRemovingASheetLeavesTheOthers) {
    dir.write("a.plist", sheetFormat2("a.pvr.ccz"));
    dir.write("a.pvr.ccz", texture(64, 128));
    // The second sheet shares the texture of the first but no frame names, so removing a.plist
    // must go by frames and leave those that use the same texture.
    std::string other = plist(format2Frame("other.png", "{{0,0},{4,4}}", "{0,0}", false, "{{0,0},{4,4}}", "{4,4}"),
                              metadata(2, "a.pvr.ccz"));
    dir.write("b.plist", other);

    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist"));
    size_t afterFirst = cache.getFrameCount();
    tw::SpriteFrame* first = cache.getSpriteFrameByName("trim.png");
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist"));
    EXPECT_EQ(cache.getFrameCount(), afterFirst);
    // The same pointer means the second load kept the existing frames instead of building new
    // ones, so code holding a frame is not left with an outdated one.
    EXPECT_EQ(cache.getSpriteFrameByName("trim.png"), first);
    ASSERT_TRUE(cache.addSpriteFramesWithFile("b.plist"));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("a.plist"));

    cache.removeSpriteFramesFromFile("a.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("a.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("trim.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("turn.png"), nullptr);
    EXPECT_NE(cache.getSpriteFrameByName("other.png"), nullptr);
    // And it can be loaded again afterwards.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("trim.png"), nullptr);
}

// Two sheets, as two levels' object sheets are, hold a frame of the same name ("same.png") and
// one of their own each; "loose" is a frame of no sheet under the shared name. After each order
// of loads and removals, the name alone finds the frame of the sheet loaded or asked for last
// that is still there, and each sheet's own lookup finds its own frames while it is loaded.
TEST_F(SpriteFrameCacheTest, SheetsSharingAFrameNameNeverRemoveOrShadowEachOthersFrames) {
    const std::string frame = "{{0,0},{4,4}}";
    for (const char* sheet : {"a", "b"}) {
        const std::string name = sheet;
        dir.write(name + ".plist", plist(format2Frame("same.png", frame, "{0,0}", false, frame, "{4,4}") +
                                             format2Frame(name + "-own.png", frame, "{0,0}", false, frame, "{4,4}"),
                                         metadata(2, name + ".pvr.ccz")));
        dir.write(name + ".pvr.ccz", texture(8, 8));
    }
    struct Case {
        std::vector<std::string> steps;  // "+a" loads a.plist, "-a" removes it, "loose" adds the loose frame
        std::string found;               // whose "same.png" the name alone finds: "a", "b", "loose" or ""
    };
    const Case cases[] = {
        {{"+a", "+b"}, "b"},
        {{"+a", "+b", "-b"}, "a"},
        {{"+a", "+b", "-a"}, "b"},
        {{"+a", "+b", "+a"}, "a"},
        {{"+a", "+b", "+a", "-a"}, "b"},
        {{"+a", "+b", "-a", "-b"}, ""},
        {{"+a", "-a", "+b", "+a"}, "a"},
        {{"+a", "-b", "-b"}, "a"},
        {{"loose", "+a"}, "a"},
        {{"+a", "loose", "+b", "-b"}, "loose"},
        {{"loose", "+a", "-a"}, "loose"},
    };
    tw::Texture2D* looseTexture = tw::Texture2D::createWithImage(tw::Image{4, 4, Bytes(64, 0xFF)}, "memory:loose");
    tw::RefPtr<tw::SpriteFrame> loose(tw::SpriteFrame::createWithTexture(looseTexture));
    for (const Case& c : cases) {
        std::string label;
        for (const std::string& step : c.steps) label += step + " ";
        clearCaches();
        for (const std::string& step : c.steps) {
            if (step == "loose") {
                cache.addSpriteFrame(loose.get(), "same.png");
            } else if (step[0] == '+') {
                ASSERT_TRUE(cache.addSpriteFramesWithFile(step.substr(1) + ".plist")) << label;
            } else {
                cache.removeSpriteFramesFromFile(step.substr(1) + ".plist");
            }
        }
        auto textureOf = [](tw::SpriteFrame* f) { return f ? f->getTexture()->getKey() : std::string("none"); };
        tw::SpriteFrame* found = cache.getSpriteFrameByName("same.png");
        if (c.found.empty()) {
            EXPECT_EQ(found, nullptr) << label;
        } else if (c.found == "loose") {
            EXPECT_EQ(found, loose.get()) << label;
        } else {
            EXPECT_NE(textureOf(found).find(c.found + ".pvr.ccz"), std::string::npos) << label << textureOf(found);
        }

        size_t held = std::count(c.steps.begin(), c.steps.end(), "loose") ? 1 : 0;
        for (const std::string sheet : {"a", "b"}) {
            const bool loaded = cache.isSpriteFramesWithFileLoaded(sheet + ".plist");
            for (const std::string& name : {std::string("same.png"), sheet + "-own.png"}) {
                tw::SpriteFrame* own = cache.getSheetFrame(sheet + ".plist", name);
                EXPECT_EQ(own != nullptr, loaded) << label << sheet << ": " << name;
                EXPECT_NE(textureOf(own).find(loaded ? sheet + ".pvr.ccz" : "none"), std::string::npos)
                    << label << name;
            }
            EXPECT_EQ(cache.getSpriteFrameByName(sheet + "-own.png") != nullptr, loaded) << label << sheet;
            held += loaded ? 2 : 0;
        }
        EXPECT_EQ(cache.getFrameCount(), held) << label;
        EXPECT_EQ(cache.getSheetFrame("c.plist", "same.png"), nullptr) << label;
    }
}

TEST_F(SpriteFrameCacheTest, FallsBackToRealTextureFileName) {
    std::string meta =
        "<key>format</key><integer>2</integer><key>textureFileName</key><string>gone.png</string>"
        "<key>realTextureFileName</key><string>real.pvr.ccz</string>";
    dir.write("s.plist", plist(format2Frame("x.png", "{{0,0},{4,4}}", "{0,0}", false, "{{0,0},{4,4}}", "{4,4}"), meta));
    // No size key is given, and the 4 x 4 frame fits the real 8 x 8 texture, so the only obstacle
    // is the missing first file name.
    dir.write("real.pvr.ccz", texture(8, 8));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("s.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("x.png")->getTexture(),
              tw::TextureCache::instance().getTextureForKey("real.pvr.ccz"));
}

TEST_F(SpriteFrameCacheTest, FailuresAreLoggedWithThePlistNameAndAddNoFrames) {
    // Each sheet fails at a different stage. The one called toosmall declares no texture size, so
    // its 40 x 40 frame can be measured only against the loaded 8 x 8 texture. The one called
    // broken stops in the middle of its XML, and absent.plist is never written.
    dir.write("notexture.plist", sheetFormat2("missing.pvr.ccz"));
    dir.write("toosmall.plist",
              plist(format2Frame("x.png", "{{0,0},{40,40}}", "{0,0}", false, "{{0,0},{40,40}}", "{40,40}"),
                    metadata(2, "small.pvr.ccz", "")));
    dir.write("small.pvr.ccz", texture(8, 8));
    dir.write("broken.plist", "<plist><dict><key>frames</key>");
    dir.write("escape.plist", sheetFormat2("../../etc/passwd"));
    dir.write("badtexture.plist", sheetFormat2("bad.pvr.ccz"));
    dir.write("bad.pvr.ccz", Bytes{'C', 'C', 'Z', '!', 0, 0});

    for (const char* name :
         {"notexture.plist", "toosmall.plist", "broken.plist", "escape.plist", "badtexture.plist", "absent.plist"}) {
        // A fresh capture for each name, so a message from an earlier failure cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(name)) << name;
        EXPECT_NE(log.text().find(name), std::string::npos) << name << ": " << log.text();
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(name)) << name;
    }
    // Several of these sheets parse correctly and fail only at their texture, so frames must not
    // be added until the texture has been accepted.
    EXPECT_EQ(cache.getFrameCount(), 0u);
}
