// The generator's writers, read back through the engine's own readers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/Image.h"
#include "engine/assets/SpriteFrameCache.h"
#include "engine/assets/TmxMapInfo.h"
#include "tools/assetgen/CsvWriter.h"
#include "tools/assetgen/EmojiRenderer.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/TmxWriter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using assetgen::RgbaImage;

namespace {

// GoogleTest builds a new fixture object for each test, so temp_ is constructed afresh and tests
// can use short file names without sharing state. SetUp copies the directory's path into dir_,
// which path() and the sheet tests build on.
class WriterFixture : public ::testing::Test {
protected:
    void SetUp() override { dir_ = temp_.path(); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    // Binary mode keeps the bytes as they are on disk, with no newline translation. A file that
    // cannot be opened gives an empty vector rather than an exception, so a missing file surfaces
    // later as a failed size check or decode.
    static std::vector<uint8_t> bytes(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        // The empty braces are the end-of-stream iterator, so the vector is filled from the
        // current position to the end of the file.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string text(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    tw::testing::TempDir temp_{"tarnwick-writers"};
    fs::path dir_;
};

// A picture with a distinct value in every channel of every pixel.
RgbaImage pattern(int width, int height, uint8_t alpha = 255) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The cast wraps modulo 256: at x = 7, y = 0 the sum 259 is stored as 3. Red and green
            // weigh x and y differently, so swapped axes or channels change the picture.
            image.rgba.push_back(uint8_t(x * 37 + y * 11));
            image.rgba.push_back(uint8_t(x * 5 + y * 71));
            // Stays positive for the sizes used here: the far corner of a 64x64 picture gives 200
            // - 63 - 63 = 74.
            image.rgba.push_back(uint8_t(200 - x - y));
            image.rgba.push_back(alpha);
        }
    }
    return image;
}

// A transparent canvas with an opaque block at (left, top).
RgbaImage block(int canvasW, int canvasH, int left, int top, int w, int h) {
    RgbaImage image;
    image.width = canvasW;
    image.height = canvasH;
    // Zero in all four channels means transparent black. With w or h of 0 the loops below never
    // run and the whole canvas stays like this, which is how the fully transparent frame is made.
    image.rgba.assign(size_t(canvasW) * canvasH * 4, 0);
    for (int y = top; y < top + h; ++y) {
        for (int x = left; x < left + w; ++x) {
            // Rows are stored one after another, four bytes to a pixel. The index is not checked,
            // so callers must keep left + w within canvasW and top + h within canvasH.
            uint8_t* p = &image.rgba[(size_t(y) * canvasW + x) * 4];
            // The colour depends on the canvas position, so a trim that is off by one pixel shows
            // up in the comparison. Pixel (4, 9) holds 14, 29, 99, 255.
            p[0] = uint8_t(10 + x);
            p[1] = uint8_t(20 + y);
            p[2] = 99;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace

TEST_F(WriterFixture, PvrCczDecodesToTheSamePixels) {
    // The sizes run from a single pixel through widths and heights that are not powers of two to a
    // square that is one. The same file is overwritten on each pass.
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {17, 5}, {64, 64}}) {
        // A half-transparent alpha makes the exact comparison below fail if colours come back
        // multiplied by alpha, or if alpha itself is dropped.
        const RgbaImage image = pattern(w, h, 128);
        std::string error;
        ASSERT_TRUE(assetgen::writePvrCcz(path("t.pvr.ccz"), image, &error)) << error;
        const auto bytesRead = bytes(path("t.pvr.ccz"));
        // This has to be fatal: the next line takes the first four bytes and would run past the
        // end of a shorter file.
        ASSERT_GE(bytesRead.size(), 16u);
        EXPECT_EQ(std::string(bytesRead.begin(), bytesRead.begin() + 4), "CCZ!");
        auto decoded = tw::decodePvrCcz(bytesRead, "t.pvr.ccz");
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        EXPECT_EQ(decoded->width, w);
        EXPECT_EQ(decoded->height, h);
        EXPECT_EQ(decoded->rgba, image.rgba) << w << "x" << h;
    }
}

TEST_F(WriterFixture, PngRoundTripsExactlyAndJpegClosely) {
    const RgbaImage image = pattern(40, 30);
    std::string error;
    ASSERT_TRUE(assetgen::writePng(path("a.png"), image, &error)) << error;
    auto png = tw::decodeImage(bytes(path("a.png")), "a.png");
    ASSERT_TRUE(png.ok()) << png.error();
    // PNG is lossless, so the pixels must match exactly; the JPEG below can only be compared
    // within a tolerance.
    EXPECT_EQ(png->rgba, image.rgba);

    // One uniform colour leaves no edges for JPEG compression to blur, so only small rounding
    // differences remain.
    RgbaImage flat;
    flat.width = 32;
    flat.height = 32;
    flat.rgba.assign(32 * 32 * 4, 0);
    for (size_t i = 0; i < flat.rgba.size(); i += 4)
        flat.rgba[i] = 200, flat.rgba[i + 1] = 90, flat.rgba[i + 2] = 30, flat.rgba[i + 3] = 255;
    ASSERT_TRUE(assetgen::writeJpeg(path("a.jpg"), flat, 90, &error)) << error;
    auto jpg = tw::decodeImage(bytes(path("a.jpg")), "a.jpg");
    ASSERT_TRUE(jpg.ok()) << jpg.error();
    ASSERT_EQ(jpg->width, 32);
    // Samples the centre pixel, (16, 16), whose bytes start at (16 * 32 + 16) * 4 = 2112. Only the
    // three colour channels are compared, since JPEG stores no alpha.
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(jpg->rgba[(16 * 32 + 16) * 4 + c], flat.rgba[c], 6);
}

TEST_F(WriterFixture, WritersRefuseEmptyImagesAndNameTheFile) {
    std::string error;
    EXPECT_FALSE(assetgen::writePng(path("e.png"), RgbaImage{}, &error));
    // Checked straight after the PNG call, because the later calls share the same error string and
    // may overwrite it.
    EXPECT_NE(error.find("e.png"), std::string::npos);
    EXPECT_FALSE(assetgen::writePvrCcz(path("e.pvr.ccz"), RgbaImage{}, &error));
    // A sheet with no frames at all is refused as well, not written as an empty texture.
    EXPECT_FALSE(assetgen::writeSpriteSheet(dir_.string(), "empty", {}, &error));
    // The picture itself is valid here, so the missing folders are what makes the call fail: the
    // writer must not create them.
    EXPECT_FALSE(assetgen::writePng((dir_ / "no" / "such" / "dir.png").string(), pattern(2, 2), &error));
    EXPECT_NE(error.find("dir.png"), std::string::npos);
}

TEST_F(WriterFixture, SpriteSheetFramesReadBackWithTheirTrimAndPixels) {
    // The frames cover a block touching the canvas corner, odd margins that lead to a half-pixel
    // offset, a picture with nothing to trim, one written with both trailing flags off, and one
    // with no opaque pixel.
    std::vector<assetgen::SheetFrame> frames = {
        {"left_top.png", block(40, 30, 0, 0, 7, 5)},
        {"odd_offset.png", block(33, 21, 4, 9, 10, 3)},
        {"full.png", pattern(12, 12)},
        {"untrimmed.png", block(20, 20, 5, 5, 4, 4), false, false},
        {"empty.png", block(9, 9, 0, 0, 0, 0)},
    };
    std::string error;
    ASSERT_TRUE(assetgen::writeSpriteSheet(dir_.string(), "sheet", frames, &error)) << error;

    auto sheet = tw::parseSpriteSheet(text(path("sheet.plist")), "sheet.plist");
    ASSERT_TRUE(sheet.ok()) << sheet.error();
    EXPECT_EQ(sheet->format, 2);
    EXPECT_EQ(sheet->textureFileName, "sheet.pvr.ccz");
    auto texture = tw::decodePvrCcz(bytes(path("sheet.pvr.ccz")), "sheet.pvr.ccz");
    ASSERT_TRUE(texture.ok()) << texture.error();
    // Together with the lookup by name below, equal counts mean that no frame was lost and none
    // was added.
    ASSERT_EQ(sheet->frames.size(), frames.size());

    for (const auto& original : frames) {
        SCOPED_TRACE(original.name);
        // Points into sheet->frames, which is not changed during the test, so the pointer stays
        // valid for the whole pass.
        const tw::SpriteSheetFrameInfo* info = nullptr;
        for (const auto& f : sheet->frames) {
            if (f.name == original.name) info = &f;
        }
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->rotated);
        EXPECT_EQ(info->originalWidth, original.image.width);
        EXPECT_EQ(info->originalHeight, original.image.height);
        // Fatal on purpose: the pixel loop below indexes the texture with this rectangle, so it
        // must lie inside before anything is read.
        ASSERT_LE(info->x + info->width, texture->width);
        ASSERT_LE(info->y + info->height, texture->height);
        // Where the trimmed part lies in the canvas, from the offset (y up).
        const float left = (info->originalWidth - info->width) / 2 + info->offsetX;
        // For odd_offset.png the canvas is 33x21, the trimmed part 10x3 and the offset (-7.5, 0).
        // That gives left = 11.5 - 7.5 = 4 and top = 9 - 0 = 9, the position the block was drawn
        // at.
        const float top = (info->originalHeight - info->height) / 2 - info->offsetY;
        for (int y = 0; y < int(info->height); ++y) {
            for (int x = 0; x < int(info->width); ++x) {
                // The two sides use different row lengths: the stored pixel steps by the sheet's
                // width, the source pixel by the original canvas's width.
                const uint8_t* stored =
                    &texture->rgba[((size_t(info->y) + y) * texture->width + size_t(info->x) + x) * 4];
                const uint8_t* source =
                    &original.image.rgba[((size_t(top) + y) * original.image.width + size_t(left) + x) * 4];
                // Comparing four-byte vectors makes a failure print both pixels, and the fatal
                // check stops at the first mismatch.
                ASSERT_EQ(std::vector<uint8_t>(stored, stored + 4), std::vector<uint8_t>(source, source + 4))
                    << "pixel " << x << "," << y;
            }
        }
        // Everything cut away was transparent.
        int opaqueOutside = 0;
        for (int y = 0; y < original.image.height; ++y) {
            for (int x = 0; x < original.image.width; ++x) {
                const bool inside = x >= left && x < left + info->width && y >= top && y < top + info->height;
                // Any alpha above zero counts, so cutting off a faint edge would fail too, not
                // just cutting off solid pixels.
                if (!inside && original.image.rgba[(size_t(y) * original.image.width + x) * 4 + 3]) ++opaqueOutside;
            }
        }
        EXPECT_EQ(opaqueOutside, 0);
    }
    // Returns a copy of the first match, or a default frame if the name is absent, so a missing
    // frame fails the checks below instead of ending in a bad access.
    auto find = [&](const std::string& name) {
        for (const auto& f : sheet->frames) {
            if (f.name == name) return f;
        }
        return tw::SpriteSheetFrameInfo{};
    };
    EXPECT_EQ(find("left_top.png").width, 7);
    EXPECT_FLOAT_EQ(find("odd_offset.png").offsetX, -7.5f);  // left 4 + w/2 5 - sw/2 16.5
    EXPECT_FLOAT_EQ(find("odd_offset.png").offsetY, 0.f);    // -(top 9 + h/2 1.5 - sh/2 10.5)
    // The opaque block is only 4 pixels wide, so 20 shows that the full canvas was kept.
    EXPECT_EQ(find("untrimmed.png").width, 20);
    // A fully transparent picture still gets a one-pixel-wide rectangle rather than one of zero
    // width.
    EXPECT_EQ(find("empty.png").width, 1);
}

TEST_F(WriterFixture, SpriteSheetsAreByteIdenticalForTheSameFramesAndRejectDuplicates) {
    std::vector<assetgen::SheetFrame> frames = {{"a.png", pattern(30, 10)}, {"b.png", block(16, 16, 2, 3, 5, 5)}};
    std::string error;
    ASSERT_TRUE(assetgen::writeSpriteSheet(dir_.string(), "one", frames, &error)) << error;
    ASSERT_TRUE(assetgen::writeSpriteSheet(dir_.string(), "two", frames, &error)) << error;
    // Compressed output is compared byte for byte, so anything that varies between runs, such as a
    // time stamp or an unstable packing order, would fail here.
    EXPECT_EQ(bytes(path("one.pvr.ccz")), bytes(path("two.pvr.ccz")));
    std::string one = text(path("one.plist")), two = text(path("two.plist"));
    // Only the texture's name differs.
    auto withoutName = [](std::string s, const std::string& name) {
        // Replaces the name wherever it occurs. The loop ends because the inserted X never
        // contains the name, so each pass leaves one occurrence fewer.
        for (size_t at; (at = s.find(name)) != std::string::npos;) s.replace(at, name.size(), "X");
        return s;
    };
    EXPECT_EQ(withoutName(one, "one.pvr.ccz"), withoutName(two, "two.pvr.ccz"));

    // The second a.png has other pixels and another size, so the refusal rests on the name alone.
    frames.push_back({"a.png", pattern(2, 2)});
    EXPECT_FALSE(assetgen::writeSpriteSheet(dir_.string(), "dup", frames, &error));
    EXPECT_NE(error.find("a.png"), std::string::npos);
}

TEST_F(WriterFixture, TmxObjectsReadBackInTheEnginesFrame) {
    // Its id is left unset, as is that of noId below, so the writer has to choose both around the
    // explicit 7.
    assetgen::TmxObject button;
    button.name = "ui01_btn_play";
    button.x = 362;
    button.y = 348;
    button.width = 300;
    button.height = 88;
    button.properties = {
        {"ID", {"string", "ui01_btn_play"}}, {"ResWidth", {"int", "300"}}, {"ResHeight", {"int", "88"}}};
    assetgen::TmxObject odd;
    odd.id = 7;
    // The ampersand, angle brackets and quotes all have a meaning in XML, so the name survives
    // only if the writer escapes them.
    odd.name = "a & b <\"c\">";
    odd.x = 10.5f;
    odd.y = 20.25f;
    odd.width = 3;
    odd.height = 4;
    odd.properties = {{"note", {"string", "two\nlines"}}, {"scale", {"float", "0.5"}}, {"on", {"bool", "true"}}};
    assetgen::TmxObject noId;
    noId.name = "second";
    noId.width = 1;
    noId.height = 1;
    std::string error;
    ASSERT_TRUE(
        assetgen::writeTmx(path("m.tmx"), 32, 24, 32, 32, {{"BGObject", {}}, {"UI", {button, odd, noId}}}, &error))
        << error;

    auto map = tw::parseTmx(text(path("m.tmx")), "m.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    // 32 tiles of 32 pixels make 1024, and 24 tiles of 32 make 768; the flipped y values below are
    // measured from this height.
    EXPECT_EQ(map->pixelSize().width, 1024);
    EXPECT_EQ(map->pixelSize().height, 768);
    ASSERT_EQ(map->objectGroups.size(), 2u);
    // A group without objects is still written, and the groups keep the order in which they were
    // passed.
    EXPECT_EQ(map->objectGroups[0].name, "BGObject");
    const auto& objects = map->objectGroups[1].objects;
    ASSERT_EQ(objects.size(), 3u);
    const auto& b = objects[0].asValueMap();
    EXPECT_EQ(tw::valueForKey(b, "ID").asString(), "ui01_btn_play");
    EXPECT_EQ(tw::valueForKey(b, "ResWidth").asInt(), 300);
    EXPECT_FLOAT_EQ(tw::valueForKey(b, "x").asFloat(), 362);
    // The file measures y down from the top to the object's upper edge, the engine up from the
    // bottom to its lower edge: 768 - 348 - 88 = 332.
    EXPECT_FLOAT_EQ(tw::valueForKey(b, "y").asFloat(), 768 - 348 - 88);
    const auto& o = objects[1].asValueMap();
    EXPECT_EQ(tw::valueForKey(o, "name").asString(), "a & b <\"c\">");
    // An XML reader turns a raw line break inside an attribute into a space, so the writer must
    // put it in a form that keeps it.
    EXPECT_EQ(tw::valueForKey(o, "note").asString(), "two\nlines");
    EXPECT_FLOAT_EQ(tw::valueForKey(o, "scale").asFloat(), 0.5f);
    EXPECT_FLOAT_EQ(tw::valueForKey(o, "x").asFloat(), 10.5f);
    EXPECT_FLOAT_EQ(tw::valueForKey(o, "y").asFloat(), 768 - 20.25f - 4);
    // Objects without an id get fresh ones that collide with nothing.
    std::map<int, int> ids;
    // Counting by id makes duplicates collapse into one key, so three keys for three objects mean
    // all ids differ. The explicit 7 must be kept and 0 must not be handed out.
    for (const auto& obj : objects) ++ids[tw::valueForKey(obj.asValueMap(), "id").asInt()];
    EXPECT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids.count(7), 1u);
    EXPECT_EQ(ids.count(0), 0u);
}

TEST_F(WriterFixture, LargeTmxLayersAreCompressedAndStillEmpty) {
    std::string error;
    ASSERT_TRUE(assetgen::writeTmx(path("big.tmx"), 1024, 768, 1, 1, {{"Objects", {}}}, &error)) << error;
    // The layer has 1024 * 768 = 786432 cells. Even at one byte per cell it would be far over this
    // limit, so only compressed data passes.
    EXPECT_LT(fs::file_size(path("big.tmx")), 20000u);
    auto map = tw::parseTmx(text(path("big.tmx")), "big.tmx");
    ASSERT_TRUE(map.ok()) << map.error();
    // The call names only an object group, so this one tile layer comes from the writer itself.
    ASSERT_EQ(map->layers.size(), 1u);
    // Without this check the loop below would pass on a list that came back empty or short. A gid
    // of 0 marks a cell without a tile.
    ASSERT_EQ(map->layers[0].gids.size(), 1024u * 768u);
    for (uint32_t gid : map->layers[0].gids) ASSERT_EQ(gid, 0u);
    // A map with a width of zero is refused.
    EXPECT_FALSE(assetgen::writeTmx(path("bad.tmx"), 0, 10, 32, 32, {}, &error));
}

TEST_F(WriterFixture, CsvQuotesOnlyWhatNeedsIt) {
    std::string error;
    ASSERT_TRUE(assetgen::writeCsv(path("t.csv"),
                                   {{"id", "Name"}, {"a", "plain"}, {"b", "x, \"y\""}, {"c", "two\nlines"}}, &error))
        << error;
    // Only the fields with a comma, quote or line break are quoted. In x, "y" the inner quotes are
    // doubled and the whole is wrapped once more, while the line break in the last field stays as
    // it is inside its quotes.
    EXPECT_EQ(text(path("t.csv")), "id,Name\na,plain\nb,\"x, \"\"y\"\"\"\nc,\"two\nlines\"\n");
}

TEST(EmojiRendering, GivesAFilledSquareForAnEmojiAndNothingForPlainText) {
    const RgbaImage apple = assetgen::renderEmoji("\xF0\x9F\x8D\x8E", 64);
    ASSERT_EQ(apple.width, 64);
    ASSERT_EQ(apple.height, 64);
    int opaque = 0;
    // Starts at index 3 and steps by 4 to visit only the alpha bytes, counting those more than
    // half opaque.
    for (size_t i = 3; i < apple.rgba.size(); i += 4) opaque += apple.rgba[i] > 128;
    // At least a quarter of the 4096 pixels, so more than 1024, must be covered; the exact shape
    // is left to the font.
    EXPECT_GT(opaque, 64 * 64 / 4);
    EXPECT_EQ(apple.rgba[3], 0) << "the corner stays transparent";
    // A ZWJ sequence shapes into one glyph.
    EXPECT_EQ(assetgen::renderEmoji("\xF0\x9F\xA7\x91\xE2\x80\x8D\xF0\x9F\x8D\xB3", 32).width, 32);
    // A width of 0 is how the renderer reports that it has no picture: for plain letters, for
    // empty text and for a size of zero.
    EXPECT_EQ(assetgen::renderEmoji("ab", 32).width, 0);
    EXPECT_EQ(assetgen::renderEmoji("", 32).width, 0);
    EXPECT_EQ(assetgen::renderEmoji("\xF0\x9F\x8D\x8E", 0).width, 0);
}
