/*
 * Parses TMX map text built in memory and checks the resulting layers, tilesets and object groups.
 * The helpers wrap a fragment in a complete map and encode one short list of gids in each
 * supported way, so that every encoding can be compared with the same expected list. Positions in
 * the file count down from the top left, while the parsed ones count up from the bottom left.
 * Files on disk come in only for external tilesets, and malformed maps must fail with a message
 * naming the map.
 */
#include <gtest/gtest.h>
#include <zstd.h>

#include "engine/assets/TmxMapInfo.h"
#include "tests/support/AssetFixtures.h"

using namespace tw::testing;
using tw::parseTmx;
using tw::ValueMap;

namespace {

// A 32 x 24 map of 32 px tiles: 1024 x 768 pixels.
std::string tmxMap(const std::string& body, const std::string& size = "width=\"32\" height=\"24\"") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" tiledversion=\"1.10.2\" "
           "orientation=\"orthogonal\" renderorder=\"right-down\" " +
           size + " tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"9\" nextobjectid=\"9\">\n" + body +
           "</map>\n";
}

// Starts at gid 1 and holds 64 tiles, so it covers gids 1 to 64 and a following tileset can start
// at 65. Its image path is relative, which the external tileset test relies on.
const char* kTileset = R"(<tileset firstgid="1" name="tiles" tilewidth="32" tileheight="32" tilecount="64" columns="8">
  <image source="tiles.png" width="256" height="256"/>
 </tileset>
)";

// A 2 x 2 map with one layer holding the given <data> element.
std::string smallMap(const std::string& data) {
    return tmxMap(
        std::string(kTileset) + "<layer id=\"1\" name=\"ground\" width=\"2\" height=\"2\">" + data + "</layer>\n",
        "width=\"2\" height=\"2\"");
}

// Includes an empty cell, 0, and a gid with the top bit set, which TMX uses for a horizontal flip.
// As a decimal it is 2147483653, too large for a signed 32-bit integer, so a reader that goes
// through int would fail on it.
const std::vector<uint32_t> kGids = {1, 2, 0, 0x80000005u};

// TMX stores binary layer data as little-endian 32-bit numbers, whatever the machine running the
// test.
Bytes gidBytes() {
    Bytes out;
    for (uint32_t gid : kGids) putLE32(out, gid);
    return out;
}

Bytes zstdCompress(const Bytes& data) {
    // The buffer starts at the largest size the compressor can need and is then cut to the size it
    // reports.
    Bytes out(ZSTD_compressBound(data.size()));
    out.resize(ZSTD_compress(out.data(), out.size(), data.data(), data.size(), 3));
    return out;
}

// An empty compression leaves the attribute out altogether. The line breaks and spaces around the
// text imitate a formatted file, so the decoder has to skip them.
std::string base64Data(const std::string& compression, const Bytes& bytes) {
    std::string attribute = compression.empty() ? "" : " compression=\"" + compression + "\"";
    return "<data encoding=\"base64\"" + attribute + ">\n   " + base64Encode(bytes) + "\n  </data>";
}

// Returns a reference into the map, which must stay alive while it is used. A wrong index throws
// from at() instead of reading past the end.
const ValueMap& object(const tw::TmxMapInfo& map, size_t group, size_t index) {
    return map.objectGroups.at(group).objects.at(index).asValueMap();
}
float number(const ValueMap& values, const char* key) { return tw::valueForKey(values, key).asFloat(); }

}  // namespace

TEST(TmxMapInfo, ConvertsObjectPositionsToBottomLeftYUp) {
    std::string body = R"(
 <objectgroup id="2" name="plain">
  <object id="1" x="100" y="200" width="50" height="40"/>
  <object id="2" x="100" y="200"/>
  <object id="3" x="100" y="200"><point/></object>
  <object id="4" gid="1" x="100" y="200" width="50" height="40"/>
 </objectgroup>
 <objectgroup id="3" name="shifted" offsetx="10" offsety="20">
  <object id="5" x="100" y="200" width="50" height="40"/>
 </objectgroup>
 <group id="4" name="outer" offsetx="5" offsety="6">
  <objectgroup id="5" name="nested" offsetx="10" offsety="20">
   <object id="6" x="100" y="200" width="50" height="40"/>
  </objectgroup>
 </group>
)";
    auto map = parseTmx(tmxMap(std::string(kTileset) + body), "layout.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    // 32 x 32 by 24 x 32 pixels. The height of 768 is what every y below is subtracted from.
    EXPECT_EQ(map->pixelSize(), tw::Size(1024, 768));
    // Group offsets are added in file coordinates before y is turned over. For the nested group x
    // is 100 + 10 + 5 = 115 and y is 768 - (200 + 20 + 6) - 40 = 502. A tile object is already
    // anchored at its bottom edge in the file, so its height is not subtracted again: 768 - 200 =
    // 568.
    struct Case {
        size_t group, index;
        float x, y, width, height;
        const char* label;
    } cases[] = {
        {0, 0, 100, 528, 50, 40, "rectangle: 768 - 200 - 40"},
        {0, 1, 100, 568, 0, 0, "no size: width and height 0"},
        {0, 2, 100, 568, 0, 0, "point"},
        {0, 3, 100, 568, 50, 40, "tile object, already bottom-left"},
        {1, 0, 110, 508, 50, 40, "group offset (10, 20)"},
        {2, 0, 115, 502, 50, 40, "offsets add up through <group>"},
    };
    for (const Case& c : cases) {
        const ValueMap& values = object(map.value(), c.group, c.index);
        EXPECT_FLOAT_EQ(number(values, "x"), c.x) << c.label;
        EXPECT_FLOAT_EQ(number(values, "y"), c.y) << c.label;
        EXPECT_FLOAT_EQ(number(values, "width"), c.width) << c.label;
        EXPECT_FLOAT_EQ(number(values, "height"), c.height) << c.label;
    }
    EXPECT_EQ(map->objectGroups[2].name, "nested");
    // The stored offset is the sum over the enclosing groups, (5 + 10, 6 + 20), and the object
    // positions above already include it. Adding it again would shift the objects twice.
    EXPECT_EQ(map->objectGroups[2].offset, tw::Vec2(15, 26));
}

TEST(TmxMapInfo, ReadsTypedPropertiesAndMultiLineText) {
    std::string body = R"(
 <objectgroup id="2" name="UI">
  <properties><property name="layer" value="top"/></properties>
  <object id="7" name="box" type="button" x="1" y="2" width="3" height="4" rotation="15">
   <properties>
    <property name="ID" value="ui05_box"/>
    <property name="ResWidth" type="float" value="50.5"/>
    <property name="ResHeight" type="int" value="40"/>
    <property name="enabled" type="bool" value="true"/>
    <property name="hint">first line
second line </property>
    <property name="both" value="attribute">text</property>
    <property name="x" type="int" value="999"/>
   </properties>
  </object>
  <object id="8" class="newer" x="0" y="0" visible="0"/>
 </objectgroup>
)";
    auto map = parseTmx(tmxMap(body), "props.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    EXPECT_EQ(tw::valueForKey(map->objectGroups[0].properties, "layer").asString(), "top");
    // Custom properties and the object's own attributes end up in one map, which is why a clash
    // between them needs a rule.
    const ValueMap& box = object(map.value(), 0, 0);
    EXPECT_EQ(tw::valueForKey(box, "ID").asString(), "ui05_box");
    EXPECT_EQ(tw::valueForKey(box, "ResWidth").getType(), tw::Value::Type::Float);
    EXPECT_FLOAT_EQ(number(box, "ResWidth"), 50.5f);
    EXPECT_EQ(tw::valueForKey(box, "ResHeight").getType(), tw::Value::Type::Int);
    EXPECT_EQ(tw::valueForKey(box, "ResHeight").asInt(), 40);
    EXPECT_EQ(tw::valueForKey(box, "enabled").getType(), tw::Value::Type::Bool);
    // Text between the tags is kept exactly, line break and trailing space included.
    EXPECT_EQ(tw::valueForKey(box, "hint").asString(), "first line\nsecond line ");
    // Where a property has both a value attribute and text, the attribute wins.
    EXPECT_EQ(tw::valueForKey(box, "both").asString(), "attribute");
    EXPECT_FLOAT_EQ(number(box, "x"), 1.f) << "the object's own x wins over a property of that name";
    EXPECT_EQ(tw::valueForKey(box, "id").asInt(), 7);
    EXPECT_EQ(tw::valueForKey(box, "name").asString(), "box");
    EXPECT_EQ(tw::valueForKey(box, "type").asString(), "button");
    EXPECT_FLOAT_EQ(number(box, "rotation"), 15.f);
    // This object has no visible attribute, so the expected value is the default.
    EXPECT_TRUE(tw::valueForKey(box, "visible").asBool());
    const ValueMap& newer = object(map.value(), 0, 1);
    // The class attribute is stored under the key type, so callers look in one place whichever
    // spelling the map uses.
    EXPECT_EQ(tw::valueForKey(newer, "type").asString(), "newer");
    EXPECT_FALSE(tw::valueForKey(newer, "visible").asBool());
}

TEST(TmxMapInfo, EveryDataEncodingGivesTheSameGids) {
    // All the rows describe the same four cells. The XML form leaves gid off one tile, which
    // counts as 0, and the stream with the wrong label must be recognised by its content instead
    // of its compression attribute.
    struct Case {
        const char* label;
        std::string data;
    } cases[] = {
        {"csv", "<data encoding=\"csv\">\n1,2,\n0,2147483653\n</data>"},
        {"csv with a trailing comma and CRLF", "<data encoding=\"csv\">\r\n1, 2,\r\n0, 2147483653,\r\n</data>"},
        {"xml tiles", "<data><tile gid=\"1\"/><tile gid=\"2\"/><tile/><tile gid=\"2147483653\"/></data>"},
        {"base64", base64Data("", gidBytes())},
        {"base64 zlib", base64Data("zlib", zlibCompress(gidBytes()))},
        {"base64 gzip", base64Data("gzip", gzipCompress(gidBytes()))},
        {"zlib stream labelled gzip", base64Data("gzip", zlibCompress(gidBytes()))},
        {"base64 zstd", base64Data("zstd", zstdCompress(gidBytes()))},
    };
    for (const Case& c : cases) {
        auto map = parseTmx(smallMap(c.data), "tiles.tmx");
        ASSERT_TRUE(map.ok()) << c.label << ": " << map.error();
        ASSERT_EQ(map->layers.size(), 1u) << c.label;
        // The gids are compared whole, so the parser must hand on the flip bit and not strip it.
        EXPECT_EQ(map->layers[0].gids, kGids) << c.label;
        EXPECT_EQ(map->layers[0].name, "ground");
    }
}

TEST(TmxMapInfo, ReadsExternalTilesetsRelativeToTheirOwnFolder) {
    TempDir dir;
    AssetRootScope root(dir.path());
    // The tileset file carries no firstgid, since that belongs to the map that refers to it.
    dir.write("maps/sets/second.tsx", R"(<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.10" name="second" tilewidth="16" tileheight="16" spacing="1" margin="2" tilecount="16" columns="4">
 <tileoffset x="3" y="-4"/>
 <image source="../art/second.png" width="70" height="70"/>
</tileset>)");
    // Gid 72 is the tile at index 7 of the second set, 72 - 65, and lies within its 16 tiles.
    std::string body = std::string(kTileset) + R"( <tileset firstgid="65" source="sets/second.tsx"/>
 <layer id="1" name="l" width="2" height="2"><data encoding="csv">72,1,0,65</data></layer>
)";
    // The map itself is never written to disk. Its name still matters, because relative paths
    // start from its folder.
    auto map = parseTmx(tmxMap(body, "width=\"2\" height=\"2\""), "maps/level.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    ASSERT_EQ(map->tilesets.size(), 2u);
    EXPECT_EQ(map->tilesets[0].imageSource, "maps/tiles.png");
    const tw::TmxTilesetInfo& second = map->tilesets[1];
    EXPECT_EQ(second.firstGid, 65u);
    EXPECT_EQ(second.name, "second");
    EXPECT_EQ(second.tileSize, tw::Size(16, 16));
    EXPECT_EQ(second.spacing, 1);
    EXPECT_EQ(second.margin, 2);
    // Resolved from the folder of the tileset file: maps/sets plus ../art/second.png. Starting
    // from the map's folder would give art/second.png instead.
    EXPECT_EQ(second.imageSource, "maps/art/second.png");
    EXPECT_EQ(second.tileOffset, tw::Vec2(3, -4));
    EXPECT_EQ(map->layers[0].gids, (std::vector<uint32_t>{72, 1, 0, 65}));

    // A tileset that cannot be read, or one outside the asset root, fails the map.
    for (const char* source : {"sets/missing.tsx", "../../../etc/x.tsx", "/etc/x.tsx"}) {
        std::string broken = std::string(kTileset) + "<tileset firstgid=\"65\" source=\"" + source + "\"/>";
        auto failed = parseTmx(tmxMap(broken), "maps/level.tmx");
        ASSERT_FALSE(failed.ok()) << source;
        // The error must name the map being loaded, even though the trouble lies in the tileset it
        // refers to.
        EXPECT_NE(failed.error().find("maps/level.tmx"), std::string::npos) << failed.error();
    }
}

TEST(TmxMapInfo, SkipsImageLayersAndUnknownElementsAndFlattensGroupsInFileOrder) {
    // The layer data is 32 x 24 x 4 = 3072 zero bytes, so every cell is empty and the map needs no
    // tileset.
    std::string body = R"(
 <editorsettings><export target="x" format="y"/></editorsettings>
 <objectgroup id="1" name="A"/>
 <imagelayer id="2" name="backdrop"><image source="bg.png" width="10" height="10"/></imagelayer>
 <group id="3" name="G" opacity="0.5" visible="0">
  <layer id="4" name="inner" width="32" height="24" opacity="0.5"><data encoding="base64" compression="zlib">)" +
                       base64Encode(zlibCompress(Bytes(32 * 24 * 4, 0))) + R"(</data></layer>
  <objectgroup id="5" name="B"/>
  <futurelayer id="6"/>
 </group>
 <objectgroup id="7" name="C"/>
 <wangsets/>
)";
    auto map = parseTmx(tmxMap(body), "mixed.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    ASSERT_EQ(map->objectGroups.size(), 3u);
    // B sits inside the group and still comes between A and C: flattening keeps the order in which
    // elements appear in the file.
    EXPECT_EQ(map->objectGroups[0].name, "A");
    EXPECT_EQ(map->objectGroups[1].name, "B");
    EXPECT_EQ(map->objectGroups[2].name, "C");
    ASSERT_EQ(map->layers.size(), 1u);
    // The layer does not hide itself; it takes this from its group. Opacity multiplies instead,
    // 0.5 x 0.5 = 0.25.
    EXPECT_FALSE(map->layers[0].visible);
    EXPECT_FLOAT_EQ(map->layers[0].opacity, 0.25f);
}

TEST(TmxMapInfo, RejectsMalformedMapsWithAMessageNamingTheFile) {
    // Twenty levels, enough to pass the limit on nested groups.
    std::string deepGroups;
    for (int i = 0; i < 20; ++i) deepGroups += "<group>";
    for (int i = 0; i < 20; ++i) deepGroups += "</group>";
    // Five gids make 20 bytes where the small map has room for 16, which is used to test plain,
    // zlib and zstd data that decodes to too much.
    Bytes fiveGids = gidBytes();
    putLE32(fiveGids, 1);
    // Complete in itself, so the case that uses half of it fails only because of the cut.
    std::string valid = smallMap("<data encoding=\"csv\">1,2,0,1</data>");

    // Each row aims at one check, and its fragment shows that this check answered and not another.
    // Sides of 4096 must pass the limit that refuses 5000, for instance, because that row expects
    // the complaint about the number of cells, 16777216. The gid 65 is the first one past the
    // single tileset, and the row with two tilesets repeats firstgid 1.
    struct Case {
        const char* label;
        std::string xml;
        const char* messagePart;
    } cases[] = {
        {"truncated csv", smallMap("<data encoding=\"csv\">1,2,0</data>"), "3 values, expected 4"},
        {"too many csv values", smallMap("<data encoding=\"csv\">1,2,0,1,1</data>"), "more csv values"},
        {"csv with junk", smallMap("<data encoding=\"csv\">1,2,x,1</data>"), "only digits"},
        {"csv with an empty value", smallMap("<data encoding=\"csv\">1,,2,0,1</data>"), "empty csv value"},
        {"csv value above 32 bits", smallMap("<data encoding=\"csv\">1,2,0,99999999999</data>"), "above 32 bits"},
        {"too few xml tiles", smallMap("<data><tile gid=\"1\"/></data>"), "fewer tiles"},
        {"oversized base64", smallMap(base64Data("", fiveGids)), "base64 data larger"},
        {"short base64", smallMap(base64Data("", Bytes(12))), "holds 12 bytes"},
        {"invalid base64", smallMap("<data encoding=\"base64\">!!!!</data>"), "invalid base64"},
        {"zlib inflating to too much", smallMap(base64Data("zlib", zlibCompress(fiveGids))), "larger than 16 bytes"},
        {"corrupt zlib", smallMap(base64Data("zlib", Bytes{0x78, 0x9C, 1, 2, 3, 4})), "layer data"},
        {"zstd inflating to too much", smallMap(base64Data("zstd", zstdCompress(fiveGids))), "expected 16"},
        {"unknown compression", smallMap(base64Data("lzma", gidBytes())), "unknown compression"},
        {"unknown encoding", smallMap("<data encoding=\"hex\">00</data>"), "unknown encoding"},
        {"gid outside every tileset", smallMap("<data encoding=\"csv\">1,2,0,65</data>"),
         "gid 65 belongs to no tileset"},
        {"layer without data", smallMap(""), "has no <data>"},
        {"layer not the map's size",
         tmxMap(std::string(kTileset) + "<layer width=\"1\" height=\"2\"><data encoding=\"csv\">1,1</data></layer>",
                "width=\"2\" height=\"2\""),
         "not the map's size"},
        {"isometric", "<map orientation=\"isometric\" width=\"2\" height=\"2\" tilewidth=\"2\" tileheight=\"2\"/>",
         "orientation \"isometric\""},
        {"infinite", "<map width=\"2\" height=\"2\" tilewidth=\"2\" tileheight=\"2\" infinite=\"1\"/>", "infinite"},
        {"width 0", tmxMap("", "width=\"0\" height=\"2\""), "\"width\""},
        {"missing height", tmxMap("", "width=\"2\""), "missing attribute \"height\""},
        {"side above the limit", tmxMap("", "width=\"5000\" height=\"2\""), "\"width\""},
        {"too many cells", tmxMap("", "width=\"4096\" height=\"4096\""), "cells"},
        {"bad number", tmxMap("<objectgroup><object x=\"abc\"/></objectgroup>"), "\"x\" is not a finite number"},
        {"NaN position", tmxMap("<objectgroup><object y=\"nan\"/></objectgroup>"), "\"y\" is not a finite number"},
        {"bad int property",
         tmxMap("<objectgroup><object><properties><property name=\"n\" type=\"int\" value=\"1.5\"/></properties>"
                "</object></objectgroup>"),
         "not an integer"},
        {"bad bool property",
         tmxMap("<objectgroup><properties><property name=\"b\" type=\"bool\" value=\"maybe\"/></properties>"
                "</objectgroup>"),
         "not true or false"},
        {"groups nested too deeply", tmxMap(deepGroups), "nested deeper"},
        {"firstgid not increasing", tmxMap(std::string(kTileset) + kTileset), "must increase"},
        {"tileset without tile size", tmxMap("<tileset firstgid=\"1\"/>"), "tilewidth"},
        {"not a map", "<tileset/>", "not <map>"},
        {"malformed XML", valid.substr(0, valid.size() / 2), "malformed XML"},
    };
    for (const Case& c : cases) {
        auto map = parseTmx(c.xml, "broken.tmx");
        ASSERT_FALSE(map.ok()) << c.label;
        EXPECT_NE(map.error().find("broken.tmx"), std::string::npos) << c.label << ": " << map.error();
        EXPECT_NE(map.error().find(c.messagePart), std::string::npos) << c.label << ": " << map.error();
    }
}

// Tries every shorter prefix of a compressed map, from the empty string up to one character less
// than the whole, so the cut falls in tags, attributes and base64 text alike.
TEST(TmxMapInfo, NoTruncationOfAValidMapCrashes) {
    std::string valid = smallMap(base64Data("zlib", zlibCompress(gidBytes())));
    for (size_t length = 0; length < valid.size(); ++length) {
        auto map = parseTmx(valid.substr(0, length), "cut.tmx");
        // Success is allowed, because removing just the final newline still leaves a complete
        // document. Only a failure has a message to check.
        if (!map.ok()) {
            EXPECT_NE(map.error().find("cut.tmx"), std::string::npos);
        }
    }
}
