// Rooms many people share: a library, a classroom and a castle's great hall.

#include "tools/assetgen/levels/SceneThemes.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "tools/assetgen/levels/SceneProps.h"

namespace assetgen::levels {

using namespace props;

namespace {

// A tall bookcase drawn as rows of packed books, each row a place to rest objects; the
// shelf boards go to the front layer separately.
static void packedBookcase(SceneCanvas& c, double x, double y, double w, const std::vector<double>& rows, Rgb wood) {
    const double bottom = rows.back() + 14;
    c.box(x - 10, y - 10, w + 20, bottom - y + 20, 4, shade(wood, 0.85));
    c.rect(x, y, w, bottom - y, shade(wood, 0.4));
    for (double r : rows) {
        double px = x + 4;
        while (px < x + w - 20) {
            const double run = c.rng.range(50, 110);
            px = c.books(px, r, std::min(run, x + w - 4 - px), 66);
            if (c.rng.chance(0.3) && px + 60 < x + w) {
                bookPile(c, px + 8, r, 44, 3);  // a few lying flat
                px += 56;
            }
            px += c.rng.range(14, 40);
        }
        c.rest(x + 6, x + w - 6, r);
    }
}

// A school chair seen from the front: its back panel over whatever is on the desk behind.
void chairBack(SceneCanvas& c, double x, double top, double w, Rgb col) {
    c.rect(x + 6, top + 30, 8, 80, hex(0x777777));
    c.rect(x + w - 14, top + 30, 8, 80, hex(0x777777));
    c.box(x, top, w, 34, 8, col);
}

// A school bag hung on a hook: a rounded body, a flap with a buckle, a pocket and its straps.
void backpack(SceneCanvas& c, double x, double y, double w, double h, Rgb col) {
    c.line(x + w * 0.3, y, x + w * 0.5, y - 8, shade(col, 0.7), 3);  // the loop on the hook
    c.line(x + w * 0.7, y, x + w * 0.5, y - 8, shade(col, 0.7), 3);
    c.box(x, y, w, h, w * 0.3, col, 0.7);
    c.box(x + w * 0.15, y + h * 0.55, w * 0.7, h * 0.35, 5, shade(col, 0.88), 0.7);  // the front pocket
    c.line(x + w * 0.2, y + h * 0.62, x + w * 0.8, y + h * 0.62, shade(col, 1.3), 1, 0.7);
    cairo_move_to(c.cr, x + 2, y + h * 0.22);
    cairo_curve_to(c.cr, x + w * 0.2, y - 2, x + w * 0.8, y - 2, x + w - 2, y + h * 0.22);
    cairo_line_to(c.cr, x + w - 4, y + h * 0.45);
    cairo_curve_to(c.cr, x + w * 0.7, y + h * 0.5, x + w * 0.3, y + h * 0.5, x + 4, y + h * 0.45);
    cairo_close_path(c.cr);
    c.colour(shade(col, 0.82));
    cairo_fill(c.cr);
    c.box(x + w / 2 - 5, y + h * 0.4, 10, 7, 2, hex(0xE9C46A), 0.7);  // the buckle
}

// An exercise book lying open at (x, y): two pages with lines of writing, the spine between.
void openBook(SceneCanvas& c, double x, double y, double w, double h) {
    c.polygon({{x, y + 1}, {x + w / 2, y + 3}, {x + w / 2, y + h}, {x, y + h - 1}}, hex(0xF5EBD7));
    c.polygon({{x + w / 2, y + 3}, {x + w, y + 1}, {x + w, y + h - 1}, {x + w / 2, y + h}}, hex(0xFBF4E6));
    c.line(x + w / 2, y + 3, x + w / 2, y + h, hex(0xB8A888), 1);
    writing(c, x + 3, y + 6, w / 2 - 6, 2, 3.5, hex(0x3E5C8C), 0.7);
    writing(c, x + w / 2 + 3, y + 6, w / 2 - 6, 2, 3.5, hex(0x3E5C8C), 0.7);
}

// A waste basket on `base`, woven of plastic strips, a little wider at its rim.
void wasteBasket(SceneCanvas& c, double x, double base, double w, double h, Rgb col) {
    c.ellipse(x + w / 2, base, w * 0.45, 3, hex(0x000000), 0.2);
    c.polygon({{x, base - h}, {x + w, base - h}, {x + w * 0.9, base}, {x + w * 0.1, base}}, col);
    for (double t = 0.1; t < 0.95; t += 0.12)  // the weave's uprights and rows
        c.line(x + w * t, base - h + 4, x + w * (0.1 + t * 0.8), base - 2, shade(col, 0.75), 1.5);
    for (double y = base - h + 8; y < base - 2; y += 7) c.line(x + 3, y, x + w - 3, y, shade(col, 1.2), 1, 0.6);
    c.box(x - 2, base - h - 3, w + 4, 6, 3, shade(col, 0.85), 0.7);
}

// The back of a buttoned leather reading chair seen from behind at (x, y): an arched back
// between two wings, piping along its edge, buttons sunk in the leather.
void readingChair(SceneCanvas& c, double x, double y, double w, double h, Rgb leather) {
    cairo_t* cr = c.cr;
    auto back = [&](double inset) {
        cairo_move_to(cr, x + inset, y + h);
        cairo_line_to(cr, x + inset, y + h * 0.3);
        cairo_curve_to(cr, x + inset, y + inset - 6, x + w - inset, y + inset - 6, x + w - inset, y + h * 0.3);
        cairo_line_to(cr, x + w - inset, y + h);
        cairo_close_path(cr);
    };
    back(0);
    c.colour(shade(leather, 0.7));
    cairo_fill(cr);
    back(10);
    cairo_pattern_t* p = cairo_pattern_create_linear(x, y, x + w, y + h);
    const Rgb lit = shade(leather, 1.2), dark = shade(leather, 0.8);
    cairo_pattern_add_color_stop_rgb(p, 0, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    back(10);
    c.colour(shade(leather, 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int r = 0; r < 3; ++r)  // the buttons, in staggered rows, each with its creases
        for (int k = 0; k < 3 - r % 2; ++k) {
            const double bx = x + w * (0.3 + 0.2 * k + (r % 2) * 0.1), by = y + h * (0.28 + 0.2 * r);
            c.line(bx - 8, by - 5, bx + 8, by + 5, shade(leather, 0.65), 1, 0.5);
            c.line(bx - 8, by + 5, bx + 8, by - 5, shade(leather, 0.65), 1, 0.5);
            c.ellipse(bx, by, 2.5, 2.5, shade(leather, 0.5));
        }
}

// A torch on a bracket, its glow on the stones.
static void torch(SceneCanvas& c, double x, double y) {
    cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, 90);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 0.75, 0.35, 0.35);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 0.75, 0.35, 0);
    cairo_set_source(c.cr, p);
    cairo_arc(c.cr, x, y, 90, 0, 2 * kPi);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    c.rect(x - 5, y + 10, 10, 40, hex(0x4A3A2A));
    c.flame(x, y + 12, 22, 36);
}

// A shield hung on the wall.
static void shield(SceneCanvas& c, double x, double y, double s, Rgb field, Rgb charge) {
    cairo_move_to(c.cr, x - s / 2, y);
    cairo_line_to(c.cr, x + s / 2, y);
    cairo_curve_to(c.cr, x + s / 2, y + s * 0.8, x + s * 0.1, y + s, x, y + s * 1.15);
    cairo_curve_to(c.cr, x - s * 0.1, y + s, x - s / 2, y + s * 0.8, x - s / 2, y);
    c.colour(field);
    cairo_fill_preserve(c.cr);
    c.colour(hex(0xC9A441));
    cairo_set_line_width(c.cr, 4);
    cairo_stroke(c.cr);
    c.rect(x - s * 0.08, y + 4, s * 0.16, s * 0.9, charge);
    c.rect(x - s * 0.35, y + s * 0.35, s * 0.7, s * 0.14, charge);
}

// A pewter tankard standing on `base`: a body bound with two hoops, a domed lid with its thumb
// piece, and the handle on the right.
void tankard(SceneCanvas& c, double x, double base, double w, double h) {
    const Rgb pewter = hex(0xA9A9B3);
    c.ring(x + w + 1, base - h * 0.55, h * 0.28, shade(pewter, 0.8), 3);
    c.polygon({{x + 1, base - h}, {x + w - 1, base - h}, {x + w, base}, {x, base}}, pewter);
    c.rect(x + 2, base - h + 2, 3, h - 4, shade(pewter, 1.35), 0.7);
    c.rect(x + w - 5, base - h + 2, 4, h - 4, shade(pewter, 0.75), 0.6);
    for (double t : {0.22, 0.8}) c.rect(x, base - h * t - 1.5, w, 3, shade(pewter, 0.7));
    c.ellipse(x + w / 2, base - h, w / 2 + 1, 3.5, shade(pewter, 1.15));
    c.ellipse(x + w - 2, base - h - 3, 3, 2.5, shade(pewter, 0.85));
}

// A blue cloak thrown over the end of the bench by the banquet table: it hangs over the
// seat's edge in folds, lined in red, trimmed in gold, its clasp on top.
void cloak(SceneCanvas& c) {
    cairo_t* cr = c.cr;
    auto outline = [&] {
        cairo_move_to(cr, 880, 480);
        cairo_curve_to(cr, 910, 472, 950, 474, 974, 484);
        cairo_curve_to(cr, 978, 500, 974, 516, 970, 532);
        cairo_curve_to(cr, 958, 528, 950, 536, 938, 530);
        cairo_curve_to(cr, 926, 524, 916, 530, 904, 520);
        cairo_curve_to(cr, 896, 514, 888, 512, 884, 502);
        cairo_close_path(cr);
    };
    // the red lining where the cloak's corner turns back
    cairo_move_to(cr, 884, 500);
    cairo_curve_to(cr, 878, 510, 880, 520, 890, 526);
    cairo_line_to(cr, 904, 520);
    cairo_close_path(cr);
    c.colour(hex(0x9A2A38));
    cairo_fill(cr);
    outline();
    cairo_pattern_t* p = cairo_pattern_create_linear(880, 474, 970, 532);
    cairo_pattern_add_color_stop_rgb(p, 0, 0.24, 0.42, 0.84);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.1, 0.22, 0.52);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_save(cr);
    outline();
    cairo_clip(cr);
    for (double fx : {900.0, 922.0, 946.0, 962.0}) {  // the folds falling from the bench's edge
        cairo_move_to(cr, fx, 488);
        cairo_curve_to(cr, fx + 2, 504, fx - 3, 516, fx + 1, 534);
        c.colour(hex(0x0E1A40), 0.45);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_move_to(cr, fx - 5, 488);
        cairo_curve_to(cr, fx - 3, 504, fx - 8, 516, fx - 4, 534);
        c.colour(hex(0x7A9AE8), 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // gold trim along the hem and the clasp at the collar
    cairo_move_to(cr, 970, 530);
    cairo_curve_to(cr, 958, 526, 950, 534, 938, 528);
    cairo_curve_to(cr, 926, 522, 916, 528, 904, 518);
    c.colour(hex(0xE2B43A));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    c.ellipse(892, 484, 6, 5, hex(0xC9A441));
    c.ellipse(891, 483, 2.5, 2, hex(0xF4E0A0));
}

}  // namespace

// A library: two tall bookcases with a rolling ladder, an arched window with a seat, and a
// reading desk with a green lamp.
float paintLibrary(SceneCanvas& c) {
    c.clutter = {"📚",       "📖", "📕", "📗",       "📘",    "📙", "📓", "📔", "📒",    "🗝️",
                 "🕯️", "⌛", "🌍", "🗺️", "🧭", "👓", "☕", "🍵", "🪴", "🖼️"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"book", "window", "ladder", "chair", "globe"});
    const Rgb wood = hex(0x7A4E30);
    c.rect(0, 0, W, H, hex(0x5A3A28));
    for (double x = 0; x < W; x += 96) c.box(x + 8, 120, 80, 330, 4, hex(0x63412D), 0.7);
    c.rect(0, 0, W, 40, hex(0x4A2E1E));
    const std::vector<double> rows = {208, 296, 384, 472};
    packedBookcase(c, 40, 120, 276, rows, wood);
    packedBookcase(c, 708, 120, 276, rows, wood);
    // arched window with a seat
    c.box(372, 60, 280, 290, 130, hex(0xE9DCC3));
    cairo_save(c.cr);
    c.roundPath(392, 80, 240, 250, 110);
    cairo_clip(c.cr);
    c.vgrad(392, 80, 240, 250, hex(0x2B3A67), hex(0xE8A27A));
    c.ellipse(560, 140, 18, 18, hex(0xFFF3C8));
    c.hills(300, 14, 1.2, 0.3, hex(0x3B4A5A), 330);
    cairo_restore(c.cr);
    c.line(512, 80, 512, 330, hex(0xE9DCC3), 8);
    c.line(392, 220, 632, 220, hex(0xE9DCC3), 8);
    c.box(376, 332, 272, 16, 3, hex(0x6B3F26));
    cushion(c, 400, 300, 60, 34, hex(0x2E7D4F), 3);
    c.rest(392, 632, 334);  // the window seat
    // the carpet and the reading desk
    c.rect(0, 480, W, H - 480, hex(0x8E2F2F));
    c.diamonds(0, 480, W, 300, hex(0xB8863B), 40, 0.45);
    c.box(334, 426, 356, 22, 6, hex(0x6B3F26));
    c.rect(350, 448, 24, 180, hex(0x54311D));
    c.rect(650, 448, 24, 180, hex(0x54311D));
    c.rect(380, 448, 264, 40, hex(0x5E3722));
    c.ellipse(410, 424, 40, 8, hex(0x000000), 0.2);
    c.box(612, 350, 10, 76, 3, hex(0xC9A441));
    cairo_arc(c.cr, 617, 354, 34, kPi, 2 * kPi);
    c.colour(hex(0x2E7D4F));
    cairo_fill(c.cr);
    c.ellipse(617, 356, 30, 5, hex(0xFFF3C8));
    c.rest(340, 600, 426);        // the desk
    c.ground(40, 330, 502, 540);  // the carpet in front of the bookcases
    c.ground(700, 984, 502, 540);
    c.ground(384, 640, 520, 540);  // under the desk, between its legs

    // --- in front of the objects ---
    inFront(c);
    for (double bx : {40.0, 708.0}) {
        for (double r : rows) {
            if (r > 460) continue;  // the bottom board stays behind what stands on the carpet
            lip(c, bx - 6, r - 6, 288, 14, wood);
            alongShelf(c, bx + 10, bx + 266, 3, 0.6, [&](double x) {
                switch (c.rng.below(3)) {
                    case 0:
                        bookPile(c, x, r - 4, 40, 2);
                        break;
                    case 1:
                        candle(c, x, r - 4, 22, hex(0xF6EEDC), false);
                        break;
                    default:
                        leafTuft(c, x, r - 4, 24, 6, hex(0x4E8B4A), 150);
                        break;
                }
            });
        }
        c.rect(bx - 10, 110, 12, 326, shade(wood, 0.85));
        c.rect(bx + 274, 110, 12, 326, shade(wood, 0.85));
        c.box(bx - 16, 104, 308, 18, 3, shade(wood, 1.1));  // the cornice
    }
    // a book pulled halfway out and a little brass bookend on the left
    c.box(150, 362, 16, 48, 2, hex(0xB23A48), 0.7);
    // the rolling ladder leaning on the right bookcase
    const double lx0 = 780, lx1 = 860;
    c.line(lx0 - 30, 548, lx0 + 30, 110, hex(0x4A2E1E), 9);
    c.line(lx1 - 30, 548, lx1 + 30, 110, hex(0x4A2E1E), 9);
    c.line(lx0 - 30, 548, lx0 + 30, 110, hex(0x8C5A3C), 6);
    c.line(lx1 - 30, 548, lx1 + 30, 110, hex(0x8C5A3C), 6);
    for (double t = 0.08; t < 1; t += 0.12) {
        const double y = 548 - t * 438, dx = -30 + t * 60;
        c.line(lx0 + dx, y, lx1 + dx, y, hex(0x8C5A3C), 6);
    }
    c.line(700, 114, 990, 114, hex(0xC9A441), 4);  // the ladder's rail
    // heavy drapes at the window's sides
    for (double x : {352.0, 632.0}) {
        cairo_move_to(c.cr, x, 40);
        cairo_line_to(c.cr, x + 40, 40);
        cairo_curve_to(c.cr, x + 40, 200, x + (x < 500 ? 36 : 10), 300, x + (x < 500 ? 46 : -6), 360);
        cairo_line_to(c.cr, x + (x < 500 ? -6 : 46), 360);
        cairo_close_path(c.cr);
        cairo_save(c.cr);
        cairo_clip(c.cr);
        c.curtain(x - 10, 40, 60, 320, hex(0x7A1E2E));
        cairo_restore(c.cr);
    }
    c.box(340, 32, 344, 14, 4, hex(0xC9A441));
    lip(c, 376, 330, 272, 12, hex(0x6B3F26));
    // on the desk's edge: an open book, a pile, an inkwell
    openBook(c, 360, 410, 90, 18);
    bookPile(c, 520, 430, 50, 3);
    c.box(574, 412, 18, 16, 4, hex(0x2E3A67));
    c.line(586, 414, 596, 388, hex(0xFFFFFF), 2);
    lip(c, 330, 422, 364, 12, hex(0x7A4A2E));
    // books piled on the carpet and the back of a reading chair
    bookPile(c, 120, 548, 70, 4);
    bookPile(c, 930, 548, 60, 3);
    c.ellipse(250, 548, 34, 8, hex(0x4A2E1E));  // a globe on its stand
    c.line(250, 548, 250, 520, hex(0x4A2E1E), 5);
    c.ellipse(250, 502, 22, 22, hex(0x3E7CB1));
    c.ellipse(244, 496, 10, 8, hex(0x5CB85C));
    c.ring(250, 502, 25, hex(0xC9A441), 3);
    readingChair(c, 470, 500, 110, 90, hex(0x2E7D4F));
    inBack(c);

    c.vignette(0.35);
    return 440;
}

// A classroom: a big chalkboard with its tray, a window with plants, a low bookshelf, coat
// hooks with backpacks over cubbies, the teacher's desk and two pupils' desks with chairs.
float paintClassroom(SceneCanvas& c) {
    c.clutter = {"✏️", "🖍️", "🖊️", "📎",    "📓",    "📒",    "📕",    "📗", "📘", "📚", "🎒",   "🍎",
                 "🧃",   "🌍",       "🔔",       "🧮", "🧩", "🧪", "🪁", "🐠", "⏰", "📌", "🧸"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "cloud", "potted-plant", "book", "backpack", "pencil", "globe", "chair"});
    const std::vector<Rgb> bright = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A),
                                     hex(0x457B9D), hex(0xF4A261), hex(0x9B5DE5)};
    const Rgb wood = hex(0xC08A57);
    c.rect(0, 0, W, 300, hex(0xF3E9C6));
    c.rect(0, 300, W, 170, hex(0x9CC5A1));
    c.rect(0, 296, W, 8, hex(0x7A9E7E));
    c.planks(470, H, hex(0xC9A27A), 26);
    c.rug(512, 640, 330, 80, hex(0x457B9D), hex(0xE9C46A));
    // a pinboard of drawings under the chalkboard, where things can be pinned too
    c.box(300, 282, 420, 72, 4, hex(0xC9975D));
    c.dots(304, 286, 412, 64, hex(0xB5834A), 8, 1.2);
    for (int k = 0; k < 6; ++k) {
        const double x = 320 + k * 66 + c.rng.range(-6, 6), y = 290 + c.rng.range(0, 10);
        c.box(x, y, 44, 40, 2, hex(0xFFFFFF));
        c.ellipse(x + 22, y + 20, 12, 10, bright[k], 0.8);
        c.ellipse(x + 22, y + 2, 3, 3, hex(0xE84A5F));
    }
    c.hang(304, 286, 412, 66);
    // alphabet cards along the top
    for (int i = 0; i < 16; ++i) {
        const double x = 20 + i * 62;
        c.box(x, 20, 52, 52, 4, hex(0xFFFFFF));
        c.rect(x + 4, 24, 44, 10, bright[i % bright.size()]);
        c.ellipse(x + 26, 52, 10, 12, bright[(i + 2) % bright.size()], 0.8);
    }
    // the chalkboard and its tray
    c.box(300, 90, 420, 170, 6, hex(0x8C5A3C));
    c.rect(312, 102, 396, 146, hex(0x2F4F3F));
    lettering(c, 330, 114, 14, 8, hex(0xFFFFFF), 0.8);  // the day's lesson in chalk
    writing(c, 330, 158, 240, 3, 26, hex(0xFFFFFF), 2.2, 0.7);
    c.ring(640, 160, 30, hex(0xFFFFFF), 3, 0.7);
    c.line(610, 160, 670, 160, hex(0xFFFFFF), 2, 0.7);
    c.box(296, 258, 428, 10, 3, hex(0x7A4E33));
    c.rest(306, 714, 260);
    // the window with a sill of plants
    c.window(56, 100, 170, 180, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xFFFFFF));
    pottedPlant(c, 90, 298, 26, 24, hex(0xC0673F), hex(0x5C9A4A), 30);
    c.rest(48, 236, 298);
    // the low bookshelf under the window
    c.box(40, 330, 240, 150, 4, wood);
    c.rect(50, 340, 220, 132, shade(wood, 0.5));
    for (double y : {400.0, 470.0}) {
        c.books(56, y, 90, 56);
        c.books(200, y, 64, 50);
        c.rest(52, 268, y);
    }
    // coat hooks with backpacks, cubbies below
    c.box(760, 110, 220, 14, 3, wood);
    for (int k = 0; k < 4; ++k) {
        const double x = 786 + k * 54;
        c.line(x, 124, x, 136, hex(0x555555), 3);
        if (k % 2 == 0) {
            c.box(x - 20, 134, 40, 52, 10, bright[k]);
            c.box(x - 14, 160, 28, 20, 5, shade(bright[k], 0.85));
        }
    }
    c.hang(762, 132, 216, 110);
    c.box(756, 280, 228, 200, 4, wood);
    const double cubbyRows[2] = {374, 470};
    for (double y : cubbyRows)
        for (int k = 0; k < 3; ++k) {
            c.rect(766 + k * 72, y - 86, 64, 86, shade(wood, 0.55));
            const double x = 766 + k * 72;
            if (c.rng.chance(0.5)) c.books(x + 4, y, 30, 50);
            else c.box(x + 30, y - 34, 30, 34, 4, c.rng.pick(bright));  // a lunch box or a tray
        }
    for (double y : cubbyRows) c.rest(766, 974, y);
    c.rest(760, 980, 280);  // the cubbies' top
    // the teacher's desk
    c.box(360, 420, 300, 18, 4, hex(0x8C5A3C));
    c.rect(376, 438, 268, 70, hex(0x7A4E33));
    c.box(560, 380, 40, 40, 6, hex(0x3E7CB1));  // the register's box
    c.rest(366, 654, 420);
    // two pupils' desks near the front
    for (double x0 : {70.0, 700.0}) {
        c.box(x0, 500, 250, 14, 4, hex(0xE0B27A));
        c.rect(x0 + 14, 514, 8, 60, hex(0x777777));
        c.rect(x0 + 228, 514, 8, 60, hex(0x777777));
        c.rest(x0 + 6, x0 + 244, 500);
    }
    c.ground(330, 690, 500, 540);
    c.ground(40, 330, 534, 540);  // the floor under the pupils' desks, among the chair legs
    c.ground(690, 984, 534, 540);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 292, 254, 436, 12, hex(0x7A4E33));
    for (int k = 0; k < 4; ++k) c.box(340 + k * 90, 246, 22, 8, 3, hex(0xFFFFFF));  // chalk
    c.box(560, 244, 40, 10, 3, hex(0x8C5A3C));  // the duster: a wooden back on a grey felt pad
    c.rect(562, 253, 36, 5, hex(0x8A8A90));
    c.line(562, 253, 598, 253, hex(0xFFFFFF), 1, 0.4);
    lip(c, 40, 292, 200, 12, hex(0xFFFFFF));
    c.polygon({{188, 282}, {212, 282}, {208, 298}, {192, 298}}, hex(0xE84A5F));  // a potted plant on the sill
    leafTuft(c, 200, 283, 24, 8, hex(0x5C9A4A), 140);
    c.box(186, 280, 28, 6, 2, shade(hex(0xE84A5F), 0.85));
    // shelf lips and the shelf's sides
    // (the bottom board and the posts' feet stay behind what stands on the pupils' desks)
    lip(c, 36, 394, 248, 12, wood);
    alongShelf(c, 56, 266, 3, 0.6, [&](double x) { bookPile(c, x, 396, 38, 2); });
    lip(c, 36, 326, 248, 10, wood);
    c.rect(40, 330, 10, 100, wood);
    c.rect(270, 330, 10, 100, wood);
    // a backpack hung in front on the hooks, cubby walls
    backpack(c, 914, 140, 44, 60, hex(0x2A9D8F));
    lip(c, 754, cubbyRows[0] - 4, 232, 10, wood);
    for (int k = 0; k < 3; ++k) {
        if (!c.rng.chance(0.5)) continue;
        // a pupil's tray pulled forward, a name card on its front
        c.box(770 + k * 72, cubbyRows[0] - 26, 56, 24, 5, c.rng.pick(bright));
        card(c, 784 + k * 72, cubbyRows[0] - 19, 28, 10, hex(0xFFFFFF), hex(0x333333));
    }
    for (int k = 0; k <= 3; ++k) c.rect(758 + k * 72, 280, 8, 150, wood);
    lip(c, 752, 276, 236, 10, wood);
    // on the teacher's desk: a pile of exercise books, a pencil pot, a globe
    lip(c, 356, 414, 308, 12, hex(0x8C5A3C));
    bookPile(c, 400, 418, 56, 4);
    c.box(470, 392, 22, 26, 4, hex(0xE84A5F));
    for (int k = 0; k < 3; ++k) c.line(474 + k * 7, 394, 472 + k * 9, 374, bright[k + 2], 3);
    c.ellipse(626, 392, 20, 20, hex(0x457B9D));
    c.ellipse(620, 386, 8, 7, hex(0x7BD389));
    c.line(626, 412, 626, 418, hex(0xC9A441), 4);
    c.ellipse(626, 418, 14, 3, hex(0xC9A441));
    // the pupils' desk edges and their chairs' backs
    for (double x0 : {70.0, 700.0}) {
        lip(c, x0 - 4, 496, 258, 10, hex(0xE0B27A));
        chairBack(c, x0 + 40, 486, 80, x0 < 300 ? hex(0x3E7CB1) : hex(0xE84A5F));
        openBook(c, x0 + 170, 484, 34, 14);  // an open exercise book
    }
    wasteBasket(c, 440, 554, 60, 34, hex(0x5CB85C));  // a waste basket by the desk
    inBack(c);

    c.vignette(0.18);
    return 410;
}

// A castle hall: a great oak dresser of pewter, the throne on its dais under an arch, shields
// and crossed swords over a banquet table, banners and torches.
float paintCastleHall(SceneCanvas& c) {
    c.clutter = {"🗡️", "⚔️",  "🛡️", "🪓", "🏺", "🍷",   "🍺",    "🧀",
                 "🕯️", "🗝️", "🔑",       "💍",    "💎",    "📜",   "🪶", "🐀",
                 "🕰️", "🪙",    "🧪",    "🔔",    "🫖", "🪔"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"flag", "shield", "sword", "candle", "wine-glass", "beer-mug", "plate"});
    const Rgb oak = hex(0x6B4A2E);
    c.bricks(0, 0, W, 480, 70, 36, hex(0x8E8E96), hex(0x5E5E66), 0.12);
    c.tiles(0, 480, W, H - 480, 48, hex(0x77736F), hex(0x66625E), hex(0x4A4744));
    c.polygon({{440, 480}, {584, 480}, {700, H}, {324, H}}, hex(0xA3162E));

    // the arch behind the throne and banners on both sides of it
    c.roundPath(420, 110, 184, 380, 92);
    c.colour(hex(0x2D2A3A));
    cairo_fill(c.cr);
    c.roundPath(420, 110, 184, 380, 92);
    c.colour(hex(0x6E6E78));
    cairo_set_line_width(c.cr, 12);
    cairo_stroke(c.cr);
    for (int i = 0; i < 2; ++i) {
        const double x = i ? 620 : 336;
        const Rgb b = i ? hex(0x2B59C3) : hex(0xB23A48);
        c.polygon({{x, 60}, {x + 66, 60}, {x + 66, 290}, {x + 33, 262}, {x, 290}}, b);
        c.ellipse(x + 33, 150, 18, 18, hex(0xE9C46A));
        c.rect(x - 6, 54, 78, 8, oak);
    }
    torch(c, 380, 330);
    torch(c, 644, 330);

    // the oak dresser of pewter on the left
    c.box(40, 170, 300, 320, 6, oak);
    c.rect(52, 182, 276, 300, shade(oak, 0.5));
    const double rows[3] = {266, 358, 450};
    for (double y : rows) {
        for (int k = 0; k < 4; ++k) {
            const double x = 80 + k * 66 + c.rng.range(-6, 6);
            c.ellipse(x, y - 34, 26, 28, hex(0xA9A9B3));  // a pewter plate on its edge
            c.ring(x, y - 34, 20, hex(0x8A8A94), 2);
        }
        c.rest(56, 324, y);
    }
    c.box(30, 160, 320, 18, 3, shade(oak, 1.15));
    c.rest(40, 340, 162);                       // the dresser's top
    c.box(100, 120, 40, 42, 8, hex(0x8C5A3C));  // an urn on it
    c.box(250, 132, 26, 30, 6, hex(0xA9A9B3));  // a jug

    // the throne on its dais
    c.box(400, 470, 224, 20, 3, hex(0x8E8E96));
    c.box(420, 440, 184, 30, 3, hex(0x9E9EA6));
    c.box(462, 300, 100, 140, 10, hex(0x7A2E8E));
    c.box(470, 310, 84, 90, 8, hex(0x8E3EA2));
    c.box(452, 396, 120, 36, 6, hex(0xC9A441));
    for (double x : {462.0, 512.0, 562.0}) c.ellipse(x, 296, 8, 8, hex(0xC9A441));
    c.rest(470, 554, 398);                      // the throne's seat, between its arms
    c.box(444, 360, 24, 64, 6, hex(0xC9A441));  // the arms, behind what is set on the steps
    c.box(556, 360, 24, 64, 6, hex(0xC9A441));
    lip(c, 418, 436, 188, 10, hex(0xA9A9B3));
    c.rest(424, 600, 440);         // the dais, upper step
    c.ground(404, 620, 468, 472);  // and lower step, low enough for what belongs on the floor

    // shields and swords over the banquet table
    shield(c, 730, 140, 60, hex(0xB23A48), hex(0xE9C46A));
    shield(c, 900, 140, 60, hex(0x2B59C3), hex(0xFFFFFF));
    c.line(780, 150, 850, 270, hex(0xC0C0C8), 6);
    c.line(850, 150, 780, 270, hex(0xC0C0C8), 6);
    c.hang(690, 120, 280, 140);
    // a stone ledge under the shields, with a flagon and a candle on it
    c.box(690, 330, 250, 14, 2, hex(0x77737A));
    for (double x : {710.0, 910.0}) c.box(x, 344, 14, 16, 2, hex(0x66626A));
    c.box(860, 300, 22, 30, 6, hex(0x8C5A3C));
    c.rest(696, 934, 330);
    torch(c, 950, 300);
    // the banquet table
    c.box(670, 420, 310, 20, 4, oak);
    tableCloth(c, 670, 438, 310, 58, hex(0xE8E0CF), hex(0xB23A48));  // the cloth hanging down
    c.rect(690, 496, 16, 40, shade(oak, 0.7));
    c.rect(944, 496, 16, 40, shade(oak, 0.7));
    c.rest(676, 974, 420);
    c.box(160, 506, 110, 40, 6, hex(0x7A5230));  // a chest on the floor
    c.rect(160, 518, 110, 6, hex(0x4A3A2A));
    c.box(680, 490, 290, 14, 3, shade(oak, 1.1));  // a low bench along the table
    c.rect(700, 504, 12, 40, shade(oak, 0.7));
    c.rect(940, 504, 12, 40, shade(oak, 0.7));
    c.ground(686, 964, 488, 492);
    c.ground(40, 346, 522, 540);  // the floor below the dresser's bottom board

    // --- in front of the objects ---
    inFront(c);
    for (double y : rows) {
        lip(c, 34, y - 6, 312, 14, oak);
        for (double x = 60; x < 330; x += 22)
            c.line(x, y - 8, x, y - 22, shade(oak, 0.85), 3);  // the plate rail's spindles
        c.line(52, y - 22, 330, y - 22, shade(oak, 0.85), 3);
    }
    c.rect(40, 170, 12, 286, oak);  // not down to the floor, where objects stand in front of the dresser
    c.rect(328, 170, 12, 286, oak);
    // the throne's arms and the dais steps' edges
    lip(c, 398, 466, 228, 10, hex(0x9A9AA2));
    // goblets, a platter and candlesticks on the table, its cloth's edge
    lip(c, 664, 414, 322, 10, hex(0xF2EDE4));
    for (double x : {700.0, 860.0}) {
        c.box(x - 8, 390, 16, 18, 4, hex(0xC9A441));
        c.rect(x - 2, 406, 4, 8, hex(0xC9A441));
        c.ellipse(x, 414, 7, 3, hex(0xC9A441));
    }
    c.ellipse(780, 410, 40, 8, hex(0xA9A9B3));
    c.ellipse(780, 402, 24, 10, hex(0xC07A3A));  // a roast on the platter
    candle(c, 940, 416, 34, hex(0xF6EEDC), true);
    for (int k = 0; k < 4; ++k)
        c.ellipse(890 + k * 10 - (k == 3 ? 25 : 0), 404 - (k == 3 ? 10 : 0), 9, 8,
                  k % 2 ? hex(0x8E3B8E) : hex(0xC62D2D));  // fruit
    bowl(c, 898, 418, 56, 14, hex(0x8C5A3C));              // in a wooden bowl
    lip(c, 686, 326, 258, 10, hex(0x8A868E));
    candle(c, 740, 330, 24, hex(0xF6EEDC), true);
    tankard(c, 780, 330, 20, 20);  // a pewter cup at the ledge's edge
    // a runner over the dresser's top edge and a cloak thrown on the bench's end
    c.rect(70, 156, 130, 8, hex(0xB23A48));
    c.box(150, 156, 40, 30, 3, hex(0xB23A48));
    for (double x = 152; x < 190; x += 6) c.line(x, 186, x, 194, hex(0xE9C46A), 2);
    cloak(c);
    // tankards and a jug on the dresser's rows
    for (int r = 0; r < 3; ++r) {
        const double x = 90 + r * 90;
        tankard(c, x, rows[r] - 4, 22, 26);
    }
    // candlesticks at the dais' corners
    for (double x : {410.0, 614.0}) {
        c.rect(x - 4, 410, 8, 56, hex(0xC9A441));
        c.ellipse(x, 466, 12, 4, hex(0xC9A441));
        candle(c, x, 412, 26, hex(0xF6EEDC), true);
    }
    // a banner that has slipped across the shields' corner
    cairo_move_to(c.cr, 682, 110);
    cairo_line_to(c.cr, 730, 110);
    cairo_curve_to(c.cr, 720, 180, 700, 230, 710, 300);
    cairo_line_to(c.cr, 686, 300);
    cairo_close_path(c.cr);
    c.colour(hex(0x2E7D4F));
    cairo_fill(c.cr);
    c.rect(676, 104, 60, 8, oak);
    // rushes strewn on the floor, a chest and a hound's bowl
    strawBits(c, 40, 528, 944, 18, 60, hex(0xD9B45A), 12);
    c.box(156, 528, 118, 22, 4, hex(0x7A5230));  // the chest's front rim
    c.box(206, 524, 18, 14, 3, hex(0xC9A441));
    lip(c, 676, 486, 298, 10, shade(oak, 1.1));
    bowl(c, 825, 542, 54, 18, hex(0xA9A9B3));
    for (double bx : {806.0, 846.0}) c.ellipse(bx, 524, 4, 3, hex(0xF4EAD2));  // a bone across it
    c.line(806, 524, 846, 522, hex(0xF4EAD2), 4);
    inBack(c);

    c.vignette(0.38);
    return 440;
}

}  // namespace assetgen::levels
