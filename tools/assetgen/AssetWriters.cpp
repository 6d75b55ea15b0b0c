/*
 * Turns in-memory pictures, sprite sheets, maps, tables and emoji text into asset files or pixel
 * buffers. Straight-alpha RgbaImage is the common pixel form, and cairo's premultiplied pixels are
 * converted on the way in and out. A sprite sheet is trimmed, packed and copied into one texture,
 * which is written before the plist that names it. The text formats are built whole in memory and
 * written in one go. Writers return false on failure and explain it in the optional error string,
 * while emoji rendering answers with an empty image and shares one font under a lock.
 */
#include "tools/assetgen/AssetWriters.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

namespace assetgen {

namespace {

// Always returns false, so a caller can report and leave in one return statement. A null error
// pointer just drops the message.
bool fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    return false;
}

bool writeBytes(const std::string& path, const void* data, size_t size, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return fail(error, path + ": cannot open for writing");
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing before the second test flushes the buffered bytes, so a disk that fills up late is
    // still reported.
    out.close();
    if (!out) return fail(error, path + ": write failed");
    return true;
}

bool writeText(const std::string& path, const std::string& text, std::string* error) {
    return writeBytes(path, text.data(), text.size(), error);
}

// Shortest text that reads back as the same float, in the C locale; whole numbers without a point.
std::string formatNumber(double value) {
    // Whole numbers skip the float cast below, which would turn 16777217 into 16777216. The 1e15
    // bound keeps the value well inside long long. Negative zero also comes through here and is
    // written as "0".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    char buffer[64];
    // Going through float drops noise from double arithmetic: 0.30000000000000004 is written as
    // "0.3".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value));
    return std::string(buffer, result.ptr);
}

// Escapes character by character, so an ampersand it has just added is never escaped again. Quotes
// matter only inside a quoted attribute and stay as they are in element text.
std::string xmlEscape(const std::string& text, bool attribute) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                if (attribute) out += "&quot;";
                else out += c;
                break;
            default:
                out += c;
        }
    }
    return out;
}

// Each three bytes become four characters, with '=' filling the places of missing bytes. The
// single byte 0x4D gives the chunk 0x4D0000, whose top two groups are 19 and 16, so the text is
// "TQ==".
std::string base64(const std::vector<uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t chunk = uint32_t(bytes[i]) << 16;
        if (i + 1 < bytes.size()) chunk |= uint32_t(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) chunk |= bytes[i + 2];
        out += alphabet[(chunk >> 18) & 63];
        out += alphabet[(chunk >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(chunk >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[chunk & 63] : '=';
    }
    return out;
}

bool zlibCompress(const std::vector<uint8_t>& in, std::vector<uint8_t>* out) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    // The buffer starts at zlib's worst-case size. compress2 then sets size to the length really
    // used, and the second resize cuts the rest off.
    out->resize(size);
    if (compress2(out->data(), &size, in.data(), static_cast<uLong>(in.size()), 6) != Z_OK) return false;
    out->resize(size);
    return true;
}

// Shifting fixes the byte order whatever the host's own is: 0x03525650 goes out as 50 56 52 03.
// The PVR header uses this order.
void putLe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
// The CCZ header needs its numbers with the highest byte first.
void putBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 3; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pixels

RgbaImage imageFromCairo(cairo_surface_t* surface) {
    RgbaImage image;
    // A null or failed surface gives a default-made image, so callers have to check for pixels.
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return image;
    // Drawing that cairo still holds back must reach memory before the pixels are read directly.
    cairo_surface_flush(surface);
    image.width = cairo_image_surface_get_width(surface);
    image.height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        // The stride is in bytes and may be larger than width * 4, so each row is found from it
        // and not from the width.
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
        uint8_t* out = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // Undoes the premultiplication, with a / 2 added for rounding: a stored 64 at alpha
            // 128 gives (64 * 255 + 64) / 128 = 128. The min holds a channel larger than its alpha
            // at 255. Opaque pixels need no change.
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                // Division by zero alpha is impossible, and a fixed black keeps invisible pixels
                // uniform.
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

// The reverse of imageFromCairo: colours are multiplied by alpha, so 128 at alpha 128 becomes
// (16384 + 127) / 255 = 64. The image must hold width * height * 4 bytes. The caller owns the
// returned surface and must check its status, because a failed one is returned too.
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
            const uint32_t r = (in[4 * x + 0] * a + 127) / 255;
            const uint32_t g = (in[4 * x + 1] * a + 127) / 255;
            const uint32_t b = (in[4 * x + 2] * a + 127) / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // Tells cairo that the pixels were changed behind its back, so that it drops anything it has
    // cached about them.
    cairo_surface_mark_dirty(surface);
    return surface;
}

bool writePng(const std::string& path, const RgbaImage& image, std::string* error) {
    // The buffer length must match the size exactly, since the rows below are addressed by width
    // alone. The size_t cast makes the product run in the wide type.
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
    // libpng reports errors by jumping back to this point with a non-zero value, so a failure in
    // any later png call ends in this cleanup.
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
    // fclose flushes the last buffered bytes, so its result counts as part of the write.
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
    // The defaults depend on in_color_space, which must therefore be set before this call. The
    // quality comes after it, because the defaults bring quantisation tables of their own.
    jpeg_set_defaults(&cinfo);
    // Out-of-range values are pulled in rather than refused: 0 becomes 1 and 250 becomes 100.
    jpeg_set_quality(&cinfo, std::clamp(quality, 1, 100), TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<uint8_t> row(size_t(image.width) * 3);
    for (int y = 0; y < image.height; ++y) {
        const uint8_t* in = &image.rgba[size_t(y) * image.width * 4];
        for (int x = 0; x < image.width; ++x) {
            // A JPEG has no alpha: flatten onto black, as the premultiplied values would show.
            const int a = in[4 * x + 3];
            // The 127 rounds the division: a channel of 200 at alpha 128 gives (25600 + 127) / 255
            // = 100.
            for (int c = 0; c < 3; ++c) row[3 * x + c] = uint8_t((in[4 * x + c] * a + 127) / 255);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    // Finishing writes out the remaining compressed data and the end marker, so it must come
    // before the destroy and the fclose.
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0) return fail(error, path + ": write failed");
    return true;
}

// Builds the whole PVR file in memory, deflates it and puts a CCZ header in front. The pixels go
// in as they are, top row first, with straight alpha.
bool writePvrCcz(const std::string& path, const RgbaImage& image, std::string* error) {
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != size_t(image.width) * image.height * 4) {
        return fail(error, path + ": empty or inconsistent image");
    }
    // PVR v3, RGBA8888, straight alpha, one level, no metadata: what every reader accepts.
    std::vector<uint8_t> pvr;
    // The header is thirteen 32-bit fields, 52 bytes in all, followed directly by the pixels.
    pvr.reserve(52 + image.rgba.size());
    putLe32(pvr, 0x03525650u);  // version
    putLe32(pvr, 0);            // flags: not premultiplied
    putLe32(pvr, 0x61626772u);  // 'r','g','b','a'
    putLe32(pvr, 0x08080808u);  // 8 bits each
    putLe32(pvr, 0);            // colour space: linear
    putLe32(pvr, 0);            // channel type: unsigned byte normalised
    // Height comes before width in a PVR v3 header; swapping them would garble every picture that
    // is not square.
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
    // After the magic come two 16-bit big-endian fields: compression type 0, which is zlib, and
    // version 2. With the two 32-bit fields below the header is 16 bytes long.
    std::vector<uint8_t> file = {'C', 'C', 'Z', '!', 0, 0, 0, 2};
    putBe32(file, 0);
    // This is the size before compression, which lets a reader allocate its buffer before
    // inflating.
    putBe32(file, uint32_t(pvr.size()));
    file.insert(file.end(), packed.begin(), packed.end());
    return writeBytes(path, file.data(), file.size(), error);
}

// ---------------------------------------------------------------------------------------------
// Sprite sheets

namespace {

// Ties an input frame to its visible rectangle and its place in the texture. The frame pointer
// refers to the caller's list, so a Trimmed must not outlive that list.
struct Trimmed {
    const SheetFrame* frame = nullptr;
    int left = 0, top = 0, width = 0, height = 0;  // inside the original canvas
    int x = 0, y = 0;                              // placement in the texture
};

// Finds the smallest rectangle that holds every pixel with non-zero alpha. Without allowTrim the
// rectangle stays the full canvas.
void trimFrame(Trimmed& t) {
    const RgbaImage& img = t.frame->image;
    t.left = 0;
    t.top = 0;
    t.width = img.width;
    t.height = img.height;
    if (!t.frame->allowTrim) return;
    // The bounds start inside out, so the first visible pixel sets all four. A maxX still at -1
    // afterwards means that none was found.
    int minX = img.width, minY = img.height, maxX = -1, maxY = -1;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            if (img.rgba[(size_t(y) * img.width + x) * 4 + 3] != 0) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX < 0) {
        // Fully transparent: keep one pixel so the frame still has a size.
        t.left = img.width / 2;
        // The middle pixel keeps the frame's offset within half a pixel of the centre: a canvas 10
        // high has top 5, and 5 + 0.5 - 5 is 0.5.
        t.top = img.height / 2;
        t.width = 1;
        t.height = 1;
        return;
    }
    t.left = minX;
    t.top = minY;
    // Both bounds are inclusive, hence the + 1: visible columns 2 to 6 give left 2 and width 5.
    t.width = maxX - minX + 1;
    t.height = maxY - minY + 1;
}

// Shelf packing: tallest first, left to right, new shelf when a row is full. Padding lies
// between frames only, so a frame as wide as the texture still fits.
int packShelves(std::vector<Trimmed*>& order, int textureWidth, int padding) {
    // With width 64 and padding 2, two 30 x 20 frames land at x 0 and 32. A 10 x 8 frame would
    // then start at 64, so it opens a shelf at y 20 + 2 = 22, and the result is 22 + 8 = 30.
    int x = 0, y = 0, shelfHeight = 0;
    for (Trimmed* t : order) {
        // A frame wider than the texture fits on no shelf; -1 tells the caller to try another
        // width.
        if (t->width > textureWidth) return -1;
        if (x > 0 && x + t->width > textureWidth) {
            x = 0;
            y += shelfHeight + padding;
            shelfHeight = 0;
        }
        // Positions are stored on every call, so the last call decides the layout.
        t->x = x;
        t->y = y;
        x += t->width + padding;
        shelfHeight = std::max(shelfHeight, t->height);
    }
    return y + shelfHeight;
}

std::string rectString(double x, double y, double w, double h) {
    return "{{" + formatNumber(x) + "," + formatNumber(y) + "},{" + formatNumber(w) + "," + formatNumber(h) + "}}";
}
std::string pairString(double a, double b) { return "{" + formatNumber(a) + "," + formatNumber(b) + "}"; }

}  // namespace

// Writes baseName.pvr.ccz and baseName.plist into the directory, which must already exist. All
// frames are checked before anything is written.
bool writeSpriteSheet(const std::string& directory, const std::string& baseName, const std::vector<SheetFrame>& frames,
                      std::string* error) {
    const std::string plistPath = directory + "/" + baseName + ".plist";
    if (frames.empty()) return fail(error, plistPath + ": a sheet needs at least one frame");
    std::map<std::string, int> seen;
    for (const SheetFrame& f : frames) {
        if (f.image.width <= 0 || f.image.height <= 0 ||
            f.image.rgba.size() != size_t(f.image.width) * f.image.height * 4) {
            return fail(error, plistPath + ": frame \"" + f.name + "\" has no pixels");
        }
        // The count is 0 the first time a name turns up, so only a repeat fails. Two frames of one
        // name would become two equal keys in the plist.
        if (seen[f.name]++) return fail(error, plistPath + ": frame \"" + f.name + "\" appears twice");
    }

    // Sized once and never grown, because order and byName keep pointers to its elements.
    std::vector<Trimmed> trimmed(frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        trimmed[i].frame = &frames[i];
        trimFrame(trimmed[i]);
    }
    std::vector<Trimmed*> order;
    for (Trimmed& t : trimmed) order.push_back(&t);
    // Tall frames first keeps the shelves tightly filled. As names are unique, the name settles
    // every remaining tie, and the layout does not depend on the order of the input.
    std::stable_sort(order.begin(), order.end(), [](const Trimmed* a, const Trimmed* b) {
        if (a->height != b->height) return a->height > b->height;
        if (a->width != b->width) return a->width > b->width;
        return a->frame->name < b->frame->name;
    });

    // Two pixels between frames; one of them repeats the frame's edge so filtering never
    // pulls in a neighbour.
    const int padding = 2;
    int bestWidth = 0, bestHeight = 0;
    long long bestArea = -1;
    // Tries each power of two as the width and keeps the smallest area. On a tie the narrower
    // texture stays, since only a strictly smaller area replaces it.
    for (int width = 64; width <= 4096; width *= 2) {
        const int height = packShelves(order, width, padding);
        if (height < 0 || height > 4096) continue;
        // Rounds the height up to a multiple of four, so 30 becomes 32. The limit of 4096 is
        // itself a multiple, so rounding cannot pass it.
        const int roundedHeight = (height + 3) / 4 * 4;
        const long long area = static_cast<long long>(width) * roundedHeight;
        if (bestArea < 0 || area < bestArea) {
            bestArea = area;
            bestWidth = width;
            bestHeight = roundedHeight;
        }
    }
    if (bestArea < 0) return fail(error, plistPath + ": the frames do not fit a 4096 x 4096 texture");
    // The loop left the positions of the last width it tried, so the frames are packed again for
    // the chosen one.
    packShelves(order, bestWidth, padding);

    RgbaImage texture;
    texture.width = bestWidth;
    texture.height = bestHeight;
    // Starts fully transparent, so gaps and unused shelf ends stay invisible.
    texture.rgba.assign(size_t(bestWidth) * bestHeight * 4, 0);
    for (const Trimmed& t : trimmed) {
        const RgbaImage& src = t.frame->image;
        // Copy with a one-pixel extruded border (clamped edge).
        for (int dy = -1; dy <= t.height; ++dy) {
            // Rows outside the frame take the nearest edge row: for a height of 5, dy runs from -1
            // to 5 and reads rows 0, 0, 1, 2, 3, 4, 4. With two pixels between frames,
            // neighbouring borders touch but never overwrite each other.
            const int sy = std::clamp(t.top + dy, t.top, t.top + t.height - 1);
            const int ty = t.y + dy;
            // A frame at the texture's edge has no room for its border there, so that part is
            // skipped.
            if (ty < 0 || ty >= bestHeight) continue;
            for (int dx = -1; dx <= t.width; ++dx) {
                const int sx = std::clamp(t.left + dx, t.left, t.left + t.width - 1);
                const int tx = t.x + dx;
                if (tx < 0 || tx >= bestWidth) continue;
                std::memcpy(&texture.rgba[(size_t(ty) * bestWidth + tx) * 4],
                            &src.rgba[(size_t(sy) * src.width + sx) * 4], 4);
            }
        }
    }

    // The texture goes first, so a failure here leaves no new plist pointing at a missing picture.
    if (!writePvrCcz(directory + "/" + baseName + ".pvr.ccz", texture, error)) return false;

    std::vector<const Trimmed*> byName;
    for (const Trimmed& t : trimmed) byName.push_back(&t);
    // Sorting by name gives the same plist for the same frames, whatever order they came in.
    std::sort(byName.begin(), byName.end(),
              [](const Trimmed* a, const Trimmed* b) { return a->frame->name < b->frame->name; });

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (const Trimmed* t : byName) {
        const double sw = t->frame->image.width, sh = t->frame->image.height;
        // The offset runs from the centre of the original canvas to the centre of the trimmed
        // part: left 2 and width 5 on a canvas 10 wide give 2 + 2.5 - 5 = -0.5. The y value is
        // negated because image rows count downwards while the offset counts upwards, so a part
        // near the top gets a positive one.
        const double ox = t->left + t->width / 2.0 - sw / 2.0;
        const double oy = -(t->top + t->height / 2.0 - sh / 2.0);
        xml << "\t\t<key>" << xmlEscape(t->frame->name, false) << "</key>\n\t\t<dict>\n"
            << "\t\t\t<key>frame</key>\n\t\t\t<string>" << rectString(t->x, t->y, t->width, t->height) << "</string>\n"
            << "\t\t\t<key>offset</key>\n\t\t\t<string>" << pairString(ox, oy) << "</string>\n"
            << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
            << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>" << rectString(t->left, t->top, t->width, t->height)
            << "</string>\n"
            << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" << pairString(sw, sh) << "</string>\n"
            << "\t\t</dict>\n";
    }
    // Only the bare file name is stored, so the plist and its texture have to stay in the same
    // folder.
    const std::string textureName = xmlEscape(baseName + ".pvr.ccz", false);
    xml << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
        << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
        << "\t\t<key>realTextureFileName</key>\n\t\t<string>" << textureName << "</string>\n"
        << "\t\t<key>size</key>\n\t\t<string>" << pairString(bestWidth, bestHeight) << "</string>\n"
        << "\t\t<key>textureFileName</key>\n\t\t<string>" << textureName << "</string>\n"
        << "\t</dict>\n</dict>\n</plist>\n";
    return writeText(plistPath, xml.str(), error);
}

// ---------------------------------------------------------------------------------------------
// TMX

bool writeTmx(const std::string& path, int width, int height, int tileWidth, int tileHeight,
              const std::vector<TmxGroup>& groups, std::string* error, const TmxImageLayer* image) {
    if (width <= 0 || height <= 0 || tileWidth <= 0 || tileHeight <= 0) {
        return fail(error, path + ": map and tile sizes must be positive");
    }
    // Objects without an id get the next free one; given ids must not repeat.
    int maxId = 0;
    std::map<int, int> used;
    for (const TmxGroup& g : groups) {
        for (const TmxObject& o : g.objects) {
            if (o.id < 0) return fail(error, path + ": negative object id");
            // An id of 0 means that none was given, so it may occur many times; only positive ids
            // are checked for repeats.
            if (o.id > 0 && used[o.id]++) return fail(error, path + ": object id " + std::to_string(o.id) + " repeats");
            maxId = std::max(maxId, o.id);
        }
    }
    // New ids start above the highest given one, so they cannot collide: the ids 3, 0, 7, 0 are
    // written as 3, 8, 7, 9.
    int nextId = maxId + 1;
    // The tile layer has id 1, the groups follow from 2 and the image layer takes the last. Two
    // groups and an image make 4 layers, so nextlayerid is 5.
    const int layerCount = 1 + static_cast<int>(groups.size()) + (image ? 1 : 0);

    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" renderorder=\"right-down\""
        << " width=\"" << width << "\" height=\"" << height << "\" tilewidth=\"" << tileWidth << "\" tileheight=\""
        << tileHeight << "\" infinite=\"0\" nextlayerid=\"" << layerCount + 1 << "\"";

    // The body is collected apart because nextobjectid stands in the opening map tag, yet is known
    // only once all objects have their ids.
    std::ostringstream body;
    // The image layer comes first in the file despite its highest id: layers are drawn in file
    // order, so it lies below the rest.
    if (image) {
        body << " <imagelayer id=\"" << layerCount << "\" name=\"" << xmlEscape(image->name, true)
             << "\" locked=\"1\">\n"
             << "  <image source=\"" << xmlEscape(image->source, true) << "\" width=\"" << image->width
             << "\" height=\"" << image->height << "\"/>\n </imagelayer>\n";
    }
    // Multiplied as long long, so that a large map cannot overflow an int.
    const long long cells = static_cast<long long>(width) * height;
    body << " <layer id=\"1\" name=\"Tile Layer 1\" width=\"" << width << "\" height=\"" << height << "\">\n";
    if (cells <= 4096) {
        body << "  <data encoding=\"csv\">\n";
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                body << '0';
                // Every cell but the very last is followed by a comma, also at the end of a row: a
                // 2 x 2 layer is "0,0," and then "0,0".
                if (x + 1 < width || y + 1 < height) body << ',';
            }
            body << '\n';
        }
        body << "</data>\n";
    } else {
        // Large empty layers go compressed, as Tiled would store them.
        std::vector<uint8_t> raw(size_t(cells) * 4, 0), packed;
        // Each cell takes four bytes, and a value of 0 is an empty tile.
        if (!zlibCompress(raw, &packed)) return fail(error, path + ": zlib compression failed");
        body << "  <data encoding=\"base64\" compression=\"zlib\">\n   " << base64(packed) << "\n  </data>\n";
    }
    body << " </layer>\n";

    int layerId = 2;
    for (const TmxGroup& g : groups) {
        body << " <objectgroup id=\"" << layerId++ << "\"";
        if (!g.name.empty()) body << " name=\"" << xmlEscape(g.name, true) << "\"";
        body << ">\n";
        for (const TmxObject& o : g.objects) {
            const int id = o.id > 0 ? o.id : nextId++;
            body << "  <object id=\"" << id << "\"";
            if (!o.name.empty()) body << " name=\"" << xmlEscape(o.name, true) << "\"";
            body << " x=\"" << formatNumber(o.x) << "\" y=\"" << formatNumber(o.y) << "\"";
            // A missing width or height reads as 0 in TMX, so point objects are written without
            // them.
            if (o.width != 0) body << " width=\"" << formatNumber(o.width) << "\"";
            if (o.height != 0) body << " height=\"" << formatNumber(o.height) << "\"";
            if (o.properties.empty()) {
                body << "/>\n";
                continue;
            }
            body << ">\n   <properties>\n";
            for (const auto& [name, typed] : o.properties) {
                const std::string& type = typed.first;
                const std::string& value = typed.second;
                body << "    <property name=\"" << xmlEscape(name, true) << "\"";
                // A property without a type is a string by default, so that type is left out.
                if (!type.empty() && type != "string") body << " type=\"" << xmlEscape(type, true) << "\"";
                // A line break inside an attribute would be read back as a space, so text of
                // several lines goes between the tags instead.
                if (value.find('\n') != std::string::npos) {
                    body << ">" << xmlEscape(value, false) << "</property>\n";
                } else {
                    body << " value=\"" << xmlEscape(value, true) << "\"/>\n";
                }
            }
            body << "   </properties>\n  </object>\n";
        }
        body << " </objectgroup>\n";
    }
    xml << " nextobjectid=\"" << nextId << "\">\n" << body.str() << "</map>\n";
    return writeText(path, xml.str(), error);
}

// ---------------------------------------------------------------------------------------------
// CSV

bool writeCsv(const std::string& path, const std::vector<std::vector<std::string>>& rows, std::string* error) {
    std::string out;
    for (const auto& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i) out += ',';
            const std::string& cell = row[i];
            // A cell is quoted only if it holds a comma, a quote or a line break. Quotes inside
            // are doubled, so a"b becomes "a""b".
            if (cell.find_first_of(",\"\n\r") != std::string::npos) {
                out += '"';
                for (char c : cell) {
                    if (c == '"') out += '"';
                    out += c;
                }
                out += '"';
            } else {
                out += cell;
            }
        }
        // Every row ends with a line feed, the last one too, and an empty row leaves a blank line.
        out += '\n';
    }
    return writeText(path, out, error);
}

// ---------------------------------------------------------------------------------------------
// Emoji

namespace {

// The FreeType face and the HarfBuzz font built on it, kept for later calls. tried is set at the
// first attempt, so a missing font is searched for and reported only once.
struct EmojiFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    bool tried = false;
};

// Opens the font on first use and returns the same object ever after. On failure face or font
// stays null, which the caller must test. It changes shared state, so it is called with
// renderEmoji's lock held.
EmojiFont& emojiFont() {
    static EmojiFont font;
    if (font.tried) return font;
    font.tried = true;
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
    // fontconfig wants both substitutions done on the pattern before it is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // FcFontMatch returns the closest font it has, which may be an ordinary text font. The
        // family name is therefore checked before the path is accepted.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::strstr(reinterpret_cast<const char*>(family), "Emoji")) {
            // The path belongs to the match pattern, so it is copied before that pattern is
            // destroyed.
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (file.empty()) {
        std::fprintf(stderr, "assetgen: the font \"Noto Color Emoji\" is not installed\n");
        return font;
    }
    // The face is opened only if the library started, since || stops at the first failure.
    if (FT_Init_FreeType(&font.library) != 0 || FT_New_Face(font.library, file.c_str(), 0, &font.face) != 0) {
        std::fprintf(stderr, "assetgen: %s: FreeType cannot open the emoji font\n", file.c_str());
        font.face = nullptr;
        return font;
    }
    if (font.face->num_fixed_sizes > 0) {
        // A bitmap colour font: take its largest strike.
        int best = 0;
        for (int i = 1; i < font.face->num_fixed_sizes; ++i) {
            if (font.face->available_sizes[i].height > font.face->available_sizes[best].height) best = i;
        }
        // A bitmap font offers only its fixed strikes, so one is selected by index; renderEmoji
        // does the scaling later.
        FT_Select_Size(font.face, best);
    } else {
        FT_Set_Pixel_Sizes(font.face, 0, 128);
    }
    // Made after the size is chosen, because HarfBuzz takes its scale from the face at this
    // moment. The new font holds its own reference to the face.
    font.font = hb_ft_font_create_referenced(font.face);
    return font;
}

}  // namespace

// Draws one emoji centred in a square of pixelSize pixels. Empty text, a size below 1, a missing
// font or text that does not shape to a single glyph gives an empty image.
RgbaImage renderEmoji(const std::string& utf8, int pixelSize) {
    static std::mutex mutex;
    // The face and its glyph slot are shared, and the next load overwrites the slot, so the lock
    // is held until the picture is finished.
    std::lock_guard<std::mutex> lock(mutex);
    RgbaImage empty;
    if (utf8.empty() || pixelSize <= 0) return empty;
    EmojiFont& ef = emojiFont();
    if (!ef.face || !ef.font) return empty;

    // Shape the text so that sequences (ZWJ, skin tones, flags, keycaps) become one glyph.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.c_str(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    // Fills in direction, script and language from the text; shaping needs them set.
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(ef.font, buffer, nullptr, 0);
    unsigned count = 0;
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // Anything but exactly one glyph means the text is not a single emoji of this font.
    const unsigned glyph = count == 1 ? infos[0].codepoint : 0;
    // The glyph infos live in the buffer, so the number was copied out first. After shaping,
    // codepoint holds a glyph index and no longer a Unicode value.
    hb_buffer_destroy(buffer);
    // Glyph 0 is the font's sign for a missing character.
    if (glyph == 0) return empty;

    if (FT_Load_Glyph(ef.face, glyph, FT_LOAD_COLOR) != 0) return empty;
    // A strike from a bitmap font is ready after loading; only other formats, such as outlines,
    // still have to be rendered.
    if (ef.face->glyph->format != FT_GLYPH_FORMAT_BITMAP &&
        FT_Render_Glyph(ef.face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
        return empty;
    }
    const FT_Bitmap& bitmap = ef.face->glyph->bitmap;
    if (bitmap.width == 0 || bitmap.rows == 0) return empty;

    // Copy the glyph into a cairo surface (BGRA premultiplied matches ARGB32 in memory).
    const int gw = static_cast<int>(bitmap.width), gh = static_cast<int>(bitmap.rows);
    cairo_surface_t* glyphSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, gw, gh);
    cairo_surface_flush(glyphSurface);
    unsigned char* dst = cairo_image_surface_get_data(glyphSurface);
    const int dstStride = cairo_image_surface_get_stride(glyphSurface);
    for (int y = 0; y < gh; ++y) {
        // Rows are found by pitch, as FreeType may pad them beyond the visible width.
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < gw; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
                const unsigned char* p = src + 4 * x;
                // Building the pixel as a number gives cairo's native-order ARGB32. The colours
                // are already premultiplied, so they are taken as they are.
                row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const uint32_t a = src[x];
                // Grey coverage becomes premultiplied white: 128 turns into 0x80808080, which is
                // white at about half opacity.
                row[x] = (a << 24) | (a << 16) | (a << 8) | a;
            } else {
                row[x] = 0;
            }
        }
    }
    cairo_surface_mark_dirty(glyphSurface);

    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelSize, pixelSize);
    cairo_t* cr = cairo_create(out);
    // The smaller ratio fits both sides and keeps the proportions: a 100 x 50 glyph at size 64
    // scales by 0.64 to 64 x 32 and is moved down by 16.
    const double scale = std::min(double(pixelSize) / gw, double(pixelSize) / gh);
    // Translating before scaling keeps the margins in output pixels.
    cairo_translate(cr, (pixelSize - gw * scale) / 2.0, (pixelSize - gh * scale) / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyphSurface, 0, 0);
    // The filter belongs to the source pattern, so it can be set only after the source is in
    // place.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Converts the premultiplied result to straight alpha, copying the pixels so that both
    // surfaces can be released.
    RgbaImage image = imageFromCairo(out);
    cairo_surface_destroy(out);
    cairo_surface_destroy(glyphSurface);
    return image;
}

// ---------------------------------------------------------------------------------------------
// Files

bool makeDirectories(const std::string& path, std::string* error) {
    std::error_code ec;
    // Parent folders are made as well, and a directory that already exists is no error. The
    // error_code form reports trouble through the return value instead of throwing.
    std::filesystem::create_directories(path, ec);
    if (ec) return fail(error, path + ": cannot create the directory (" + ec.message() + ")");
    return true;
}

}  // namespace assetgen
