#include "tools/assetgen/InterfaceFrames.h"

#include <cmath>
#include <map>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/EmojiRenderer.h"
#include "tools/assetgen/ImageFiles.h"

namespace assetgen {

namespace {

using namespace palette;

// A wide button with a caption (and an optional icon to its left). A caption too long for one
// line at a size that reads well goes on two, if it has two words.
RgbaImage captionButton(int w, int h, Rgb color, const std::string& caption, bool pressed, bool withIcon = false,
                        Icon icon = Icon::Play) {
    Canvas c(w, h);
    drawButtonBody(c.cr(), 0, 0, w, h, h * 0.42, color, pressed);
    const double dy = pressed ? 3 : 0;
    const double textSize = h * 0.40;
    const double faceCentre = (h - 10) / 2.0 + dy + 1;
    const double faceHeight = h - 22.0;
    if (withIcon) {
        const double iconSize = h * 0.48;
        const CaptionLines lines = fitCaptionLines(c.cr(), caption, textSize, w - iconSize - 40.0, faceHeight, 2, 3);
        double textW = 0;
        for (const std::string& line : lines.lines) textW = std::max(textW, captionWidth(c.cr(), line, lines.size));
        textW = std::min(textW, w - iconSize - 40.0);
        const double total = iconSize + 8 + textW;
        const double left = (w - total) / 2;
        drawIcon(c.cr(), icon, left + iconSize / 2, faceCentre, iconSize, white, shade(color, 0.35));
        drawCaptionLines(c.cr(), lines, left + iconSize + 8 + textW / 2, faceCentre, textW + 6, white,
                         shade(color, 0.35), 3);
    } else {
        const CaptionLines lines = fitCaptionLines(c.cr(), caption, textSize, w - 36.0, faceHeight, 2, 3);
        drawCaptionLines(c.cr(), lines, w / 2.0, faceCentre, w - 36, white, shade(color, 0.35), 3);
    }
    return c.image();
}

// A round button with an icon.
RgbaImage roundButton(int d, Rgb color, Icon icon, bool pressed, double iconScale = 0.5) {
    // A radius of half the side turns the button body into a disc. The icon sits 3 pixels lower
    // when pressed: for d = 88 its centre is at y = 40 or 43.
    Canvas c(d, d);
    drawButtonBody(c.cr(), 0, 0, d, d, d / 2.0, color, pressed);
    drawIcon(c.cr(), icon, d / 2.0, (d - 10) / 2.0 + (pressed ? 4 : 1), d * iconScale, white, shade(color, 0.35));
    return c.image();
}

// Works on a copy and leaves alpha alone, so the greyed picture keeps the outline and size of the
// original.
RgbaImage greyed(const RgbaImage& image) {
    RgbaImage out = image;
    for (size_t i = 0; i + 3 < out.rgba.size(); i += 4) {
        const int l = (out.rgba[i] * 30 + out.rgba[i + 1] * 59 + out.rgba[i + 2] * 11) / 100;
        // Squeezes the brightness into 70 to 210, which lowers the contrast: black becomes 70 and
        // white 70 + 140 = 210.
        const int v = 70 + l * 55 / 100;
        out.rgba[i] = out.rgba[i + 1] = out.rgba[i + 2] = uint8_t(v);
    }
    return out;
}

// A ribbon banner with a caption: the titles of screens and dialogs.
RgbaImage ribbonTitle(int w, int h, Rgb color, const std::string& caption) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double tail = h * 0.45, top = h * 0.12, body = h * 0.70;
    // Tails behind the band.
    for (int side = 0; side < 2; ++side) {
        const double x0 = side == 0 ? 2 : w - 2, dir = side == 0 ? 1 : -1;
        polygonPath(cr, {{x0, top + body * 0.35},
                         {x0 + dir * tail * 1.6, top + body * 0.35},
                         {x0 + dir * tail * 1.6, h - 4.0},
                         {x0, h - 4.0},
                         {x0 + dir * tail * 0.6, top + body * 0.35 + (h - 4 - top - body * 0.35) / 2}});
        setColor(cr, shade(color, 0.35));
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        setColor(cr, shade(color, 0.7));
        cairo_fill(cr);
    }
    // The band.
    const double bx = tail * 1.1, bw = w - 2 * tail * 1.1;
    roundedRect(cr, bx, top, bw, body, 10);
    setColor(cr, shade(color, 0.35));
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    verticalGradient(cr, top, top + body, shade(color, 1.3), color);
    cairo_fill(cr);
    roundedRect(cr, bx + 8, top + 5, bw - 16, body * 0.4, 6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
    cairo_fill(cr);
    drawCaption(cr, caption, w / 2.0, top + body / 2, body * 0.56, bw - 30, white, shade(color, 0.3), 3);
    return c.image();
}

// Lit and unlit stars share the same geometry and differ only in colour and gloss, so one can
// replace the other without shifting. At size 36 the points reach 15.9 from the centre before the
// outline is added.
RgbaImage starPicture(int size, bool lit) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    const double cx = size / 2.0, cy = size / 2.0 + 1, outer = size * 0.47, inner = size * 0.22;
    starPath(cr, cx, cy, outer - 1, inner);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    setColor(cr, lit ? hex(0x8a4b00) : hex(0x2b3440));
    cairo_stroke_preserve(cr);
    if (lit) verticalGradient(cr, cy - outer, cy + outer, hex(0xfff3a0), hex(0xf5a300));
    else verticalGradient(cr, cy - outer, cy + outer, hex(0x7d8896), hex(0x4c5663));
    cairo_fill(cr);
    // A smaller star of 0.55 the radius, moved up a little, serves as the gloss. It is much
    // fainter on the unlit star.
    starPath(cr, cx, cy - outer * 0.12, outer * 0.55, inner * 0.55);
    cairo_set_source_rgba(cr, 1, 1, 1, lit ? 0.45 : 0.15);
    cairo_fill(cr);
    return c.image();
}

// Two discs, where the dark one shows as a 2 pixel ring around the other: at size 18 the radii are
// 7 and 5. The face of a dot that is not current is partly transparent and lets some of the dark
// disc through.
RgbaImage dot(int size, bool current) {
    Canvas c(size, size);
    cairo_t* cr = c.cr();
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 2, 0, 2 * kPi);
    setColor(cr, hex(0x3b2410), 0.9);
    cairo_fill(cr);
    cairo_arc(cr, size / 2.0, size / 2.0, size / 2.0 - 4, 0, 2 * kPi);
    if (current) verticalGradient(cr, 0, size, hex(0xfff6b0), hex(0xf2a100));
    else setColor(cr, hex(0xd9cbb0), 0.8);
    cairo_fill(cr);
    return c.image();
}

// The level box: a golden frame with a window for the thumbnail and a rim for the stars.
RgbaImage levelBoxFrame() {
    Canvas c(kLevelBoxWidth, kLevelBoxHeight);
    cairo_t* cr = c.cr();
    const double w = kLevelBoxWidth, h = kLevelBoxHeight;
    roundedRect(cr, 3, 5, w - 6, h - 6, 20);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    // With the even-odd rule, a rectangle nested inside another in the same path is a hole. Each
    // pair below therefore paints a frame and leaves the thumbnail window with nothing but the
    // shadow drawn above. This relies on roundedRect adding to the current path without clearing
    // it.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0, 0, w, h - 4, 20);
    roundedRect(cr, kThumbX, kThumbY, kThumbWidth, kThumbHeight, 8);
    setColor(cr, hex(0x4a2a10));
    cairo_fill(cr);
    roundedRect(cr, 4, 4, w - 8, h - 12, 17);
    // The hole is 3 pixels larger than the window on each side, so the dark layer below stays
    // visible there until the bevel is painted over it.
    roundedRect(cr, kThumbX - 3, kThumbY - 3, kThumbWidth + 6, kThumbHeight + 6, 10);
    verticalGradient(cr, 0, h, hex(0xffe58a), hex(0xc8841a));
    cairo_fill(cr);
    // Inner bevel around the window.
    roundedRect(cr, kThumbX - 3, kThumbY - 3, kThumbWidth + 6, kThumbHeight + 6, 10);
    roundedRect(cr, kThumbX, kThumbY, kThumbWidth, kThumbHeight, 8);
    setColor(cr, hex(0x7a4a14));
    cairo_fill(cr);
    // Star rim.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The height is what remains under the window: the rim starts 4 pixels below it and ends at h
    // - 10, whatever the thumbnail constants are.
    roundedRect(cr, 54, kThumbY + kThumbHeight + 4, w - 108, h - kThumbY - kThumbHeight - 14, 10);
    setColor(cr, hex(0x6b3d12), 0.55);
    cairo_fill(cr);
    // Sheen on the top rim.
    roundedRect(cr, 10, 6, w - 20, 6, 3);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
    return c.image();
}

RgbaImage logo(const std::string& ribbonCaption) {
    const int w = 600, h = 230;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Ribbon under the name.
    RgbaImage ribbon = ribbonTitle(380, 70, hex(0x2d8fb8), ribbonCaption);
    cairo_surface_t* rs = cairoFromImage(ribbon);
    cairo_set_source_surface(cr, rs, (w - 380) / 2.0, 152);
    cairo_paint(cr);
    cairo_surface_destroy(rs);
    // The name: thick outline, warm gradient, gloss.
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 118);
    const std::string name = "Tarnwick";
    cairo_text_extents_t ext;
    cairo_text_extents(cr, name.c_str(), &ext);
    const double scale = std::min(1.0, (w - 40) / (ext.width + 24));
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, 92);
    cairo_scale(cr, scale, scale);
    const double x = -(ext.x_bearing + ext.width / 2), y = -(ext.y_bearing + ext.height / 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x, y + 8);
    cairo_text_path(cr, name.c_str());
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 22);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, name.c_str());
    setColor(cr, hex(0x4a2208));
    cairo_set_line_width(cr, 20);
    cairo_stroke_preserve(cr);
    setColor(cr, hex(0xfff1c0));
    cairo_set_line_width(cr, 8);
    cairo_stroke_preserve(cr);
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y + ext.y_bearing, 0, y + ext.y_bearing + ext.height);
    cairo_pattern_add_color_stop_rgb(p, 0, 1.0, 0.86, 0.30);
    cairo_pattern_add_color_stop_rgb(p, 0.55, 1.0, 0.56, 0.10);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.86, 0.30, 0.05);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
    // A magnifier leaning on the last letter.
    drawIcon(cr, Icon::Magnifier, w - 62, 44, 74, hex(0xfff1c0), hex(0x4a2208));
    // Sparkles.
    for (auto [sx, sy, ss] : {std::tuple{44.0, 30.0, 14.0}, {548.0, 128.0, 10.0}, {90.0, 150.0, 9.0}}) {
        starPath(cr, sx, sy, ss, ss * 0.3, 4);
        setColor(cr, white, 0.95);
        cairo_fill(cr);
    }
    return c.image();
}

RgbaImage trayBar(unsigned seed) {
    const int w = 1024, h = 128;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The multiplication wraps as unsigned arithmetic does, so any seed is valid: seed 1 starts
    // the generator at 7936. The grain depends on the order of the draws, and adding or removing
    // one in the loops changes every line after it.
    Rng rng(seed * 7919u + 17u);
    // Planks of wood with grain.
    verticalGradient(cr, 0, h, hex(0xa8703c), hex(0x6e4220));
    cairo_paint(cr);
    for (int plank = 0; plank < 3; ++plank) {
        // Planks start at y = 8, 48 and 88, and each has its seam 40 lower. Grain lines start 2 to
        // 36 below the plank's top and waver by at most 1.5, so their centre lines stay between
        // the seams.
        const double y0 = 8 + plank * 40.0;
        for (int i = 0; i < 14; ++i) {
            const double gy = y0 + rng.uniform(2, 36);
            cairo_move_to(cr, 0, gy);
            // The last x is 1024, the full width, so a line is 17 points 64 apart and reaches both
            // edges.
            for (double x = 0; x <= w; x += 64) cairo_line_to(cr, x, gy + rng.uniform(-1.5, 1.5));
            cairo_set_source_rgba(cr, 0.25, 0.12, 0.04, rng.uniform(0.08, 0.22));
            cairo_set_line_width(cr, rng.uniform(0.8, 2.2));
            cairo_stroke(cr);
        }
        cairo_move_to(cr, 0, y0 + 40);
        cairo_line_to(cr, w, y0 + 40);
        cairo_set_source_rgba(cr, 0.2, 0.1, 0.03, 0.5);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // A bright top edge and a dark top line: the bar sits over the scene.
    cairo_rectangle(cr, 0, 0, w, 8);
    verticalGradient(cr, 0, 8, hex(0xffd98a), hex(0xb07a3e));
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 0, w, 2);
    setColor(cr, hex(0x3a1e08));
    cairo_fill(cr);
    // The recessed well that holds the list of objects.
    roundedRect(cr, 206, 10, 612, 112, 14);
    setColor(cr, hex(0x3a1e08), 0.85);
    cairo_fill(cr);
    roundedRect(cr, 209, 13, 606, 106, 12);
    verticalGradient(cr, 13, 119, hex(0x4a2a12), hex(0x6a4020));
    cairo_fill(cr);
    // The clock plate (its text is a label).
    roundedRect(cr, 42, 11, 104, 30, 9);
    setColor(cr, hex(0x2a1505), 0.9);
    cairo_fill(cr);
    roundedRect(cr, 44, 13, 100, 26, 8);
    verticalGradient(cr, 13, 39, hex(0x1c2b33), hex(0x0e171c));
    cairo_fill(cr);
    // Nails.
    for (double nx : {14.0, 190.0, 834.0, 1010.0}) {
        for (double ny : {24.0, 104.0}) {
            cairo_arc(cr, nx, ny, 4, 0, 2 * kPi);
            setColor(cr, hex(0x3a2410));
            cairo_fill(cr);
            cairo_arc(cr, nx - 1, ny - 1, 2, 0, 2 * kPi);
            setColor(cr, hex(0xd9b27a));
            cairo_fill(cr);
        }
    }
    return c.image();
}

// Both variants use the same 104 x 104 canvas and outer shape. The highlighted one has brighter
// colours, a wider rim and a glow.
RgbaImage trayFrame(bool highlighted) {
    const int s = 104;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 3, s - 4, s - 4, 14);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_fill(cr);
    roundedRect(cr, 1, 1, s - 2, s - 4, 14);
    setColor(cr, highlighted ? hex(0xfff36a) : hex(0x5a3512));
    cairo_fill(cr);
    const double inset = highlighted ? 6 : 4;
    // The face ends as far above the body's bottom edge as it begins below the top. With inset 4
    // it spans y = 4 to 98 inside a body from 1 to 101, a rim of 3; with inset 6 it spans 6 to 96,
    // a rim of 5.
    roundedRect(cr, inset, inset, s - 2 * inset, s - 4 - 2 * inset + 2, 11);
    verticalGradient(cr, 0, s, highlighted ? hex(0xfffbe0) : hex(0xfbf1d6),
                     highlighted ? hex(0xffe38a) : hex(0xe8d4a6));
    cairo_fill(cr);
    if (highlighted) {
        // A warm glow inside the rim.
        cairo_pattern_t* p = cairo_pattern_create_radial(s / 2.0, s / 2.0, s * 0.15, s / 2.0, s / 2.0, s * 0.62);
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 0.85, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.1, 0.55);
        roundedRect(cr, inset, inset, s - 2 * inset, s - 2 - 2 * inset, 11);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    roundedRect(cr, inset + 4, inset + 4, s - 2 * inset - 8, s - 12 - 2 * inset, 8);
    cairo_set_source_rgba(cr, 0.55, 0.38, 0.15, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return c.image();
}

RgbaImage pageArrow(bool next, bool pressed) {
    const int w = 56, h = 80;
    Canvas c(w, h);
    drawButtonBody(c.cr(), 0, 0, w, h, 14, orange, pressed);
    drawIcon(c.cr(), next ? Icon::Next : Icon::Previous, w / 2.0, (h - 10) / 2.0 + (pressed ? 4 : 1), 32, white,
             shade(orange, 0.35));
    return c.image();
}

RgbaImage badge() {
    Canvas c(34, 34);
    cairo_t* cr = c.cr();
    // Radii 16 and 13.5 leave a white rim of 2.5 pixels. The middle stays blank.
    cairo_arc(cr, 17, 17, 16, 0, 2 * kPi);
    setColor(cr, white);
    cairo_fill(cr);
    cairo_arc(cr, 17, 17, 13.5, 0, 2 * kPi);
    verticalGradient(cr, 3, 31, hex(0xff7a5c), hex(0xc4261a));
    cairo_fill(cr);
    return c.image();
}

RgbaImage missMarker() {
    Canvas c(64, 64);
    cairo_t* cr = c.cr();
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 3; ++pass) {
        // cairo_stroke clears the path, so the cross is built again in each pass. Widths of 20, 16
        // and 10 over the same lines leave a 2 pixel shadow edge, a 3 pixel white edge and a red
        // core. The widest round cap reaches 10 beyond the end points, to 4 and 60, and so fits
        // the 64 pixel canvas.
        cairo_move_to(cr, 14, 14);
        cairo_line_to(cr, 50, 50);
        cairo_move_to(cr, 50, 14);
        cairo_line_to(cr, 14, 50);
        if (pass == 0) cairo_set_source_rgba(cr, 0, 0, 0, 0.3), cairo_set_line_width(cr, 20);
        if (pass == 1) setColor(cr, white), cairo_set_line_width(cr, 16);
        if (pass == 2) setColor(cr, hex(0xe0281c)), cairo_set_line_width(cr, 10);
        cairo_stroke(cr);
    }
    return c.image();
}

// An icon with a caption, for the end-of-level dialogs ("SCORE", "TIME", "BEST").
enum class StatIcon { Score, Time, Best };
RgbaImage statLabel(StatIcon kind, const std::string& caption) {
    const int w = 180, h = 52;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // The icon is centred in the left 52 x 52 square. The caption is centred at x = 56 + 60 = 116
    // and limited to 118, so it spans 57 to 175 at most and cannot run into the icon.
    const double cx = 26, cy = 26;
    if (kind == StatIcon::Score) {
        starPath(cr, cx, cy + 1, 22, 10);
        setColor(cr, hex(0x6b3a00));
        cairo_set_line_width(cr, 4);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        verticalGradient(cr, 4, 48, hex(0xfff3a0), hex(0xf5a300));
        cairo_fill(cr);
    } else if (kind == StatIcon::Time) {
        cairo_arc(cr, cx, cy, 21, 0, 2 * kPi);
        setColor(cr, hex(0x123040));
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 17, 0, 2 * kPi);
        setColor(cr, white);
        cairo_fill(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // Both hands start again from the centre and are stroked together with round ends.
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx, cy - 12);
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + 9, cy + 3);
        setColor(cr, hex(0x123040));
        cairo_set_line_width(cr, 3.5);
        cairo_stroke(cr);
    } else {
        // A trophy cup.
        cairo_move_to(cr, cx - 16, cy - 18);
        cairo_line_to(cr, cx + 16, cy - 18);
        cairo_curve_to(cr, cx + 16, cy + 2, cx + 8, cy + 8, cx, cy + 8);
        cairo_curve_to(cr, cx - 8, cy + 8, cx - 16, cy + 2, cx - 16, cy - 18);
        cairo_close_path(cr);
        cairo_rectangle(cr, cx - 4, cy + 6, 8, 8);
        roundedRect(cr, cx - 12, cy + 13, 24, 7, 2);
        setColor(cr, hex(0x6b3a00));
        cairo_set_line_width(cr, 4);
        cairo_stroke_preserve(cr);
        verticalGradient(cr, cy - 18, cy + 20, hex(0xfff3a0), hex(0xf5a300));
        cairo_fill(cr);
        cairo_arc(cr, cx - 16, cy - 9, 7, kPi / 2, 3 * kPi / 2);
        // Without a new sub-path, cairo would join the end of the left handle to the start of the
        // right one with a line across the cup. The right arc runs in the negative direction so
        // that it bulges outwards.
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, cx + 16, cy - 9, 7, kPi / 2, -kPi / 2);
        setColor(cr, hex(0xf5a300));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    drawCaption(cr, caption, 56 + (w - 60) / 2.0, cy, 26, w - 62, hex(0xfff1c0), hex(0x0c2530), 3, false);
    return c.image();
}

// Laid out like statLabel on a canvas 20 pixels wider: the caption is centred at x = 126 and
// limited to 138, so it spans at most 57 to 195.
RgbaImage labelWithIcon(Icon icon, const std::string& caption) {
    const int w = 200, h = 52;
    Canvas c(w, h);
    drawIcon(c.cr(), icon, 26, 26, 44, hex(0xfff1c0), hex(0x0c2530));
    drawCaption(c.cr(), caption, 56 + (w - 60) / 2.0, 26, 28, w - 62, hex(0xfff1c0), hex(0x0c2530), 3, false);
    return c.image();
}

RgbaImage plate(int w, int h, const std::string& caption = "") {
    Canvas c(w, h);
    roundedRect(c.cr(), 1, 1, w - 2, h - 2, 18);
    cairo_set_source_rgba(c.cr(), 0.02, 0.10, 0.14, 0.55);
    // The path is kept so that the thin golden line follows the very edge of the fill. Half of its
    // 2 pixel width lies outside, which the 1 pixel margin takes up.
    cairo_fill_preserve(c.cr());
    cairo_set_source_rgba(c.cr(), 1, 0.85, 0.4, 0.5);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    // An empty caption leaves out the dividing line as well, so the plate is then a plain panel.
    // Otherwise the area below y = 72 stays free.
    if (!caption.empty()) {
        drawCaption(c.cr(), caption, w / 2.0, 40, 30, w - 40, hex(0xffd66a), hex(0x0c2530), 3, false);
        cairo_move_to(c.cr(), 40, 72);
        cairo_line_to(c.cr(), w - 40, 72);
        cairo_set_source_rgba(c.cr(), 1, 0.85, 0.4, 0.4);
        cairo_set_line_width(c.cr(), 2);
        cairo_stroke(c.cr());
    }
    return c.image();
}

RgbaImage pausePanel(const std::string& caption) {
    const int w = 300, h = 540;
    Canvas c(w, h);
    drawPanel(c.cr(), 0, 0, w, h, 26);
    drawCaption(c.cr(), caption, w / 2.0, 58, 40, w - 60, hex(0xfff1c0), hex(0x0c2530), 4);
    cairo_move_to(c.cr(), 50, 92);
    cairo_line_to(c.cr(), w - 50, 92);
    cairo_set_source_rgba(c.cr(), 1, 0.85, 0.4, 0.6);
    cairo_set_line_width(c.cr(), 2);
    cairo_stroke(c.cr());
    return c.image();
}

RgbaImage sliderTrack() {
    const int w = 340, h = 32;
    Canvas c(w, h);
    roundedRect(c.cr(), 0, 0, w, h, h / 2.0);
    setColor(c.cr(), hex(0x4a2a10));
    cairo_fill(c.cr());
    // The groove is inset by 3 and its radius is half its own height, so the ends stay round and
    // the rim has an even width.
    roundedRect(c.cr(), 3, 3, w - 6, h - 6, (h - 6) / 2.0);
    verticalGradient(c.cr(), 3, h - 3, hex(0x0a1a22), hex(0x23434f));
    cairo_fill(c.cr());
    return c.image();
}

// Every column of this picture is the same, so it can be cut at any width without showing it.
// Centred on sliderTrack it sits 10 pixels in from the ends and 6 from the top, and its square
// corners then stay within the rounded groove: they are 11.7 from the centre of a curve of radius
// 13.
RgbaImage sliderFill() {
    const int w = 320, h = 20;
    Canvas c(w, h);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    verticalGradient(c.cr(), 0, h, hex(0xb8f06a), hex(0x3f9e1e));
    cairo_fill(c.cr());
    cairo_rectangle(c.cr(), 0, 2, w, 5);
    cairo_set_source_rgba(c.cr(), 1, 1, 1, 0.35);
    cairo_fill(c.cr());
    return c.image();
}

RgbaImage sliderKnob() {
    const int s = 48;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    // The shadow has radius 22 and sits 2 lower than the knob, so it ends exactly at the bottom of
    // the 48 pixel canvas. Rim and face have radii 21 and 18.
    cairo_arc(cr, s / 2.0, s / 2.0 + 2, s / 2.0 - 2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 3, 0, 2 * kPi);
    setColor(cr, hex(0x6b3a00));
    cairo_fill(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 6, 0, 2 * kPi);
    verticalGradient(cr, 6, s - 6, hex(0xfff6c0), hex(0xf0a010));
    cairo_fill(cr);
    cairo_arc(cr, s / 2.0 - 4, s / 2.0 - 6, 7, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
    return c.image();
}

// An option's row in the settings: a faint plate the whole row wide, which a tap anywhere on
// turns the option on or off, with a switch at its right end. The option's text is the
// game's, laid on the plate's left part. Off: a grey track, the knob at the left. On: a green
// track with a tick, the knob at the right (so that the two differ without colour too).
RgbaImage optionRow(bool on, bool pressed) {
    const int w = kOptionRowWidth, h = kTouchSide;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 2, 4, w - 4, h - 8, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, pressed ? 0.16 : 0.07);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 0.85, 0.4, pressed ? 0.6 : 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double tw = 124, th = 56, tx = w - tw - 16, ty = (h - th) / 2.0 + (pressed ? 2 : 0);
    roundedRect(cr, tx, ty, tw, th, th / 2);
    setColor(cr, hex(0x0c2530));
    cairo_fill(cr);
    roundedRect(cr, tx + 4, ty + 4, tw - 8, th - 8, (th - 8) / 2);
    if (on) verticalGradient(cr, ty, ty + th, hex(0x8fdc4e), hex(0x3f9e1e));
    else verticalGradient(cr, ty, ty + th, hex(0x7d8896), hex(0x4c5663));
    cairo_fill(cr);
    if (on) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, tx + 22, ty + th / 2);
        cairo_line_to(cr, tx + 32, ty + th / 2 + 10);
        cairo_line_to(cr, tx + 50, ty + th / 2 - 10);
        setColor(cr, white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    const double r = th / 2 - 3, kx = on ? tx + tw - th / 2 : tx + th / 2, ky = ty + th / 2;
    cairo_arc(cr, kx, ky + 2, r, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    cairo_arc(cr, kx, ky, r, 0, 2 * kPi);
    setColor(cr, hex(0x6b3a00));
    cairo_fill(cr);
    cairo_arc(cr, kx, ky, r - 3, 0, 2 * kPi);
    verticalGradient(cr, ky - r, ky + r, hex(0xfff6c0), hex(0xf0a010));
    cairo_fill(cr);
    return c.image();
}

// The settings' language button: a blue pill with a globe at its left; the language's own name
// is a label of the game's, laid on the pill's right part.
RgbaImage languageButton(bool pressed) {
    const int w = kLanguageButtonWidth, h = kTouchSide;
    Canvas c(w, h);
    drawButtonBody(c.cr(), 0, 0, w, h, h * 0.42, blue, pressed);
    const double faceCentre = (h - 10) / 2.0 + (pressed ? 3 : 0) + 1;
    drawIcon(c.cr(), Icon::Globe, kLanguageGlobeCentre, faceCentre, h * 0.52, white, shade(blue, 0.35));
    return c.image();
}

// The globe over the list of languages.
RgbaImage globePicture() {
    const int s = 80;
    Canvas c(s, s);
    drawIcon(c.cr(), Icon::Globe, s / 2.0, s / 2.0, s * 0.95, hex(0xfff1c0), hex(0x0c2530));
    return c.image();
}

// A language in the list of languages: a plain button, green with a tick for the one chosen
// (so that the two differ without colour too); the name is the game's label.
RgbaImage languageItem(bool chosen, bool pressed) {
    const int w = kLanguageItemWidth, h = kTouchSide;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    drawButtonBody(cr, 0, 0, w, h, h * 0.36, chosen ? green : blue, pressed);
    if (chosen) {
        const double cx = w - 40, cy = (h - 10) / 2.0 + (pressed ? 3 : 0) + 1;
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(cr, cx - 14, cy);
        cairo_line_to(cr, cx - 4, cy + 11);
        cairo_line_to(cr, cx + 15, cy - 12);
        setColor(cr, shade(green, 0.35));
        cairo_set_line_width(cr, 11);
        cairo_stroke_preserve(cr);
        setColor(cr, white);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    }
    return c.image();
}

// The still ring that marks a hinted object when the player asked for reduced motion.
RgbaImage hintMark() {
    const int s = 132;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 10, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 10, 0, 2 * kPi);
    setColor(cr, hex(0xffe14a));
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 10, 0, 2 * kPi);
    setColor(cr, white, 0.8);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return c.image();
}

RgbaImage loadingTrack() {
    const int w = 540, h = 48;
    Canvas c(w, h);
    roundedRect(c.cr(), 0, 0, w, h, h / 2.0);
    setColor(c.cr(), hex(0x4a2a10));
    cairo_fill(c.cr());
    roundedRect(c.cr(), 4, 4, w - 8, h - 8, (h - 8) / 2.0);
    verticalGradient(c.cr(), 4, h - 4, hex(0xffe27a), hex(0xd18f1c));
    cairo_fill(c.cr());
    // The dark groove measures 522 x 30. loadingFill is 520 x 30 with the same corner radius of
    // 15, so a change to either size has to be matched in the other.
    roundedRect(c.cr(), 9, 9, w - 18, h - 18, (h - 18) / 2.0);
    setColor(c.cr(), hex(0x1b2d36));
    cairo_fill(c.cr());
    return c.image();
}

RgbaImage loadingFill() {
    const int w = 520, h = 30;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    roundedRect(cr, 0, 0, w, h, h / 2.0);
    cairo_clip(cr);
    verticalGradient(cr, 0, h, hex(0xa8ec5a), hex(0x37941a));
    cairo_paint(cr);
    for (double x = -h; x < w + h; x += 28) {
        polygonPath(cr, {{x, double(h)}, {x + 14, double(h)}, {x + 14 + h, 0}, {x + h, 0}});
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 3, w, 7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
    return c.image();
}

// The text is centred on the canvas and limited to w - 10, which leaves 5 pixels on each side for
// the outline.
RgbaImage textPicture(int w, int h, const std::string& text, double size) {
    Canvas c(w, h);
    drawCaption(c.cr(), text, w / 2.0, h / 2.0, size, w - 10, white, hex(0x3a1e08), 4);
    return c.image();
}

// The mode card: a parchment panel the mode's emblem sits on.
RgbaImage modeCard(bool pressed) {
    const int w = 250, h = 300;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    // Despite its name this moves the card down. The shadow stays where it is, so a pressed card
    // shows 4 pixels of it below the bottom edge instead of 8 and seems to sit closer to the
    // ground.
    const double lift = pressed ? 4 : 0;
    roundedRect(cr, 4, 10, w - 8, h - 10, 26);
    cairo_set_source_rgba(cr, 0, 0, 0, pressed ? 0.2 : 0.35);
    cairo_fill(cr);
    roundedRect(cr, 0, lift, w, h - 8, 26);
    setColor(cr, hex(0x4a2a10));
    cairo_fill(cr);
    roundedRect(cr, 4, 4 + lift, w - 8, h - 16, 23);
    verticalGradient(cr, 0, h, hex(0xffe58a), hex(0xc8841a));
    cairo_fill(cr);
    // The parchment measures 222 x 264, enough for the 220 x 250 picture that modeEmblem makes.
    roundedRect(cr, 14, 14 + lift, w - 28, h - 36, 16);
    if (pressed) verticalGradient(cr, 14, h - 22, hex(0xd9c9a0), hex(0xc2ab7a));
    else verticalGradient(cr, 14, h - 22, hex(0xfffaea), hex(0xf0ddb0));
    cairo_fill(cr);
    return c.image();
}

}  // namespace

// Falls back to a red disc when renderEmoji returns an empty image, so for a positive size the
// caller gets a picture of the requested size either way. The silhouette step runs after that and
// applies to the disc as well.
RgbaImage drawEmojiIcon(const std::string& utf8, int size, bool silhouette) {
    RgbaImage image = renderEmoji(utf8, size);
    if (image.width == 0) {
        // No emoji font: a plain disc keeps the picture readable.
        Canvas c(size, size);
        cairo_arc(c.cr(), size / 2.0, size / 2.0, size * 0.42, 0, 2 * kPi);
        setColor(c.cr(), red);
        cairo_fill(c.cr());
        image = c.image();
    }
    if (silhouette) {
        for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
            // Only the colour is replaced. Alpha is stored separately from it, so soft edges
            // survive and transparent pixels stay invisible.
            image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 24;
        }
    }
    return image;
}

namespace {

RgbaImage modeEmblem(int mode, const CaptionText& text) {
    const int w = 220, h = 250;
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const std::string caption = text(mode == 1 ? "mode_pictures" : mode == 2 ? "mode_shadows" : "mode_words");
    const char* apple = "\xF0\x9F\x8D\x8E";  // red apple
    // A small framed tile like the ones in the tray.
    RgbaImage tile = trayFrame(false);
    cairo_surface_t* ts = cairoFromImage(tile);
    cairo_save(cr);
    cairo_translate(cr, (w - 150) / 2.0, 18);
    cairo_scale(cr, 150.0 / 104, 150.0 / 104);
    cairo_set_source_surface(cr, ts, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(ts);
    if (mode == 3) {
        drawCaption(cr, text("mode_words_example"), w / 2.0, 90, 40, 130, hex(0x3a1e08), white, 0, false);
    } else {
        RgbaImage icon = drawEmojiIcon(apple, 104, mode == 2);
        cairo_surface_t* is = cairoFromImage(icon);
        cairo_set_source_surface(cr, is, (w - 104) / 2.0, 38);
        cairo_paint(cr);
        cairo_surface_destroy(is);
    }
    drawCaption(cr, caption, w / 2.0, 205, 32, w - 16, white, hex(0x7a3a08), 4);
    return c.image();
}

}  // namespace

RgbaImage drawDialogBox() {
    Canvas c(700, 500);
    drawPanel(c.cr(), 0, 0, 700, 500, 34);
    return c.image();
}

RgbaImage drawSettingsBox() {
    Canvas c(kSettingsBoxWidth, kSettingsBoxHeight);
    drawPanel(c.cr(), 0, 0, kSettingsBoxWidth, kSettingsBoxHeight, 34);
    return c.image();
}

const std::vector<InterfaceSheet>& drawInterfaceSheets(unsigned seed) {
    static std::map<unsigned, std::vector<InterfaceSheet>> drawn;
    auto found = drawn.find(seed);
    if (found != drawn.end()) return found->second;
    std::vector<InterfaceSheet>& sheets = drawn[seed];

    // Loading and home screens.
    InterfaceSheet loadHome{"load-home", {}};
    auto& lh = loadHome.frames;
    lh.push_back({"ui09_bar_bg.png", loadingTrack()});
    lh.push_back({"ui09_bar.png", loadingFill(), false, false});
    sheets.push_back(std::move(loadHome));

    // Level chooser (and what every screen's alerts and back buttons share).
    InterfaceSheet chooseMap{"choose-map", {}};
    auto& cm = chooseMap.frames;
    cm.push_back({"ui03_frame.png", levelBoxFrame(), false, false});
    cm.push_back({"ui03_star.png", starPicture(36, true)});
    cm.push_back({"ui03_star_u.png", starPicture(36, false)});
    cm.push_back({"dot_1.png", dot(18, true)});
    cm.push_back({"dot_2.png", dot(18, false)});
    cm.push_back({"ui03_back.png", roundButton(kTouchSide, orange, Icon::Back, false, 0.46)});
    cm.push_back({"ui03_back_h.png", roundButton(kTouchSide, orange, Icon::Back, true, 0.46)});
    {
        Canvas popup(600, 340);
        drawPanel(popup.cr(), 0, 0, 600, 340, 30);
        cm.push_back({"ui10_popup.png", popup.image()});
    }
    {
        Canvas b(190, kTouchSide), bp(190, kTouchSide);
        drawButtonBody(b.cr(), 0, 0, 190, kTouchSide, 36, green, false);
        drawButtonBody(bp.cr(), 0, 0, 190, kTouchSide, 36, green, true);
        cm.push_back({"ui10_popup_button.png", b.image()});
        cm.push_back({"ui10_popup_button_h.png", bp.image()});
    }
    sheets.push_back(std::move(chooseMap));

    // Play scene, its tray, pause layer and end-of-level dialogs, and the mode choice.
    InterfaceSheet inGame{"in-game", {}};
    auto& ig = inGame.frames;
    ig.push_back({"ui02_button.png", modeCard(false)});
    ig.push_back({"ui02_button_h.png", modeCard(true)});
    ig.push_back({"ui04_bar.png", trayBar(seed), false, false});
    ig.push_back({"ui04_frame.png", trayFrame(false), false, false});
    ig.push_back({"ui04_frame_h.png", trayFrame(true), false, false});
    ig.push_back({"ui04_pause.png", roundButton(68, blue, Icon::Pause, false), false, false});
    RgbaImage hint = roundButton(88, orange, Icon::Magnifier, false, 0.62);
    ig.push_back({"ui04_hint.png", hint, false, false});
    ig.push_back({"ui04_hint_u.png", greyed(hint), false, false});
    ig.push_back({"ui04_previous.png", pageArrow(false, false)});
    ig.push_back({"ui04_previous_h.png", pageArrow(false, true)});
    ig.push_back({"ui04_next.png", pageArrow(true, false)});
    ig.push_back({"ui04_next_h.png", pageArrow(true, true)});
    ig.push_back({"ui04_number.png", badge()});
    ig.push_back({"ui04_wrong.png", missMarker()});
    ig.push_back({"ui04_hint_mark.png", hintMark()});
    sheets.push_back(std::move(inGame));

    // Settings dialog.
    InterfaceSheet popWindow{"pop-window", {}};
    auto& pw = popWindow.frames;
    pw.push_back({"ui07_bar_bg.png", sliderTrack(), false, false});
    pw.push_back({"ui07_bar.png", sliderFill(), false, false});
    pw.push_back({"ui07_button.png", sliderKnob(), false, false});
    pw.push_back({"ui07_close.png", roundButton(kTouchSide, red, Icon::Close, false, 0.46)});
    pw.push_back({"ui07_close_h.png", roundButton(kTouchSide, red, Icon::Close, true, 0.46)});
    // The language button shows the language's own name, a label of the game's, right of the globe.
    pw.push_back({"ui07_language.png", languageButton(false)});
    pw.push_back({"ui07_language_h.png", languageButton(true)});
    // The list of languages: a globe over it, a button each, the chosen one marked.
    pw.push_back({"ui07_globe.png", globePicture()});
    pw.push_back({"ui07_language_item.png", languageItem(false, false)});
    pw.push_back({"ui07_language_item_h.png", languageItem(false, true)});
    pw.push_back({"ui07_language_item_on.png", languageItem(true, false)});
    pw.push_back({"ui07_language_item_on_h.png", languageItem(true, true)});
    // The options' rows keep their transparent left part: the whole row is the button.
    pw.push_back({"ui07_option_off.png", optionRow(false, false), false, false});
    pw.push_back({"ui07_option_off_h.png", optionRow(false, true), false, false});
    pw.push_back({"ui07_option_on.png", optionRow(true, false), false, false});
    pw.push_back({"ui07_option_on_h.png", optionRow(true, true), false, false});
    sheets.push_back(std::move(popWindow));

    // The keyboard's and game controllers' pictures.
    sheets.push_back(drawControlsSheet());

    // Frames keep their canvas size in the layouts; only trimming changes what is stored.
    for (auto& sheet : sheets) {
        for (auto& f : sheet.frames) f.allowRotate = false;
    }
    return sheets;
}

InterfaceSheet drawCaptionSheet(const CaptionText& text,
                                std::vector<std::pair<std::string, std::vector<CaptionDraw>>>* notes) {
    InterfaceSheet sheet{kCaptionSheet, {}};
    auto add = [&](const std::string& name, const std::function<RgbaImage()>& draw) {
        CaptionLog log;
        sheet.frames.push_back({name, draw()});
        sheet.frames.back().allowRotate = false;
        if (notes) notes->emplace_back(name, log.draws());
    };
    // A button in its normal and pressed looks.
    auto button = [&](const std::string& name, int w, Rgb colour, const char* id, bool withIcon, Icon icon) {
        add(name + ".png", [&] { return captionButton(w, kTouchSide, colour, text(id), false, withIcon, icon); });
        add(name + "_h.png", [&] { return captionButton(w, kTouchSide, colour, text(id), true, withIcon, icon); });
    };

    // Loading and home screens.
    add("ui01_logo.png", [&] { return logo(text("hidden_objects")); });
    const int bw = 300;
    button("ui01_btn_play", bw, green, "play", true, Icon::Play);
    button("ui01_btn_resume", bw, green, "resume", true, Icon::Play);
    add("ui01_btn_new_game.png", [&] { return captionButton(bw, kTouchSide, orange, text("new_game"), false); });
    for (const char* name : {"ui01_btn_settings", "ui01_btn_setting"})
        button(name, bw, blue, "settings", true, Icon::Gear);
    button("ui01_btn_more", 230, purple, "more_games", false, Icon::Play);
    add("ui09_loading.png", [&] { return textPicture(300, 64, text("loading"), 36); });

    // Mode choice, play scene, pause layer and end-of-level dialogs.
    add("ui02_choose_mode.png", [&] { return ribbonTitle(480, 90, hex(0xd9482b), text("choose_mode")); });
    add("ui02_picture.png", [&] { return modeEmblem(1, text); });
    add("ui02_silhouette.png", [&] { return modeEmblem(2, text); });
    add("ui02_word.png", [&] { return modeEmblem(3, text); });
    add("ui05_game_over.png", [&] { return ribbonTitle(440, 86, hex(0xd9482b), text("times_up")); });
    add("ui05_game_complete.png", [&] { return ribbonTitle(480, 86, hex(0x3aa33a), text("level_complete")); });
    add("ui05_text_bg.png", [&] { return plate(460, 170, text("clock_ran_out")); });
    add("ui05_score.png", [&] { return statLabel(StatIcon::Score, text("score")); });
    add("ui05_time.png", [&] { return statLabel(StatIcon::Time, text("time")); });
    add("ui05_high_score.png", [&] { return statLabel(StatIcon::Best, text("best")); });
    const int dw = 220;
    button("ui05_replay", dw, orange, "replay", true, Icon::Replay);
    button("ui05_next", dw, green, "next", true, Icon::Next);
    button("ui06_menu", dw, blue, "home", true, Icon::Home);
    button("ui06_play", dw, green, "resume", true, Icon::Play);
    button("ui06_replay", dw, orange, "restart", true, Icon::Replay);
    button("ui06_settings", dw, purple, "settings", true, Icon::Gear);
    add("ui06_pause_bg.png", [&] { return pausePanel(text("paused")); });
    sheet.frames.back().allowTrim = false;

    // Settings dialog.
    add("ui07_settings.png", [&] { return ribbonTitle(420, 86, hex(0x2d8fb8), text("settings")); });
    add("ui07_music.png", [&] { return labelWithIcon(Icon::Note, text("music")); });
    add("ui07_sound.png", [&] { return labelWithIcon(Icon::Speaker, text("sound")); });
    const int sw = 280;
    button("ui07_delete", sw, red, "delete_data", true, Icon::Trash);
    button("ui07_tell_a_friend", sw, blue, "tell_a_friend", true, Icon::Heart);
    return sheet;
}

}  // namespace assetgen
