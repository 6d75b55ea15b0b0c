#pragma once

// Small fixture builders for the asset reader tests: zlib/gzip/base64 encoders, PVR and CCZ
// writers (with TempDir and LogCapture at hand).

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/FileUtils.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace tw::testing {

using Bytes = std::vector<uint8_t>;

// Points FileUtils at a folder for the life of the object, restoring what was there before.
class AssetRootScope {
public:
    explicit AssetRootScope(const std::string& root)
        : oldRoot_(tw::FileUtils::instance().getAssetRoot()), oldPaths_(tw::FileUtils::instance().getSearchPaths()) {
        tw::FileUtils::instance().setAssetRoot(root);
        tw::FileUtils::instance().setSearchPaths({});
    }
    ~AssetRootScope() {
        tw::FileUtils::instance().setAssetRoot(oldRoot_);
        tw::FileUtils::instance().setSearchPaths(oldPaths_);
    }

private:
    std::string oldRoot_;
    std::vector<std::string> oldPaths_;
};

inline Bytes zlibCompress(const Bytes& data) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    compress2(out.data(), &size, data.data(), uLong(data.size()), 9);
    out.resize(size);
    return out;
}

inline Bytes gzipCompress(const Bytes& data) {
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    Bytes out(deflateBound(&stream, uLong(data.size())) + 32);
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline std::string base64Encode(const Bytes& data) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < data.size(); i += 3) {
        uint32_t chunk = uint32_t(data[i]) << 16;
        if (i + 1 < data.size()) chunk |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < data.size()) chunk |= data[i + 2];
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < data.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < data.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

inline void putLE32(Bytes& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
inline void putBE32(Bytes& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

// A PVR v2 file: 52-byte header and the given pixel bytes.
inline Bytes pvrV2(uint32_t width, uint32_t height, uint32_t flags, uint32_t bitCount, const Bytes& pixels,
                   uint32_t mipmaps = 0) {
    Bytes out;
    for (uint32_t v : {52u, height, width, mipmaps, flags, uint32_t(pixels.size()), bitCount, 0x000000FFu, 0x0000FF00u,
                       0x00FF0000u, 0xFF000000u, 0x21525650u, 1u}) {
        putLE32(out, v);
    }
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

// A PVR v3 file with the given 64-bit pixel format, flags and optional metadata.
inline Bytes pvrV3(uint32_t width, uint32_t height, uint64_t pixelFormat, const Bytes& pixels, uint32_t flags = 0,
                   const Bytes& metadata = {}, uint32_t mipmaps = 1) {
    Bytes out;
    putLE32(out, 0x03525650u);
    putLE32(out, flags);
    putLE32(out, uint32_t(pixelFormat));
    putLE32(out, uint32_t(pixelFormat >> 32));
    for (uint32_t v : {0u, 0u, height, width, 1u, 1u, 1u, mipmaps, uint32_t(metadata.size())}) putLE32(out, v);
    out.insert(out.end(), metadata.begin(), metadata.end());
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

constexpr uint64_t kPvrRgba8888 = 0x0808080861626772ull;

// CCZ container around a payload (zlib, version 2), with an optional lie about the length.
inline Bytes ccz(const Bytes& payload, int64_t declaredLength = -1, const char* magic = "CCZ!", uint16_t version = 2) {
    Bytes out(magic, magic + 4);
    out.push_back(0);
    out.push_back(0);
    out.push_back(uint8_t(version >> 8));
    out.push_back(uint8_t(version));
    putBE32(out, 0);
    putBE32(out, uint32_t(declaredLength < 0 ? payload.size() : uint64_t(declaredLength)));
    Bytes packed = zlibCompress(payload);
    out.insert(out.end(), packed.begin(), packed.end());
    return out;
}

// 2 x 2 test picture: red, green / blue, half-transparent white (an alpha 4 bits can hold).
inline Bytes quadRgba() { return {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0x88}; }

}  // namespace tw::testing
