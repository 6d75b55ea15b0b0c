#include "tools/assetgen/levels/SceneCompositing.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>

#include "tools/assetgen/ImageFiles.h"

namespace assetgen::levels {
namespace {

// A soft dark ellipse under the box's foot, where it rests.
void paintShadow(cairo_t* cr, const Box& b) {
    const double cx = b.x + b.w / 2.0, cy = b.bottom() - b.h * 0.05;
    const double rx = b.w * 0.46, ry = std::max(2.5, b.h * 0.08);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(p, 0, 0.08, 0.05, 0.03, 0.34);
    cairo_pattern_add_color_stop_rgba(p, 1, 0.08, 0.05, 0.03, 0);
    cairo_set_source(cr, p);
    cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void paintPiece(cairo_t* cr, const RgbaImage& image, int left, int top) {
    cairo_surface_t* s = cairoFromImage(image);
    cairo_set_source_surface(cr, s, left, top);
    cairo_paint(cr);
    cairo_surface_destroy(s);
}

}  // namespace

RgbaImage composeBackground(const LevelLayout& layout) {
    cairo_surface_t* surface = cairoFromImage(layout.scene.picture);
    cairo_t* cr = cairo_create(surface);
    for (const PlacedObject& o : layout.objects) {
        if (o.supported && !o.mayFloat) paintShadow(cr, o.frameBox());
    }
    for (const Piece& p : layout.backClutter) {
        if (p.rests) paintShadow(cr, p.box());
    }
    for (const Piece& p : layout.backClutter) paintPiece(cr, p.image, p.left, p.top);
    if (layout.scene.foreground.width == kSceneWidth) paintPiece(cr, layout.scene.foreground, 0, 0);
    for (const Piece& p : layout.frontClutter) {
        if (p.rests) paintShadow(cr, p.box());
        paintPiece(cr, p.image, p.left, p.top);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

RgbaImage composePlayed(const RgbaImage& background, const std::vector<Piece>& pieces) {
    cairo_surface_t* surface = cairoFromImage(background);
    cairo_t* cr = cairo_create(surface);
    for (const Piece& p : pieces) paintPiece(cr, p.image, p.left, p.top);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    return out;
}

namespace {

// The picture drawn smoothly into a w x h image: scaled by (sx, sy), its top-left corner at (dx, dy).
RgbaImage resampled(const RgbaImage& picture, int w, int h, double sx, double sy, double dx, double dy) {
    cairo_surface_t* source = cairoFromImage(picture);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, sx, sy);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    RgbaImage out = imageFromCairo(surface);
    cairo_surface_destroy(surface);
    cairo_surface_destroy(source);
    return out;
}

}  // namespace

RgbaImage thumbnailOf(const RgbaImage& picture, PixelSize size) {
    const double scale = std::max(size.width / double(picture.width), size.height / double(picture.height));
    return resampled(picture, size.width, size.height, scale, scale, (size.width - picture.width * scale) / 2,
                     (size.height - picture.height * scale) / 2);
}

RgbaImage scaledImage(const RgbaImage& picture, double factor) {
    const int w = std::max(1, static_cast<int>(std::lround(picture.width * factor)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height * factor)));
    return resampled(picture, w, h, static_cast<double>(w) / picture.width, static_cast<double>(h) / picture.height, 0,
                     0);
}

}  // namespace assetgen::levels
