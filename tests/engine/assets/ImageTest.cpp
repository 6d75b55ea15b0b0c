/*
 * Tests decoding from file bytes to straight RGBA pixels, for PVR textures put together in memory,
 * bare or wrapped in CCZ, and for PNG and JPEG files written to a temporary directory and read
 * back. Most PVR tests call decodePvrCcz directly, while decodeImage chooses a decoder from the
 * content. Either returns a result that holds an image or an error naming the file, so ok() is
 * checked before any pixel is read. The image codec is shared state, which one test swaps and has
 * to put back.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/assets/FileUtils.h"
#include "engine/assets/Image.h"
#include "engine/assets/ImageCodec.h"
#include "engine/assets/NullImageCodec.h"
#include "engine/base/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/AssetFixtures.h"

using namespace tw::testing;
using tw::decodeImage;
using tw::decodePvrCcz;

namespace {

Bytes rgba4444Quad() {
    // u16 little-endian words, R in the top nibble.
    Bytes out;
    // One nibble per channel, so the words are opaque red, green and blue, then white with alpha 8
    // of 15. Widened to eight bits they must equal quadRgba().
    for (uint16_t word : {0xF00Fu, 0x0F0Fu, 0x00FFu, 0xFFF8u}) {
        // The low byte goes first: 0xF00F is stored as 0x0F, 0xF0.
        out.push_back(uint8_t(word));
        out.push_back(uint8_t(word >> 8));
    }
    return out;
}

}  // namespace

TEST(PvrCcz, DecodesTheSamePixelsFromV2RGBA8888V2RGBA4444AndV3RGBA8888) {
    // The same four pixels in each wrapping. RGBA4444 spends two bytes on a pixel, so its file
    // carries 8 bytes of pixels where the others carry 16.
    struct Case {
        const char* label;
        Bytes file;
    } cases[] = {
        {"v2 RGBA8888", ccz(pvrV2(2, 2, 0x8012, 32, quadRgba()))},
        {"v2 RGBA4444", ccz(pvrV2(2, 2, 0x8010, 16, rgba4444Quad()))},
        {"v3 RGBA8888", ccz(pvrV3(2, 2, kPvrRgba8888, quadRgba()))},
        {"bare v3 without CCZ", pvrV3(2, 2, kPvrRgba8888, quadRgba())},
    };
    for (const Case& c : cases) {
        auto image = decodePvrCcz(c.file, "quad.pvr.ccz");
        ASSERT_TRUE(image.ok()) << c.label << ": " << image.error();
        EXPECT_EQ(image->width, 2) << c.label;
        EXPECT_EQ(image->height, 2) << c.label;
        EXPECT_EQ(image->rgba, quadRgba()) << c.label;
        // decodeImage picks the same decoder from the content alone.
        auto sniffed = decodeImage(c.file, "no-extension");
        ASSERT_TRUE(sniffed.ok()) << c.label << ": " << sniffed.error();
        EXPECT_EQ(sniffed->rgba, quadRgba()) << c.label;
    }
}

TEST(PvrCcz, ConvertsEverySupportedLayoutToStraightRgba) {
    // The 16-bit pixels are little-endian: E0 07 is 0x07E0, whose middle six bits are all set, so
    // green 63 of 63 widens to 255. 01 F8 is 0xF801, with red in the top five bits and alpha in
    // the lowest. A8 has no colour and becomes white, while LA88 spreads its 40 over red, green
    // and blue. The premultiplied pixel is divided by its alpha: 64 x 255 / 128 = 127.5 rounds to
    // 128, and 32 gives 64.
    struct Case {
        const char* label;
        Bytes file;
        Bytes expected;  // one pixel
    } cases[] = {
        {"v3 RGB888", pvrV3(1, 1, 0x0008080800626772ull, {10, 20, 30}), {10, 20, 30, 255}},
        {"v3 RGB565 white", pvrV3(1, 1, 0x0005060500626772ull, {0xFF, 0xFF}), {255, 255, 255, 255}},
        {"v3 RGB565 pure green", pvrV3(1, 1, 0x0005060500626772ull, {0xE0, 0x07}), {0, 255, 0, 255}},
        {"v3 RGBA5551 red opaque", pvrV3(1, 1, 0x0105050561626772ull, {0x01, 0xF8}), {255, 0, 0, 255}},
        {"v3 A8", pvrV3(1, 1, 0x0000000800000061ull, {77}), {255, 255, 255, 77}},
        {"v3 LA88", pvrV3(1, 1, 0x000008080000616Cull, {40, 200}), {40, 40, 40, 200}},
        {"v2 BGRA8888", pvrV2(1, 1, 0x1A, 32, {30, 20, 10, 255}), {10, 20, 30, 255}},
        {"v2 A8, its pixel the last byte of the file (once over-read)", pvrV2(1, 1, 0x1B, 8, {9}), {255, 255, 255, 9}},
        {"v2 AI88", pvrV2(1, 1, 0x17, 16, {5, 6}), {5, 5, 5, 6}},
        {"v3 premultiplied", pvrV3(1, 1, kPvrRgba8888, {64, 32, 0, 128}, 0x2), {128, 64, 0, 128}},
    };
    for (const Case& c : cases) {
        auto image = decodePvrCcz(ccz(c.file), "pixel.pvr.ccz");
        ASSERT_TRUE(image.ok()) << c.label << ": " << image.error();
        // Comparing whole buffers also checks the size: one pixel must give exactly four bytes,
        // however many it took in the file.
        EXPECT_EQ(image->rgba, c.expected) << c.label;
    }
}

TEST(PvrCcz, FlipsRowsWhenTheFileSaysTheyRunBottomUp) {
    Bytes rows = {1, 1, 1, 255, 2, 2, 2, 255};  // 1 x 2: top row holds 1 in the file
    // A v2 file asks for the flip with the 0x10000 bit of its format word, a v3 file with a
    // metadata block.
    auto v2 = decodePvrCcz(ccz(pvrV2(1, 2, 0x10012, 32, rows)), "flipped-v2");
    ASSERT_TRUE(v2.ok()) << v2.error();
    // The first byte is the red of the top output row, so 2 means that the file's second row has
    // moved up.
    EXPECT_EQ(v2->rgba[0], 2);

    // The block is a tag, a key and a data length, both 3 here, then one byte per axis. The middle
    // byte, for y, is 1 and asks for the flip.
    Bytes orientation;
    putLE32(orientation, 0x03525650u);
    putLE32(orientation, 3);
    putLE32(orientation, 3);
    orientation.insert(orientation.end(), {0, 1, 0});
    auto v3 = decodePvrCcz(ccz(pvrV3(1, 2, kPvrRgba8888, rows, 0, orientation)), "flipped-v3");
    ASSERT_TRUE(v3.ok()) << v3.error();
    EXPECT_EQ(v3->rgba[0], 2);
}

TEST(PvrCcz, RejectsBrokenOrLyingFilesWithTheirOwnMessage) {
    // A valid file that several cases below damage in one place, so that only the intended check
    // can fail.
    Bytes good = pvrV3(2, 2, kPvrRgba8888, quadRgba());
    Bytes widthZero = pvrV3(0, 2, kPvrRgba8888, {});
    Bytes mip40 = pvrV3(2, 2, kPvrRgba8888, quadRgba(), 0, {}, 40);
    // 8 bytes is the right size for a 4 x 4 ETC1 picture, which leaves the format as the only
    // fault.
    Bytes compressed = pvrV3(4, 4, 6 /* ETC1 */, Bytes(8));
    // 64 x 64 x 4 is 16384 bytes of pixels, but only 16 are supplied.
    Bytes truncatedPixels = pvrV3(64, 64, kPvrRgba8888, quadRgba());
    Bytes hugeV2 = pvrV2(100000, 1, 0x12, 32, {});
    Bytes badMetadata = pvrV3(2, 2, kPvrRgba8888, quadRgba());
    // This is the lowest byte of the size field that closes the header, so the size becomes at
    // least 255 with only 16 bytes of pixels behind it.
    badMetadata[48] = 0xFF;  // metadata size past the end
    Bytes cczTruncatedStream = ccz(good);
    // Cuts the end of the compressed stream and leaves the CCZ header whole, so the failure comes
    // from inflating and not from the header check.
    cczTruncatedStream.resize(cczTruncatedStream.size() - 8);
    Bytes cczShortHeader = ccz(good);
    // A CCZ header is 16 bytes long.
    cczShortHeader.resize(10);
    // Compared with the accepted 0x8012, this format word adds the 0x200 bit and the cube map's
    // adds 0x1000.
    Bytes twiddled = pvrV2(2, 2, 0x8212, 32, quadRgba());
    Bytes cube = pvrV2(2, 2, 0x9012, 32, quadRgba());
    Bytes cczBzip = ccz(good);
    // The compression type is a big-endian 16-bit field at offset 4, so byte 5 is its low half.
    cczBzip[5] = 1;

    // Each message part belongs to one cause, which shows that the file was stopped by its own
    // check and not by an earlier one. "0x2" in the width 0 case is width by height, not a
    // hexadecimal number. For the 200000000 case, deflate expands by about 1032 to 1 at best, so
    // that length would need a stream of some 194000 bytes.
    struct Case {
        const char* label;
        Bytes file;
        const char* messagePart;
    } cases[] = {
        {"length larger than the payload", ccz(good, int64_t(good.size()) + 10), "decompressed size"},
        {"length smaller than the payload", ccz(good, int64_t(good.size()) - 10), "larger than"},
        {"length no stream could hold", ccz(good, 200000000), "cannot hold"},
        {"encrypted", ccz(good, -1, "CCZp"), "encrypted texture: a key is required"},
        {"version 3", ccz(good, -1, "CCZ!", 3), "CCZ version 3"},
        {"bzip2 compression", cczBzip, "compression type 1"},
        {"truncated header", cczShortHeader, "truncated CCZ header"},
        {"truncated stream", cczTruncatedStream, "truncated"},
        {"width 0", ccz(widthZero), "PVR size 0x2"},
        {"width above the cap", ccz(hugeV2), "outside 1..8192"},
        {"mip count 40", ccz(mip40), "mip count 40"},
        {"compressed format", ccz(compressed), "compressed PVR pixel format id 6"},
        {"too few pixel bytes", ccz(truncatedPixels), "truncated PVR data"},
        {"metadata past the end", ccz(badMetadata), "metadata runs past"},
        {"twiddled", ccz(twiddled), "twiddled"},
        {"cube map", ccz(cube), "cube"},
        {"not a texture", ccz(Bytes(60, 7)), "not a PVR texture"},
        {"random bytes", Bytes(40, 3), "not a .pvr.ccz or PVR file"},
    };
    for (const Case& c : cases) {
        auto image = decodePvrCcz(c.file, "broken.pvr.ccz");
        ASSERT_FALSE(image.ok()) << c.label;
        EXPECT_NE(image.error().find("broken.pvr.ccz"), std::string::npos) << c.label << ": " << image.error();
        EXPECT_NE(image.error().find(c.messagePart), std::string::npos) << c.label << ": " << image.error();
    }
}

TEST(PvrCcz, EveryTruncationOfAValidFileFailsCleanly) {
    // 4 x 4 x 4 is 64 bytes, so the uncut file is valid.
    Bytes file = ccz(pvrV3(4, 4, kPvrRgba8888, Bytes(64, 200)));
    // Runs from an empty file to one byte short of the whole. The last few cuts remove only part
    // of the checksum that ends a zlib stream, so having all the pixels is not enough to pass.
    for (size_t length = 0; length < file.size(); ++length) {
        Bytes cut(file.begin(), file.begin() + length);
        EXPECT_FALSE(decodePvrCcz(cut, "cut.pvr.ccz").ok()) << "length " << length;
    }
}

TEST(DecodeImage, ReadsBackAPngWrittenByWritePng) {
    TempDir dir;
    tw::Image image;
    image.width = 2;
    image.height = 2;
    image.rgba = quadRgba();
    std::string path = dir.path() + "/quad.png";
    ASSERT_TRUE(tw::writePng(image, path));
    auto bytes = tw::FileUtils::readWholeFile(path);
    ASSERT_TRUE(bytes);
    auto decoded = decodeImage(*bytes, "quad.png");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->rgba, quadRgba());

    // The same PNG wrapped in CCZ (some packers do that) decodes too.
    auto wrapped = decodeImage(ccz(*bytes), "quad.pvr.ccz");
    ASSERT_TRUE(wrapped.ok()) << wrapped.error();
    EXPECT_EQ(wrapped->rgba, quadRgba());
}

// The null codec needs no image library: a well-formed PNG decodes to a transparent picture of
// the size its header declares, our own PVR reader is untouched, and no PNG is written.
TEST(DecodeImage, TheNullCodecGivesTransparentPicturesOfTheDeclaredSize) {
    TempDir dir;
    tw::Image image;
    image.width = 2;
    image.height = 2;
    image.rgba = quadRgba();
    // Written before the codec is swapped, because the null codec writes no PNG.
    ASSERT_TRUE(tw::writePng(image, dir.path() + "/quad.png"));
    auto bytes = tw::FileUtils::readWholeFile(dir.path() + "/quad.png");
    ASSERT_TRUE(bytes);

    // A destructor does the reset because a failed ASSERT returns early; a plain call at the end
    // would be skipped and later tests would run with the null codec.
    struct Restore {
        ~Restore() { tw::setImageCodec(nullptr); }
    } restore;
    tw::setImageCodec(std::make_unique<tw::NullImageCodec>());
    auto decoded = decodeImage(*bytes, "quad.png");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 2);
    EXPECT_EQ(decoded->height, 2);
    // 2 x 2 x 4 bytes, all zero, so alpha is zero too.
    EXPECT_EQ(decoded->rgba, Bytes(16, 0));
    auto pvr = decodeImage(ccz(pvrV3(2, 2, kPvrRgba8888, quadRgba())), "quad.pvr.ccz");
    ASSERT_TRUE(pvr.ok()) << pvr.error();
    EXPECT_EQ(pvr->rgba, quadRgba());
    // 20 bytes are the signature, the first chunk's length and type, and the width; the height is
    // cut off, so there is no declared size to use.
    EXPECT_FALSE(decodeImage(Bytes(bytes->begin(), bytes->begin() + 20), "cut.png").ok());
    LogCapture log;
    EXPECT_FALSE(tw::writePng(image, dir.path() + "/again.png"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "/again.png"));
}

TEST(DecodeImage, ReadsAJpegThroughSdlImage) {
    TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 200, 40, 40, 255));
    std::string path = dir.path() + "/red.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    auto decoded = decodeImage(*tw::FileUtils::readWholeFile(path), "red.jpg");
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_EQ(decoded->width, 8);
    // JPEG is lossy, so the colour only has to come close. It stores no alpha, so that is filled
    // in as exactly 255.
    EXPECT_NEAR(decoded->rgba[0], 200, 8);
    EXPECT_EQ(decoded->rgba[3], 255);
}

// A JPEG cut short still decodes (the decoder greys what is missing), but not silently: the
// log names the file. A whole one logs nothing.
TEST(DecodeImage, AJpegCutShortIsLoggedWithItsName) {
    TempDir dir;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    for (int y = 0; y < 64; ++y) {
        SDL_Rect row{0, y, 64, 1};
        // y ends at 63, so y * 4 peaks at 252 and both computed channels stay within a byte.
        SDL_FillRect(surface, &row, SDL_MapRGBA(surface->format, Uint8(y * 4), 90, Uint8(255 - y * 4), 255));
    }
    const std::string path = dir.path() + "/scene.jpg";
    ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 90), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
    const Bytes whole = *tw::FileUtils::readWholeFile(path);
    std::string log;
    // The capture lives only inside this lambda, and its text is copied out before it goes. The
    // whole picture is decoded first and must log nothing, so the text kept afterwards belongs to
    // the cut one.
    auto cut = [&] {
        tw::testing::LogCapture capture;
        EXPECT_TRUE(decodeImage(whole, "scene.jpg").ok());
        EXPECT_EQ(capture.warningText(), "");
        auto result = decodeImage(Bytes(whole.begin(), whole.begin() + long(whole.size() * 2 / 3)), "scene.jpg");
        log = capture.warningText();
        return result;
    }();
    ASSERT_TRUE(cut.ok()) << cut.error();
    EXPECT_NE(log.find("scene.jpg"), std::string::npos) << log;
    EXPECT_NE(log.find("cut short"), std::string::npos) << log;
}

TEST(DecodeImage, RejectsBrokenPicturesWithAMessageNamingTheFile) {
    TempDir dir;
    tw::Image image{2, 2, quadRgba()};
    ASSERT_TRUE(tw::writePng(image, dir.path() + "/ok.png"));
    Bytes png = *tw::FileUtils::readWholeFile(dir.path() + "/ok.png");
    Bytes truncatedPng(png.begin(), png.begin() + png.size() / 2);
    Bytes hugePng = png;
    // The width is big-endian at bytes 16 to 19, so this sets its highest byte.
    hugePng[16] = 0x7F;  // width 0x7F000002, far above the cap
    Bytes corruptPng = png;
    // The signature and header chunk fill the first 33 bytes and the end chunk the last 12. The
    // damage lies between them, so the file still declares a valid 2 x 2 picture.
    for (size_t i = 40; i < corruptPng.size() - 12; ++i) corruptPng[i] ^= 0x5A;

    struct Case {
        const char* label;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown format", {'G', 'I', 'F', '8', '9', 'a', 0, 0}},
        {"truncated PNG", truncatedPng},
        {"PNG claiming a huge size", hugePng},
        {"corrupt PNG", corruptPng},
        {"JPEG header only", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10}},
    };
    for (const Case& c : cases) {
        auto decoded = decodeImage(c.bytes, "bad-picture.png");
        ASSERT_FALSE(decoded.ok()) << c.label;
        EXPECT_NE(decoded.error().find("bad-picture.png"), std::string::npos) << c.label << ": " << decoded.error();
    }
}

TEST(WritePng, RefusesAnImageWhosePixelsDoNotMatchItsSize) {
    TempDir dir;
    LogCapture log;
    // 3 x 3 pixels need 36 bytes, and only 8 are given.
    tw::Image image{3, 3, Bytes(8)};
    EXPECT_FALSE(tw::writePng(image, dir.path() + "/bad.png"));
    EXPECT_NE(log.text().find("bad.png"), std::string::npos);
}
