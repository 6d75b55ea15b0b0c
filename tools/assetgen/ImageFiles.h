#pragma once

// Pictures as the generator holds them (straight-alpha RGBA), their round trip through cairo,
// and the PNG, JPEG and .pvr.ccz files they are written to. Every writer reports failure
// through its return value and `error` (naming the file); none throws.

#include <cstdint>
#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace assetgen {

// Pixels: RGBA, 8 bits per channel, straight alpha, rows top down.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Copies a cairo ARGB32 image surface (premultiplied) into straight-alpha RGBA.
RgbaImage imageFromCairo(cairo_surface_t* surface);
// A cairo image surface (ARGB32) holding the image, for drawing on it; caller destroys it.
cairo_surface_t* cairoFromImage(const RgbaImage& image);

bool writePng(const std::string& path, const RgbaImage& image, std::string* error);
bool writeJpeg(const std::string& path, const RgbaImage& image, int quality, std::string* error);
// A .pvr.ccz texture: CCZ (zlib) around a PVR v3 RGBA8888 texture.
bool writePvrCcz(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace assetgen
