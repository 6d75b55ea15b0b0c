/*
 * Finds the installed colour emoji font once, then turns the UTF-8 text of one emoji into a square
 * straight-alpha picture. fontconfig names the font file, HarfBuzz turns the text into a glyph
 * index, FreeType loads that glyph, and cairo scales it to the wanted size. The font handles live
 * in one static object shared by all calls, and renderEmoji holds its mutex from before they are
 * opened until the pixels are copied out.
 */
#include "tools/assetgen/EmojiRenderer.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>
#include <cmath>
#include <mutex>

namespace assetgen {

namespace {

struct EmojiFont {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    hb_font_t* font = nullptr;
    bool tried = false;
};

// `tried` is set before the work starts, so a failure is remembered: later calls return at once
// and the message is printed a single time. Callers must check `face` and `font`, which stay null
// after a failure.
EmojiFont& emojiFont() {
    static EmojiFont font;
    if (font.tried) return font;
    font.tried = true;
    std::string file;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Noto Color Emoji"));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8* path = nullptr;
        FcChar8* family = nullptr;
        // fontconfig answers with the closest font it has, not with nothing, so the family name is
        // checked too. `path` belongs to `match` and has to be copied before the pattern is
        // destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
            std::strstr(reinterpret_cast<const char*>(family), "Emoji")) {
            file = reinterpret_cast<const char*>(path);
        }
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    if (file.empty()) {
        std::fprintf(stderr, "assetgen: the font \"Noto Color Emoji\" is not installed\n");
        return font;
    }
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
        FT_Select_Size(font.face, best);
    } else {
        FT_Set_Pixel_Sizes(font.face, 0, 128);
    }
    // HarfBuzz takes its scale from the face's current size, so the size has to be selected before
    // this call.
    font.font = hb_ft_font_create_referenced(font.face);
    return font;
}

}  // namespace

RgbaImage renderEmoji(const std::string& utf8, int pixelSize) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    RgbaImage empty;
    if (utf8.empty() || pixelSize <= 0) return empty;
    EmojiFont& ef = emojiFont();
    if (!ef.face || !ef.font) return empty;

    // Shape the text so that sequences (ZWJ, skin tones, flags, keycaps) become one glyph.
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, utf8.c_str(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(ef.font, buffer, nullptr, 0);
    unsigned count = 0;
    // After shaping, `codepoint` holds a glyph index, and 0 means the font lacks the character.
    // The array belongs to the buffer, so it is read before the buffer goes.
    hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // Anything but exactly one glyph means the text is not a single emoji of this font.
    const unsigned glyph = count == 1 ? infos[0].codepoint : 0;
    hb_buffer_destroy(buffer);
    if (glyph == 0) return empty;

    if (FT_Load_Glyph(ef.face, glyph, FT_LOAD_COLOR) != 0) return empty;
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
        const unsigned char* src = bitmap.buffer + static_cast<ptrdiff_t>(y) * bitmap.pitch;
        uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<ptrdiff_t>(y) * dstStride);
        for (int x = 0; x < gw; ++x) {
            if (bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
                const unsigned char* p = src + 4 * x;
                // The bytes come as blue, green, red, alpha: 10 20 30 FF (hex) becomes 0xFF302010.
                row[x] = (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            } else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
                const uint32_t a = src[x];
                // Grey coverage becomes premultiplied white: 128 gives 0x80808080,
                // half-transparent white.
                row[x] = (a << 24) | (a << 16) | (a << 8) | a;
            } else {
                row[x] = 0;
            }
        }
    }
    cairo_surface_mark_dirty(glyphSurface);

    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelSize, pixelSize);
    cairo_t* cr = cairo_create(out);
    // The smaller ratio keeps the proportions. A 136 x 128 glyph at pixelSize 104 scales by 0.765
    // to 104 x 97.9, and the translation leaves about 3 pixels free above and below.
    const double scale = std::min(double(pixelSize) / gw, double(pixelSize) / gh);
    cairo_translate(cr, (pixelSize - gw * scale) / 2.0, (pixelSize - gh * scale) / 2.0);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, glyphSurface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    RgbaImage image = imageFromCairo(out);
    cairo_surface_destroy(out);
    cairo_surface_destroy(glyphSurface);
    return image;
}

}  // namespace assetgen
