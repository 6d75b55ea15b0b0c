/*
 * Converts pictures between cairo's premultiplied 32-bit pixels and the straight-alpha bytes of
 * RgbaImage, and encodes the latter as PNG, JPEG or .pvr.ccz. The three writers start with the
 * same check: a positive size and exactly four bytes per pixel, which the row arithmetic after it
 * relies on. PNG and JPEG are streamed to the file row by row, while the texture is built and
 * compressed in memory and written in one go.
 */
#include "tools/assetgen/ImageFiles.h"

#include <cairo.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

// A null surface or one in an error state gives a 0 x 0 image, which callers can test by its
// width. The pixels are read as 32-bit values, so the shifts hold for either byte order.
RgbaImage imageFromCairo(cairo_surface_t* surface) {
    RgbaImage image;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return image;
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint8_t* out = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication, with a / 2 added for rounding: a stored 64 at alpha
            // 128 gives (16320 + 64) / 128 = 128. The cap catches a colour larger than its alpha.
            // Alpha 255 needs no change, and alpha 0 is kept out of the division and becomes
            // black.
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                r = g = b = 0;
            }
            out[4 * x + 0] = uint8_t(r);
            out[4 * x + 1] = uint8_t(g);
            out[4 * x + 2] = uint8_t(b);
            out[4 * x + 3] = uint8_t(a);
        }
    }
    return image;
}

// The buffer must hold width * height * 4 bytes, as nothing here checks it. If cairo cannot create
// the surface, the returned object carries the error status and still has to be destroyed by the
// caller.
cairo_surface_t* cairoFromImage(const RgbaImage& image) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return surface;
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    for (int y = 0; y < image.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        const uint8_t* in = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            const uint32_t a = in[4 * x + 3];
            // The inverse of imageFromCairo: 128 at alpha 128 gives (16384 + 127) / 255 = 64,
            // which reads back as 128. The result never exceeds alpha, as the premultiplied format
            // demands.
            const uint32_t r = (in[4 * x + 0] * a + 127) / 255;
            const uint32_t g = (in[4 * x + 1] * a + 127) / 255;
            const uint32_t b = (in[4 * x + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Direct writes bypass cairo, so it must be told that the pixels have changed.
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return fail(error, path + ": empty or inconsistent image");
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(error, path + ": cannot open for writing");
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail(error, path + ": libpng could not start");
    }
    // libpng reports an error by jumping back here, so this has to be set before the writing calls
    // below. The branch frees the libpng structures and closes the file before it reports.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return fail(error, path + ": libpng failed while writing");
    }
    png_init_io(png, file);
    png_set_compression_level(png, 6);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        png_write_row(png, const_cast<png_bytep>(&image.rgba[size_t(y) * image.width * 4]));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show up only at this point.
    if (std::fclose(file) != 0) return fail(error, path + ": write failed");
    return true;
}

bool writeJpeg(const std::string& path, const RgbaImage& image, int quality, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return fail(error, path + ": empty or inconsistent image");
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return fail(error, path + ": cannot open for writing");
    jpeg_compress_struct cinfo;
    jpeg_error_mgr jerr;
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(image.width);
    cinfo.image_height = static_cast<JDIMENSION>(image.height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality
    // tables, so jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            // A JPEG has no alpha: flatten onto black, as the premultiplied values would show.
            const int a = in[4 * x + 3];
            for (int c = 0; c < 3; ++c) row[3 * x + c] = uint8_t((in[4 * x + c] * a + 127) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0) return fail(error, path + ": write failed");
    return true;
}

// Builds the texture header and pixels in `pvr`, compresses both together, then puts the
// uncompressed container header in front.
bool writePvrCcz(const std::string& path, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return fail(error, path + ": empty or inconsistent image");
    }
    // PVR v3, RGBA8888, straight alpha, one level, no metadata: what every reader accepts.
    std::vector<uint8_t> pvr;
    // The header is 13 fields of 4 bytes, 52 in all. Height comes before width, and the order of
    // the calls below is the file layout.
    pvr.reserve(52 + image.rgba.size());
    // Written low byte first, this gives the bytes 'P', 'V', 'R', 3.
    putLe32(pvr, 0x03525650u);  // version
    putLe32(pvr, 0);            // flags: not premultiplied
    putLe32(pvr, 0x61626772u);  // 'r','g','b','a'
    putLe32(pvr, 0x08080808u);  // 8 bits each
    putLe32(pvr, 0);            // colour space: linear
    putLe32(pvr, 0);            // channel type: unsigned byte normalised
    putLe32(pvr, uint32_t(image.height));
    putLe32(pvr, uint32_t(image.width));
    putLe32(pvr, 1);  // depth
    putLe32(pvr, 1);  // surfaces
    putLe32(pvr, 1);  // faces
    putLe32(pvr, 1);  // mip levels
    putLe32(pvr, 0);  // metadata size
    pvr.insert(pvr.end(), image.rgba.begin(), image.rgba.end());

    std::vector<uint8_t> packed;
    if (!zlibCompress(pvr, &packed)) return fail(error, path + ": zlib compression failed");
    std::vector<uint8_t> file = {'C', 'C', 'Z', '!', 0, 0, 0, 2};
    putBe32(file, 0);
    // The container's numbers are big-endian, unlike the texture's. This one is the size before
    // compression: a 2 x 2 picture gives 52 + 16 = 68.
    putBe32(file, uint32_t(pvr.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    return writeBytes(path, file.data(), file.size(), error);
}

}  // namespace assetgen
