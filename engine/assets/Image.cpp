#include "engine/assets/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/assets/DataCodec.h"
#include "engine/assets/ImageCodec.h"
#include "engine/base/Log.h"

namespace tw {

namespace {

constexpr const char* kTag = "Image";
constexpr uint64_t kMaxPvrMetadataBytes = 1u << 20;
// Upper bound for the length a CCZ header may declare: the 52-byte PVR header, a metadata
// allowance and one RGBA8888 level at the largest side. The uint64_t cast keeps the product from
// being computed in int.
constexpr uint64_t kMaxPvrPayloadBytes =
    52 + kMaxPvrMetadataBytes + uint64_t(codec::kMaxTextureSide) * codec::kMaxTextureSide * 4;

using Bytes = std::vector<uint8_t>;

Result<Image> failure(const std::string& name, const std::string& reason) {
    return Result<Image>::failure(name + ": " + reason);
}

// The top byte is cast before its shift: a uint8_t promotes to int, and a value of 128 or more
// shifted by 24 would not fit one.
uint32_t readLE32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint64_t readLE64(const uint8_t* p) { return readLE32(p) | (uint64_t(readLE32(p + 4)) << 32); }
uint32_t readBE32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }
uint16_t readBE16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The size test comes first, so input shorter than the magic, empty input included, is a plain
// mismatch and is not read.
bool startsWith(const Bytes& bytes, const char* magic, size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}
bool isPng(const Bytes& b) { return startsWith(b, "\x89PNG\r\n\x1a\n", 8); }
bool isJpeg(const Bytes& b) { return b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF; }
bool isCcz(const Bytes& b) { return startsWith(b, "CCZ!", 4) || startsWith(b, "CCZp", 4); }
// In file order these bytes are 'P', 'V', 'R', 3. When the same constant was written in the
// opposite byte order, the little-endian read yields the mirrored value tested by
// isPvrV3OtherEndian.
bool isPvrV3(const Bytes& b) { return b.size() >= 4 && readLE32(b.data()) == 0x03525650; }
bool isPvrV3OtherEndian(const Bytes& b) { return b.size() >= 4 && readLE32(b.data()) == 0x50565203; }
// The first word is the header's own length, which alone is a weak sign, so the 'PVR!' tag at
// offset 44 must match too.
bool isPvrV2(const Bytes& b) {
    return b.size() >= 52 && readLE32(b.data()) == 52 && readLE32(b.data() + 44) == 0x21525650;
}
// The 44-byte header ends where the later one has its tag, so the length word is all there is to
// test. This makes it the loosest check here, and decodeImage tries the PNG, JPEG and CCZ
// signatures before it.
bool isPvrV1(const Bytes& b) { return b.size() >= 44 && readLE32(b.data()) == 44; }
bool isPvr(const Bytes& b) { return isPvrV3(b) || isPvrV3OtherEndian(b) || isPvrV2(b) || isPvrV1(b); }

bool sideInRange(uint64_t side) { return side >= 1 && side <= uint64_t(codec::kMaxTextureSide); }

// ---- uncompressed PVR pixel layouts ----

enum class Layout { RGBA8888, BGRA8888, RGBA4444, RGBA5551, RGB565, RGB555, RGB888, L8, A8, LA88 };

int bytesPerPixel(Layout layout) {
    switch (layout) {
        case Layout::RGBA8888:
        case Layout::BGRA8888:
            return 4;
        case Layout::RGB888:
            return 3;
        case Layout::L8:
        case Layout::A8:
            return 1;
        // Covers the 16-bit layouts and LA88. A new layout of another size needs its own case, or
        // the size sums and the source stride will be wrong.
        default:
            return 2;
    }
}

// Scales to 0..255 with rounding, so that zero stays 0 and the largest value becomes exactly 255.
// For 5 bits, 16 gives (16 * 255 + 15) / 31 = 132, and 31 gives 255.
uint8_t expand(unsigned value, int bits) {
    unsigned maximum = (1u << bits) - 1;
    return static_cast<uint8_t>((value * 255 + maximum / 2) / maximum);
}

void convertPixel(Layout layout, const uint8_t* s, uint8_t* d) {
    // 16-bit layouts are little-endian words; one-byte layouts must not read a second byte.
    unsigned word = bytesPerPixel(layout) == 2 ? unsigned(s[0] | (s[1] << 8)) : 0u;
    switch (layout) {
        case Layout::RGBA8888:
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = s[3];
            break;
        case Layout::BGRA8888:
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
            break;
        case Layout::RGB888:
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
            d[3] = 255;
            break;
        case Layout::L8:
            d[0] = d[1] = d[2] = s[0];
            d[3] = 255;
            break;
        // A8 has no colour of its own: it becomes white with the stored alpha, while L8 becomes
        // opaque grey.
        case Layout::A8:
            d[0] = d[1] = d[2] = 255;
            d[3] = s[0];
            break;
        case Layout::LA88:
            d[0] = d[1] = d[2] = s[0];
            d[3] = s[1];
            break;
        case Layout::RGBA4444:
            d[0] = expand((word >> 12) & 0xF, 4);
            d[1] = expand((word >> 8) & 0xF, 4);
            d[2] = expand((word >> 4) & 0xF, 4);
            d[3] = expand(word & 0xF, 4);
            break;
        // Red is in the highest bits and alpha in the lowest. The word 0xF801 has red 31, green 0,
        // blue 0 and alpha bit 1, which gives 255, 0, 0, 255.
        case Layout::RGBA5551:
            d[0] = expand((word >> 11) & 0x1F, 5);
            d[1] = expand((word >> 6) & 0x1F, 5);
            d[2] = expand((word >> 1) & 0x1F, 5);
            d[3] = (word & 1) ? 255 : 0;
            break;
        case Layout::RGB565:
            d[0] = expand((word >> 11) & 0x1F, 5);
            d[1] = expand((word >> 5) & 0x3F, 6);
            d[2] = expand(word & 0x1F, 5);
            d[3] = 255;
            break;
        // Uses the same shifts as RGBA5551, but the lowest bit is ignored and the pixel is opaque.
        case Layout::RGB555:
            d[0] = expand((word >> 11) & 0x1F, 5);
            d[1] = expand((word >> 6) & 0x1F, 5);
            d[2] = expand((word >> 1) & 0x1F, 5);
            d[3] = 255;
            break;
    }
}

// Bytes of every mip level together; the caller has bounded width, height and level count.
uint64_t mipChainBytes(uint64_t width, uint64_t height, uint32_t levels, int bpp) {
    uint64_t total = 0;
    for (uint32_t i = 0; i < levels; ++i) {
        // A side stops shrinking at 1 while the other goes on. For 8x4 with 4 levels the pixels
        // are 32 + 8 + 2 + 1 = 43, so 172 bytes at 4 bytes per pixel.
        total += std::max<uint64_t>(1, width >> i) * std::max<uint64_t>(1, height >> i) * bpp;
    }
    return total;
}

// `owner`, when given, is the buffer `pixels` points into and may be taken over: pixels that
// are already straight RGBA top down are then moved to its front instead of being copied.
Image convertTopLevel(Layout layout, const uint8_t* pixels, int width, int height, bool rowsBottomUp,
                      bool premultiplied, Bytes* owner = nullptr) {
    Image image;
    image.width = width;
    image.height = height;
    // The buffer can be reused only if no pixel and no row has to change. In other cases the owner
    // is left untouched and the pixels are converted into a new buffer.
    if (owner && layout == Layout::RGBA8888 && !rowsBottomUp && !premultiplied) {
        const size_t offset = size_t(pixels - owner->data());
        const size_t bytes = size_t(width) * height * 4;
        // Source and destination overlap whenever the pixels are longer than the header before
        // them, so memcpy would not do. The resize then cuts off what remains behind the top
        // level, such as smaller mips, and the move leaves the caller's buffer without its
        // contents.
        std::memmove(owner->data(), owner->data() + offset, bytes);
        owner->resize(bytes);
        image.rgba = std::move(*owner);
        return image;
    }
    image.rgba.resize(size_t(width) * height * 4);
    int bpp = bytesPerPixel(layout);
    for (int row = 0; row < height; ++row) {
        // With bottom-up rows and a height of 4, output row 0 comes from source row 3.
        int sourceRow = rowsBottomUp ? height - 1 - row : row;
        // The size_t cast has to come first in the product, so that the offset is not computed in
        // int.
        const uint8_t* s = pixels + size_t(sourceRow) * width * bpp;
        uint8_t* d = image.rgba.data() + size_t(row) * width * 4;
        for (int x = 0; x < width; ++x, s += bpp, d += 4) convertPixel(layout, s, d);
    }
    if (premultiplied) {
        // Our images carry straight alpha; undo the packer's premultiplication.
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            unsigned a = image.rgba[i + 3];
            for (int c = 0; c < 3; ++c) {
                unsigned v = image.rgba[i + c];
                // Divides by alpha with rounding: a stored 64 at alpha 128 becomes (64 * 255 + 64)
                // / 128 = 128. A colour above its alpha would exceed 255, hence the clamp, and
                // alpha 0 is handled apart to avoid dividing by zero.
                image.rgba[i + c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (v * 255 + a / 2) / a));
            }
        }
    }
    return image;
}

// Handles both the 44-byte and the 52-byte header. The caller must have matched isPvrV1 or isPvrV2
// first, since the length word is read before any size check. `owner`, when given, is the same
// buffer as `b`, so `b` must not be read after convertTopLevel.
Result<Image> decodePvrV2(const Bytes& b, const std::string& name, Bytes* owner) {
    uint32_t headerLength = readLE32(b.data());
    bool v1 = headerLength == 44;
    if (b.size() < headerLength) return failure(name, "truncated PVR header");
    // Height is stored before width, in this header and in the v3 one.
    uint32_t height = readLE32(b.data() + 4);
    uint32_t width = readLE32(b.data() + 8);
    uint32_t mipmaps = readLE32(b.data() + 12);
    uint32_t flags = readLE32(b.data() + 16);
    uint32_t dataLength = readLE32(b.data() + 20);
    // The surface count lies beyond the end of a 44-byte header, where this offset would already
    // be pixel data.
    uint32_t surfaces = v1 ? 1 : readLE32(b.data() + 48);
    if (!sideInRange(width) || !sideInRange(height)) {
        return failure(name, "PVR size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                                 std::to_string(codec::kMaxTextureSide));
    }
    // This field counts the levels below the top one, so 13 means 14 levels in all. The limit also
    // keeps the shifts in mipChainBytes small.
    if (mipmaps > 13) return failure(name, "PVR mip count " + std::to_string(mipmaps) + " above 13");
    if (surfaces == 0) surfaces = 1;  // some tools write 0 for one surface
    if (surfaces != 1) return failure(name, "PVR with " + std::to_string(surfaces) + " surfaces is not supported");
    if (flags & 0x200) return failure(name, "twiddled PVR data is not supported");
    if (flags & 0x800) return failure(name, "bordered PVR textures are not supported");
    if (flags & 0x1000) return failure(name, "PVR cube maps are not supported");
    if (flags & 0x4000) return failure(name, "PVR volume textures are not supported");
    Layout layout;
    // The low byte of the flags selects the pixel layout; the bits above it are separate switches.
    switch (flags & 0xFF) {
        case 0x10:
            layout = Layout::RGBA4444;
            break;
        case 0x11:
            layout = Layout::RGBA5551;
            break;
        case 0x12:
            layout = Layout::RGBA8888;
            break;
        case 0x13:
            layout = Layout::RGB565;
            break;
        case 0x14:
            layout = Layout::RGB555;
            break;
        case 0x15:
            layout = Layout::RGB888;
            break;
        case 0x16:
            layout = Layout::L8;
            break;
        case 0x17:
            layout = Layout::LA88;
            break;
        case 0x1A:
            layout = Layout::BGRA8888;
            break;
        case 0x1B:
            layout = Layout::A8;
            break;
        default: {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%02X", flags & 0xFF);
            return failure(name, std::string("PVR pixel type ") + hex + " is not supported");
        }
    }
    int bpp = bytesPerPixel(layout);
    // The + 1 adds the top level, which the v2 count leaves out. The v3 count includes it, so
    // decodePvrV3 passes its number unchanged.
    uint64_t needed = mipChainBytes(width, height, mipmaps + 1, bpp);
    uint64_t available = b.size() - headerLength;
    if (available < needed) {
        return failure(
            name, "truncated PVR data: " + std::to_string(available) + " bytes, " + std::to_string(needed) + " needed");
    }
    // The declared length is only compared, never used to read: the bounds check above relies on
    // the real size of the buffer. A mismatch is therefore a warning and not a failure.
    if (dataLength != needed) {
        TW_LOGW(kTag, "%s: PVR data length %u differs from the %llu bytes its size needs", name.c_str(), dataLength,
                static_cast<unsigned long long>(needed));
    }
    // Bit 0x10000 marks rows stored bottom up. The colours are taken as straight alpha, as nothing
    // in this header is read to say otherwise.
    return convertTopLevel(layout, b.data() + headerLength, int(width), int(height), (flags & 0x10000) != 0, false,
                           owner);
}

Result<Image> decodePvrV3(const Bytes& b, const std::string& name, Bytes* owner) {
    if (b.size() < 52) return failure(name, "truncated PVR header");
    uint32_t flags = readLE32(b.data() + 4);
    uint64_t pixelFormat = readLE64(b.data() + 8);
    uint32_t channelType = readLE32(b.data() + 20);
    uint32_t height = readLE32(b.data() + 24);
    uint32_t width = readLE32(b.data() + 28);
    uint32_t depth = readLE32(b.data() + 32);
    uint32_t surfaces = readLE32(b.data() + 36);
    uint32_t faces = readLE32(b.data() + 40);
    uint32_t mipmaps = readLE32(b.data() + 44);
    uint32_t metadataSize = readLE32(b.data() + 48);
    if (!sideInRange(width) || !sideInRange(height)) {
        return failure(name, "PVR size " + std::to_string(width) + "x" + std::to_string(height) + " outside 1.." +
                                 std::to_string(codec::kMaxTextureSide));
    }
    // A zero upper half means the field is a format number. Otherwise the low four bytes are
    // channel letters and the high four their bit counts, both from the lowest byte up:
    // 0x0005060500626772 reads 'r', 'g', 'b' with 5, 6 and 5 bits.
    if ((pixelFormat >> 32) == 0) {
        return failure(name, "compressed PVR pixel format id " + std::to_string(pixelFormat) + " is not supported");
    }
    Layout layout;
    switch (pixelFormat) {
        case 0x0808080861626772ull:
            layout = Layout::RGBA8888;
            break;
        case 0x0808080861726762ull:
            layout = Layout::BGRA8888;
            break;
        case 0x0008080800626772ull:
            layout = Layout::RGB888;
            break;
        case 0x0404040461626772ull:
            layout = Layout::RGBA4444;
            break;
        case 0x0105050561626772ull:
            layout = Layout::RGBA5551;
            break;
        case 0x0005060500626772ull:
            layout = Layout::RGB565;
            break;
        case 0x0000000800000061ull:
            layout = Layout::A8;
            break;
        case 0x000000080000006Cull:
            layout = Layout::L8;
            break;
        case 0x000008080000616Cull:
            layout = Layout::LA88;
            break;
        default: {
            char hex[32];
            std::snprintf(hex, sizeof hex, "0x%016llX", static_cast<unsigned long long>(pixelFormat));
            return failure(name, std::string("PVR pixel format ") + hex + " is not supported");
        }
    }
    // Writers are loose about the channel type; it only matters when it says signed or float.
    if (channelType > 10 || channelType % 2 == 1) {
        return failure(name, "PVR channel type " + std::to_string(channelType) + " is not supported");
    }
    if (depth != 1) return failure(name, "PVR depth " + std::to_string(depth) + " is not supported");
    if (surfaces != 1) return failure(name, "PVR with " + std::to_string(surfaces) + " surfaces is not supported");
    if (faces != 1) return failure(name, "PVR with " + std::to_string(faces) + " faces is not supported");
    uint32_t maxLevels = 1;
    // Counts the halvings of the longer side down to 1. For 8x4 the side goes 8, 4, 2, 1, so at
    // most 4 levels are valid.
    for (uint32_t side = std::max(width, height); side > 1; side >>= 1) ++maxLevels;
    if (mipmaps < 1 || mipmaps > 14 || mipmaps > maxLevels) {
        return failure(name, "PVR mip count " + std::to_string(mipmaps) + " is invalid for " + std::to_string(width) +
                                 "x" + std::to_string(height));
    }
    uint64_t remaining = b.size() - 52;
    // Must precede the loop and the later subtraction: it keeps the metadata walk inside the
    // buffer and `remaining - metadataSize` from wrapping.
    if (metadataSize > remaining) return failure(name, "PVR metadata runs past the end of the file");
    bool rowsBottomUp = false;
    // Each block is a 12-byte head (fourCC, key, data size) followed by its data. `at` never
    // passes metadataSize, so the subtractions cannot wrap, and even an empty block advances by
    // 12, so the loop ends.
    for (uint64_t at = 0; at < metadataSize;) {
        if (metadataSize - at < 12) return failure(name, "truncated PVR metadata block");
        const uint8_t* block = b.data() + 52 + at;
        uint32_t fourCC = readLE32(block);
        uint32_t key = readLE32(block + 4);
        uint32_t blockSize = readLE32(block + 8);
        // Written as a subtraction, which the 12-byte check above keeps from going below zero.
        if (blockSize > metadataSize - at - 12) return failure(name, "PVR metadata block runs past the metadata");
        // Key 3 under the PVR tag is the orientation block, and its second byte tells whether rows
        // run upwards. The size test guards that byte; blocks with other keys are skipped, and a
        // later orientation block overrides an earlier one.
        if (fourCC == 0x03525650 && key == 3 && blockSize >= 2) rowsBottomUp = block[12 + 1] != 0;
        at += 12 + uint64_t(blockSize);
    }
    int bpp = bytesPerPixel(layout);
    uint64_t needed = mipChainBytes(width, height, mipmaps, bpp);
    uint64_t available = remaining - metadataSize;
    if (available < needed) {
        return failure(
            name, "truncated PVR data: " + std::to_string(available) + " bytes, " + std::to_string(needed) + " needed");
    }
    // Flag 0x2 says the colours were multiplied by alpha, which convertTopLevel undoes. That also
    // rules out reusing the buffer in place.
    return convertTopLevel(layout, b.data() + 52 + metadataSize, int(width), int(height), rowsBottomUp,
                           (flags & 0x2) != 0, owner);
}

// Reads the size a PNG or JPEG declares, so that a tiny file claiming a huge picture is
// refused before the decoder allocates for it.
bool declaredSize(const Bytes& b, uint64_t& width, uint64_t& height) {
    if (isPng(b)) {
        // After the 8-byte signature come a chunk length and type, and IHDR has to be the first
        // chunk. Width and height follow at 16 and 20, hence the minimum of 24 bytes.
        if (b.size() < 24 || std::memcmp(b.data() + 12, "IHDR", 4) != 0) return false;
        width = readBE32(b.data() + 16);
        height = readBE32(b.data() + 20);
        return true;
    }
    // Starts behind the two-byte start-of-image marker and walks the segments until a frame header
    // turns up.
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return false;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        // These markers stand alone without a length field, so only their two bytes are skipped.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;  // no frame header before the scan
        uint16_t length = readBE16(b.data() + at + 2);
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2) return false;
        // The range C0 to CF holds the frame headers except for C4 (Huffman tables), C8 (reserved)
        // and CC (arithmetic coding conditioning).
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // Marker (2), length (2) and precision (1) come before height and width of 2 bytes
            // each, so the fields end at offset 9. The length leaves out the marker, which makes 7
            // the least it can be.
            if (at + 9 > b.size() || length < 7) return false;
            height = readBE16(b.data() + at + 5);
            width = readBE16(b.data() + at + 7);
            return true;
        }
        // The marker is not part of the length: a segment at offset 2 with length 16 is followed
        // by the next one at 20. A jump past the end finishes the loop and reports failure.
        at += 2 + size_t(length);
    }
    return false;
}

// Whether a JPEG's data ends with its end-of-image marker (a few bytes of padding may follow).
bool endsWithJpegEnd(const Bytes& b) {
    constexpr size_t kPaddingAllowed = 16;
    // `i` is the assumed end of the data once padding is dropped. For 100 bytes it runs from 100
    // down to 84; the values of the padding bytes do not matter.
    for (size_t i = b.size(); i >= 2 && b.size() - i <= kPaddingAllowed; --i) {
        if (b[i - 2] == 0xFF && b[i - 1] == 0xD9) return true;
    }
    return false;
}

Result<Image> decodeWithCodec(const Bytes& bytes, const std::string& name) {
    const char* kind = isPng(bytes) ? "PNG" : "JPEG";
    uint64_t width = 0, height = 0;
    if (!declaredSize(bytes, width, height)) return failure(name, std::string("truncated or malformed ") + kind);
    if (!sideInRange(width) || !sideInRange(height)) {
        return failure(name, std::string(kind) + " size " + std::to_string(width) + "x" + std::to_string(height) +
                                 " outside 1.." + std::to_string(codec::kMaxTextureSide));
    }
    auto decoded = ImageCodecUse()->decode(bytes, kind, int(width), int(height));
    if (!decoded) return failure(name, decoded.error());
    if (!isPng(bytes) && !endsWithJpegEnd(bytes)) {
        // The decoder fills what is missing with grey and says nothing; the file is damaged.
        TW_LOGW(kTag, "%s: the JPEG stops before its end marker (the file is cut short); its missing part shows grey",
                name.c_str());
    }
    return decoded;
}

// `owner`: as for convertTopLevel (the inflated payload, which the image may take over).
Result<Image> decodePvrPayload(const Bytes& payload, const std::string& name, Bytes* owner = nullptr) {
    // The parsers read their fields as little-endian, so a file in the other byte order is refused
    // here with its own message.
    if (isPvrV3OtherEndian(payload)) return failure(name, "PVR v3 file in big-endian byte order is not supported");
    if (isPvrV3(payload)) return decodePvrV3(payload, name, owner);
    if (isPvrV2(payload) || isPvrV1(payload)) return decodePvrV2(payload, name, owner);
    return failure(name, "not a PVR texture");
}

}  // namespace

// Checks the container header, which is big-endian unlike the PVR data inside, unpacks the payload
// into a local buffer and decodes that. A bare PVR file skips the unpacking, and its pixels are
// copied because the caller's bytes are const.
Result<Image> decodePvrCcz(const Bytes& bytes, const std::string& name) {
    if (!isCcz(bytes)) {
        if (isPvr(bytes)) return decodePvrPayload(bytes, name);
        return failure(name, "not a .pvr.ccz or PVR file");
    }
    if (startsWith(bytes, "CCZp", 4)) return failure(name, "encrypted texture: a key is required");
    if (bytes.size() < 16) return failure(name, "truncated CCZ header");
    uint16_t compression = readBE16(bytes.data() + 4);
    uint16_t version = readBE16(bytes.data() + 6);
    uint32_t length = readBE32(bytes.data() + 12);
    if (version > 2) return failure(name, "CCZ version " + std::to_string(version) + " is not supported");
    // Has to come before unpacking, since the declared length is what the inflater and the plain
    // copy below are given.
    if (length > kMaxPvrPayloadBytes) {
        return failure(name, "CCZ length " + std::to_string(length) + " is larger than any texture we accept");
    }
    const uint8_t* body = bytes.data() + 16;
    size_t bodySize = bytes.size() - 16;
    Bytes payload;
    if (compression == 0 || compression == 2) {  // zlib, or gzip: the inflater tells them apart
        size_t trailing = 0;
        auto inflated = codec::inflateExact(body, bodySize, length, &trailing);
        if (!inflated) return failure(name, "CCZ payload: " + inflated.error());
        if (trailing) TW_LOGW(kTag, "%s: %zu bytes after the CCZ payload ignored", name.c_str(), trailing);
        payload = std::move(inflated.value());
    } else if (compression == 3) {
        // Stored data must hold at least the declared length; bytes beyond it are left out by the
        // copy.
        if (bodySize < length) return failure(name, "truncated CCZ payload");
        payload.assign(body, body + length);
    } else {
        return failure(name, "CCZ compression type " + std::to_string(compression) + " is not supported");
    }
    // The container may also wrap a PNG. Other non-PVR content, a JPEG included, ends as "not a
    // PVR texture".
    if (isPng(payload)) return decodeWithCodec(payload, name);
    // Passed both as input and as owner: the buffer is local and not needed afterwards, so a plain
    // RGBA8888 image can take it over without a second allocation.
    return decodePvrPayload(payload, name, &payload);
}

Result<Image> decodeImage(const Bytes& bytes, const std::string& name) {
    if (bytes.empty()) return failure(name, "empty file");
    if (isPng(bytes) || isJpeg(bytes)) return decodeWithCodec(bytes, name);
    // Bare PVR files go the same way, as decodePvrCcz accepts them without the container.
    if (isCcz(bytes) || isPvr(bytes)) return decodePvrCcz(bytes, name);
    return failure(name, "unknown image format (PNG, JPEG, .pvr.ccz and PVR are supported)");
}

bool writePng(const Image& image, const std::string& fullPath) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        TW_LOGE(kTag, "%s: cannot write an image of %dx%d with %zu bytes", fullPath.c_str(), image.width, image.height,
                image.rgba.size());
        return false;
    }
    return ImageCodecUse()->writePng(image, fullPath);
}

}  // namespace tw
