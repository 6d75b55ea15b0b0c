/*
 * Checks an MP3 by stepping from one frame header to the next, using the length each header
 * implies, and describes the first place where that chain breaks. findDamage first narrows the
 * range by the tags at both ends, then asks frameLength at each position until it lands exactly on
 * the end. Only headers are looked at, so damage inside a frame's body goes unnoticed.
 */
#include "engine/audio/Mp3Scan.h"

namespace tw {

namespace {

// Bit rates in kbit/s by [MPEG-1 ? 0 : 1][layer 1..3 - 1][index]; 0 is "free format".
constexpr int kBitrates[2][3][16] = {
    {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, -1},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, -1},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, -1}},
    {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, -1}},
};
// The MPEG-1 rates; frameLength halves them for version 2 and quarters them for 2.5, so 44100
// becomes 22050 or 11025.
constexpr int kSampleRates[3] = {44100, 48000, 32000};

// The length in bytes of the frame whose header starts at `p`, or 0 when it is no frame header
// this scan can measure (free-format frames included).
size_t frameLength(const uint8_t* p) {
    // A header opens with eleven set bits. The function reads three bytes, so the caller must have
    // checked that they exist.
    if (p[0] != 0xFF || (p[1] & 0xE0) != 0xE0) return 0;
    const int version = (p[1] >> 3) & 3;      // 0: 2.5, 1: reserved, 2: 2, 3: 1
    const int layer = 4 - ((p[1] >> 1) & 3);  // 4 means reserved
    const int bitrateIndex = p[2] >> 4;
    const int rateIndex = (p[2] >> 2) & 3;
    const int padding = (p[2] >> 1) & 1;
    if (version == 1 || layer == 4 || rateIndex == 3) return 0;
    const bool mpeg1 = version == 3;
    const int kbps = kBitrates[mpeg1 ? 0 : 1][layer - 1][bitrateIndex];
    if (kbps <= 0) return 0;
    const int rate = kSampleRates[rateIndex] >> (version == 3 ? 0 : version == 2 ? 1 : 2);
    const long bitrate = kbps * 1000L;
    // Layer 1 counts in 4-byte slots, so its padding adds four bytes rather than one.
    if (layer == 1) return size_t((12 * bitrate / rate + padding) * 4);
    if (layer == 3 && !mpeg1) return size_t(72 * bitrate / rate + padding);
    // For example, MPEG-1 layer 3 at 128 kbit/s and 44100 Hz gives 144 * 128000 / 44100 = 417
    // bytes, or 418 with padding.
    return size_t(144 * bitrate / rate + padding);
}

}  // namespace

std::string Mp3Scan::findDamage(const std::vector<uint8_t>& bytes) {
    const size_t size = bytes.size();
    size_t at = 0;
    if (size >= 10 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') {
        // The tag's size is four 7-bit bytes, plus a 10-byte footer when flag 0x10 is set.
        const size_t tagSize = (size_t(bytes[6] & 0x7F) << 21) | (size_t(bytes[7] & 0x7F) << 14) |
                               (size_t(bytes[8] & 0x7F) << 7) | size_t(bytes[9] & 0x7F);
        at = 10 + tagSize + ((bytes[5] & 0x10) ? 10 : 0);
        // Must come before the subtractions below: with at past size, the unsigned end - at would
        // wrap to a huge number.
        if (at > size) return "the ID3 tag runs past the end of the file (" + std::to_string(size) + " bytes)";
    }
    size_t end = size;
    if (end - at >= 128 && bytes[end - 128] == 'T' && bytes[end - 127] == 'A' && bytes[end - 126] == 'G') end -= 128;
    size_t frames = 0;
    while (at < end) {
        if (end - at < 4) {
            return "the last frame is cut short: " + std::to_string(end - at) + " bytes of a header at byte " +
                   std::to_string(at);
        }
        const size_t length = frameLength(bytes.data() + at);
        if (length == 0) {
            return "no MPEG audio frame at byte " + std::to_string(at) + " of " + std::to_string(size);
        }
        if (length > end - at) {
            return "the last frame is cut short: " + std::to_string(end - at) + " of its " + std::to_string(length) +
                   " bytes (the file is " + std::to_string(size) + " bytes)";
        }
        // The length is above zero here, so the loop moves forward on every pass.
        at += length;
        ++frames;
    }
    // No frames means the file was empty or held nothing but tags.
    return frames == 0 ? "no audio frames" : "";
}

}  // namespace tw
