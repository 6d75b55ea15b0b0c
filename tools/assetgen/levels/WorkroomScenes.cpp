// Rooms where things are made: a workshop, an art studio, a music room, a bakery and a
// laboratory.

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

// A tool silhouette painted on the pegboard, where the tool goes back.
static void toolOutline(SceneCanvas& c, double x, double y, int kind, Rgb col) {
    switch (kind % 4) {
        case 0:  // hammer
            c.line(x, y + 10, x, y + 70, col, 6);
            c.box(x - 16, y, 32, 14, 3, col, 0.8);
            break;
        case 1:  // saw
            c.polygon({{x - 8, y}, {x + 14, y}, {x + 4, y + 80}, {x - 8, y + 80}}, col);
            c.box(x - 12, y - 18, 26, 20, 6, col, 0.8);
            break;
        case 2:  // wrench
            c.line(x, y + 12, x, y + 66, col, 7);
            c.ring(x, y + 8, 9, col, 5);
            break;
        default:  // screwdriver
            c.box(x - 6, y, 12, 30, 4, col, 0.8);
            c.line(x, y + 30, x, y + 64, col, 3);
            break;
    }
}

// A sheet of music: a page with staves and a few notes on them, tilted by `angle`.
void sheetMusic(SceneCanvas& c, double x, double y, double w, double h, double angle) {
    cairo_save(c.cr);
    cairo_translate(c.cr, x, y);
    cairo_rotate(c.cr, angle);
    c.rect(1, 1.5, w, h, hex(0x000000), 0.18);
    c.rect(0, 0, w, h, hex(0xF7F0DF));
    for (double sy = 3; sy + 4 < h; sy += 7) {
        for (int k = 0; k < 3; ++k) c.line(2, sy + k * 1.6, w - 2, sy + k * 1.6, hex(0x6A6A6A), 0.5);
        for (double nx = 5; nx < w - 3; nx += c.rng.range(4, 8))
            c.ellipse(nx, sy + c.rng.below(3) * 1.6, 1.1, 0.9, hex(0x2A2A2A));
    }
    cairo_restore(c.cr);
}

// A violin's case lying on `base`, wide at the body's end and narrow at the neck's, with its
// handle and clasps.
void violinCase(SceneCanvas& c, double x, double base, double w, double h) {
    const Rgb shell = hex(0x1E1E24);
    c.ellipse(x + w / 2, base, w * 0.5, 3, hex(0x000000), 0.25);
    cairo_move_to(c.cr, x + h * 0.5, base);
    cairo_curve_to(c.cr, x - 2, base, x - 2, base - h, x + h * 0.5, base - h);
    cairo_curve_to(c.cr, x + w * 0.6, base - h, x + w * 0.7, base - h * 0.72, x + w - 6, base - h * 0.72);
    cairo_curve_to(c.cr, x + w + 2, base - h * 0.72, x + w + 2, base, x + w - 6, base);
    cairo_close_path(c.cr);
    c.colour(shell);
    cairo_fill(c.cr);
    c.line(x + 4, base - h * 0.5, x + w - 2, base - h * 0.38, hex(0x3A3A44), 1.5);  // the lid's seam
    c.line(x + h * 0.4, base - h + 3, x + w * 0.6, base - h + 3, hex(0x4A4A56), 1.5, 0.8);
    for (double cx : {x + w * 0.25, x + w * 0.62}) c.rect(cx, base - h * 0.48, 5, 4, hex(0xC9A441));
    cairo_arc(c.cr, x + w * 0.42, base - h, 6, kPi, 2 * kPi);  // the handle
    c.colour(hex(0x3A3A44));
    cairo_set_line_width(c.cr, 2.5);
    cairo_stroke(c.cr);
}

// A plank or an offcut lying with its sawn end towards the right: grain along it and the end
// grain's rings on the cut.
void plank(SceneCanvas& c, double x, double y, double w, double h, Rgb wood) {
    c.rect(x + 3, y + h, w - 2, 3, hex(0x000000), 0.18);
    board(c, x, y, w, h, wood);
    c.box(x + w - 8, y, 8, h, 2, shade(wood, 1.12), 0.7);
    for (double r = h * 0.15; r < h * 0.5; r += h * 0.15) c.ring(x + w - 4, y + h * 0.55, r, shade(wood, 0.85), 0.8);
    c.ellipse(x + w * c.rng.range(0.25, 0.6), y + h * 0.5, 3, 2, shade(wood, 0.7));  // a knot
}

// A round tin standing on `bottom`: a lid with its rim, a printed band and a wire handle
// (`handle`), seen a little from above.
void tin(SceneCanvas& c, double x, double bottom, double w, double h, Rgb col, bool handle) {
    const Rgb metal = hex(0xB8C0C8);
    if (handle) {
        cairo_arc(c.cr, x + w / 2, bottom - h, w * 0.42, kPi, 2 * kPi);
        c.colour(shade(metal, 0.7));
        cairo_set_line_width(c.cr, 1.5);
        cairo_stroke(c.cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + w, 0);
    const Rgb lit = shade(metal, 1.3), dark = shade(metal, 0.7);
    cairo_pattern_add_color_stop_rgb(p, 0, dark.r, dark.g, dark.b);
    cairo_pattern_add_color_stop_rgb(p, 0.3, lit.r, lit.g, lit.b);
    cairo_pattern_add_color_stop_rgb(p, 1, dark.r, dark.g, dark.b);
    cairo_rectangle(c.cr, x, bottom - h, w, h);
    cairo_set_source(c.cr, p);
    cairo_fill(c.cr);
    cairo_pattern_destroy(p);
    c.rect(x, bottom - h * 0.72, w, h * 0.45, col);
    c.rect(x + w * 0.2, bottom - h * 0.72, w * 0.12, h * 0.45, shade(col, 1.35), 0.6);
    c.ellipse(x + w / 2, bottom, w / 2, std::max(1.5, w * 0.1), dark);
    const double lidY = std::max(2.0, w * 0.14);
    c.ellipse(x + w / 2, bottom - h, w / 2, lidY, shade(metal, 1.1));
    c.ellipse(x + w / 2, bottom - h + 0.5, w * 0.36, lidY * 0.65, shade(metal, 0.85));
    c.ellipse(x + w / 2, bottom - h, w * 0.33, lidY * 0.5, shade(metal, 1.15));
}

// A cardboard box of supplies with a printed label on its front.
void labelledBox(SceneCanvas& c, double x, double y, double w, double h, Rgb col) {
    c.box(x, y, w, h, 2, col, 0.7);
    c.line(x + 1, y + 3, x + w - 1, y + 3, shade(col, 0.8), 1);
    c.rect(x + w * 0.15, y + h * 0.3, w * 0.7, h * 0.5, hex(0xFFFFFF));
    lettering(c, x + w * 0.2, y + h * 0.36, std::max(3.0, h * 0.16), static_cast<int>(w / 8), hex(0x2F3B45), 0.9);
    c.line(x + w * 0.2, y + h * 0.68, x + w * 0.7, y + h * 0.68, hex(0x8A949E), 1);
}

// A marker pen lying on a ledge: its body, its cap at the right with a clip, the coloured tip.
void marker(SceneCanvas& c, double x, double y, double w, double h, Rgb ink) {
    c.box(x, y, w * 0.7, h, h * 0.4, hex(0xF2F2F2), 0.7);
    c.box(x + w * 0.66, y, w * 0.34, h, h * 0.4, ink, 0.7);
    c.line(x + w * 0.72, y + 1.5, x + w * 0.95, y + 1.5, shade(ink, 1.4), 1.2);
    c.rect(x - 3, y + h * 0.3, 4, h * 0.4, ink);
    c.rect(x + w * 0.15, y + h * 0.3, w * 0.35, h * 0.4, ink, 0.6);
}

// A jar of brushes standing on `bottom`.
void brushJar(SceneCanvas& c, double x, double bottom, double h, Rgb jarColour) {
    for (int k = 0; k < 5; ++k) {
        const double a = (-110 + k * 10 + c.rng.range(-4, 4)) * kPi / 180, len = h * c.rng.range(1.2, 1.7);
        const double tx = x + std::cos(a) * len, ty = bottom - h + std::sin(a) * len;
        c.line(x, bottom - h * 0.5, tx, ty, hex(0xC08A57), 3);
        c.line(tx, ty, tx + std::cos(a) * 8, ty + std::sin(a) * 8,
               c.rng.pick(std::vector<Rgb>{hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x333333)}), 4);
    }
    c.box(x - h * 0.32, bottom - h, h * 0.64, h, 4, jarColour, 0.7);
}

// Paint splashes: a scatter of small blots of the palette's colours.
void splashes(SceneCanvas& c, double x, double y, double w, double h, int n, const std::vector<Rgb>& colours) {
    for (int i = 0; i < n; ++i) {
        const double r = c.rng.range(2, 6);
        c.ellipse(c.rng.range(x, x + w), c.rng.range(y, y + h), r, r * c.rng.range(0.6, 1), c.rng.pick(colours));
    }
}

// A guitar or violin silhouette hung by its neck at (x, y).
static void stringInstrument(SceneCanvas& c, double x, double y, double s, Rgb body) {
    c.rect(x - s * 0.06, y, s * 0.12, s * 0.9, hex(0x3A2A22));
    c.ellipse(x, y + s * 1.05, s * 0.3, s * 0.26, body);
    c.ellipse(x, y + s * 1.4, s * 0.4, s * 0.32, body);
    c.ellipse(x, y + s * 1.2, s * 0.08, s * 0.08, hex(0x2A1A14));
    c.box(x - s * 0.1, y - s * 0.12, s * 0.2, s * 0.16, 2, hex(0x3A2A22));
    for (int k = -1; k <= 1; ++k) c.line(x + k * s * 0.03, y, x + k * s * 0.03, y + s * 1.5, hex(0xE8E0CF), 0.8);
}

// A loaf of bread lying on `bottom`: round, long or plaited.
static void loaf(SceneCanvas& c, double x, double bottom, double w, int kind) {
    const Rgb crust = shade(hex(0xC98A4A), c.rng.range(0.85, 1.1));
    const double h = kind == 0 ? w * 0.6 : w * 0.36;
    c.ellipse(x, bottom - h / 2, w / 2, h / 2, crust);
    c.ellipse(x - w * 0.1, bottom - h * 0.65, w * 0.3, h * 0.2, shade(crust, 1.25), 0.8);
    for (int k = -1; k <= 1; ++k)
        c.line(x + k * w * 0.2 - w * 0.06, bottom - h * 0.8, x + k * w * 0.2 + w * 0.06, bottom - h * 0.25,
               shade(crust, 0.7), 2);
}

// A cake drawn in pink chalk on the menu board, centred at (x, y).
void chalkCake(SceneCanvas& c, double x, double y) {
    const Rgb pink = hex(0xF2A8B4), white = hex(0xFFFFFF);
    c.line(x - 16, y + 12, x + 16, y + 12, white, 1.8, 0.8);  // the plate
    cairo_rectangle(c.cr, x - 12, y - 2, 24, 12);
    c.colour(pink, 0.85);
    cairo_set_line_width(c.cr, 1.8);
    cairo_stroke(c.cr);
    cairo_move_to(c.cr, x - 12, y + 3);
    for (double t = -12; t <= 12; t += 4) cairo_line_to(c.cr, x + t, y + (static_cast<int>(t) % 8 == 0 ? 6 : 3));
    c.colour(white, 0.7);
    cairo_set_line_width(c.cr, 1.2);
    cairo_stroke(c.cr);
    c.line(x, y - 2, x, y - 9, white, 1.5, 0.8);  // a candle on top
    c.ellipse(x, y - 12, 1.8, 2.6, hex(0xF2E6A0), 0.9);
}

// A conical or round flask standing on `bottom`, with coloured liquid.
static void flask(SceneCanvas& c, double x, double bottom, double s, Rgb liquid, bool round) {
    const Rgb glass = hex(0xE4F1F4);
    if (round) {
        c.ellipse(x, bottom - s * 0.4, s * 0.4, s * 0.4, glass);
        c.ellipse(x, bottom - s * 0.3, s * 0.34, s * 0.28, liquid);
    } else {
        c.polygon(
            {{x - s * 0.1, bottom - s}, {x + s * 0.1, bottom - s}, {x + s * 0.42, bottom}, {x - s * 0.42, bottom}},
            glass);
        c.polygon({{x - s * 0.26, bottom - s * 0.4},
                   {x + s * 0.26, bottom - s * 0.4},
                   {x + s * 0.4, bottom - 2},
                   {x - s * 0.4, bottom - 2}},
                  liquid);
    }
    c.rect(x - s * 0.1, bottom - s * 1.05, s * 0.2, s * 0.3, glass);
    c.rect(x - s * 0.24, bottom - s * 0.6, 2.5, s * 0.3, hex(0xFFFFFF), 0.9);
}

// A rack of test tubes whose base stands on `bottom`.
static void tubeRack(SceneCanvas& c, double x, double bottom, int n, const std::vector<Rgb>& colours) {
    for (int k = 0; k < n; ++k) {
        const double tx = x + 8 + k * 12, h = c.rng.range(26, 36);
        c.box(tx - 4, bottom - 10 - h, 8, h, 4, hex(0xE4F1F4), 0.8);
        c.box(tx - 3, bottom - 10 - h * 0.5, 6, h * 0.5, 3, c.rng.pick(colours), 0.8);
    }
    c.box(x, bottom - 22, n * 12 + 4, 6, 2, hex(0xC9A441));
    c.box(x, bottom - 8, n * 12 + 4, 8, 2, hex(0xC9A441));
}

}  // namespace

// A workshop: pegboard wall with tools, a rack of paint cans, a long workbench with a vice
// and an open toolbox, and a shelf of buckets and crates under the bench.
float paintWorkshop(SceneCanvas& c) {
    c.clutter = {"🔨",    "🪛", "🔧", "🪚",    "🪓", "🪝",    "🧰", "📐", "✂️", "🪣",
                 "🧽", "🧤", "🔦", "🗜️", "🧵", "🖍️", "🔌",    "🔒", "🥫",   "🫙"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "hammer", "saw", "wrench", "screwdriver", "book", "toolbox", "clamp", "bucket", "plug"});
    const Rgb wood = hex(0x6E4B30), bench = hex(0xB07A45);
    const std::vector<Rgb> paints = {hex(0x3E7CB1), hex(0xD9534F), hex(0x5CB85C),
                                     hex(0xF0AD4E), hex(0x8E5BA8), hex(0xEEEEEE)};
    c.rect(0, 0, W, 430, hex(0xA88C6E));
    for (double x = 0; x < W; x += 64) c.line(x, 0, x, 430, hex(0x927658), 3);
    c.rect(0, 430, W, H - 430, hex(0x9DA3A8));
    c.speckle(0, 430, W, 340, 200, hex(0x7D8388), 0.5, 1.5, 4);
    // a small window high on the right
    c.window(720, 40, 150, 80, hex(0x9ED6F5), hex(0xEAF8FF), hex(0xD8D2C4));
    // the pegboard with outlines and a few tools still on it
    c.box(40, 96, 600, 204, 4, hex(0xC89B6D));
    c.dots(44, 100, 592, 196, hex(0x8A623F), 16, 2.2);
    for (int i = 0; i < 11; ++i) {
        const double x = 74 + i * 52, y = 120 + (i % 3) * 18;
        toolOutline(c, x, y, i, hex(0x9C7450));
        if (i % 3 == 1) toolOutline(c, x, y, i, c.rng.pick(paints));
    }
    c.hang(50, 106, 580, 160);
    // a narrow shelf under the pegboard
    c.shelf(50, 330, 570, wood);
    for (int k = 0; k < 5; ++k)  // screw tins
        tin(c, 80 + k * 110, 330, 34, 18, c.rng.pick(std::vector<Rgb>{hex(0xD9534F), hex(0x3E7CB1), hex(0xF0AD4E)}),
            false);
    c.books(470, 330, 120, 36);  // manuals

    // the rack of paint cans on the right
    c.box(660, 130, 320, 420, 4, shade(wood, 0.8));
    c.rect(670, 140, 300, 400, shade(wood, 0.5));
    // six rows set close, each with room only for what fits under the board above
    const double racks[6] = {196, 264, 332, 400, 468, 536};
    for (int r = 0; r < 6; ++r) {
        const double y = racks[r], headroom = y - (r == 0 ? 140 : racks[r - 1] + 8);
        for (double x = 680; x < 940; x += c.rng.range(60, 110)) {
            const Rgb can = c.rng.pick(paints);
            c.box(x, y - 40, 34, 40, 4, can);
            c.rect(x, y - 29, 34, 13, hex(0xFFFFFF), 0.75);
            c.ellipse(x + 17, y - 40, 17, 4, shade(can, 0.8));
        }
        if (y > 500) c.ground(676, 964, y - 4, y, headroom);  // the bottom row stands on the floor
        else c.rest(676, 964, y, headroom);
    }

    // the workbench and the floor
    c.box(40, 410, 410, 22, 4, bench);
    c.rect(60, 432, 370, 108, hex(0x5A4030));
    for (double x : {60.0, 245.0, 400.0}) c.rect(x, 432, 30, 210, hex(0x7A5434));
    c.box(50, 526, 390, 14, 3, shade(bench, 0.85));
    c.rest(60, 430, 410);         // the bench top
    c.ground(52, 438, 520, 530);  // the low shelf under it, just off the floor
    // a big crate on its side at the bench's end: toys wait on its lid and inside it
    const Rgb crateWood = hex(0xA87A50);
    c.box(458, 462, 192, 76, 3, crateWood, 0.6);
    c.rect(466, 472, 176, 58, hex(0x4A3424));
    for (double y = 486; y < 530; y += 16) c.line(466, y, 642, y, hex(0x3E2C1E), 2);
    c.ground(464, 644, 462, 466);                 // the lid
    c.ground(470, 638, 526, 532, 526 - 472 - 2);  // inside, under the lid
    // what is kept under the bench
    c.crate(110, 470, 90, 56, hex(0xA87A50));
    c.cardboard(320, 490, 90, 36);
    c.box(250, 488, 70, 38, 6, hex(0xD9534F));  // a red toolbox
    c.ellipse(365, 520, 40, 6, hex(0xE8D6A8));  // shavings
    c.speckle(60, 510, 370, 16, 36, hex(0xE8D6A8), 0.9, 2, 4);
    // the floor near the eye: sawdust, offcuts, a sawhorse
    c.speckle(0, 560, W, 200, 160, hex(0xE8D6A8), 0.8, 2, 5);
    c.ellipse(800, 742, 130, 8, hex(0x000000), 0.15);
    for (double lx : {700.0, 900.0}) {  // the sawhorse's splayed legs, braced across
        c.line(lx, 740, lx + (lx < 800 ? 60 : -60), 600, hex(0x8A6240), 12);
        c.line(lx - 8, 740, lx + (lx < 800 ? 44 : -44), 604, hex(0x7A5434), 10);
    }
    c.line(722, 690, 878, 690, hex(0x7A5434), 8);
    plank(c, 680, 590, 260, 24, hex(0xC9A06A));
    plank(c, 120, 664, 180, 20, hex(0xD9B98E));
    plank(c, 150, 688, 140, 20, hex(0xC9A06A));
    tin(c, 420, 714, 64, 64, hex(0x3E7CB1), true);   // a tin of paint left on the floor
    c.ellipse(468, 716, 14, 4, hex(0x3E7CB1), 0.9);  // and a drip run down to it

    // --- in front of the objects ---
    inFront(c);
    // an extension cord looping over the pegboard and a saw hung in front
    cairo_move_to(c.cr, 420, 100);
    cairo_curve_to(c.cr, 380, 180, 470, 210, 440, 150);
    cairo_curve_to(c.cr, 420, 110, 520, 120, 500, 220);
    c.colour(hex(0xF0AD4E));
    cairo_set_line_width(c.cr, 6);
    cairo_stroke(c.cr);
    c.box(494, 216, 16, 22, 3, hex(0x333333));
    toolOutline(c, 214, 196, 1, hex(0xB8C0C8));
    c.box(200, 176, 32, 22, 6, hex(0x8C4A2F));
    lip(c, 46, 326, 578, 12, wood);
    c.box(250, 300, 60, 30, 4, hex(0x3E7CB1));  // a small parts drawer on the shelf's edge
    for (int k = 0; k < 3; ++k) c.rect(254 + k * 19, 310, 15, 12, hex(0xD8E4EE));
    // paint cans along the front of the rack and its lips
    for (double y : racks) {
        lip(c, 664, y - 6, 312, 12, wood);
        double x = 690 + c.rng.range(0, 60);
        const Rgb can = c.rng.pick(paints);
        c.box(x, y - 22, 30, 22, 3, can);
        c.ellipse(x + 15, y - 22, 15, 3, shade(can, 0.8));
        tin(c, x + 150, y - 2, 26, 16, hex(0xE8E2D2), false);
    }
    c.rect(660, 130, 10, 420, shade(wood, 0.8));
    c.rect(970, 130, 10, 420, shade(wood, 0.8));
    // the bench's front edge, the vice, an open toolbox and planks lying on the bench
    lip(c, 36, 404, 418, 14, bench);
    c.box(80, 376, 70, 30, 4, hex(0x4A6A8A));
    c.box(100, 360, 30, 18, 3, hex(0x4A6A8A));
    c.line(150, 392, 186, 392, hex(0x9AA3AD), 4);
    c.box(300, 378, 120, 30, 4, hex(0xD9534F));
    c.rect(300, 386, 120, 5, hex(0xA83A36));
    c.box(342, 368, 36, 12, 4, hex(0x333333));
    plank(c, 196, 390, 72, 16, hex(0xD9B98E));
    plank(c, 204, 376, 58, 14, hex(0xC9A06A));
    // a clamp under the bench, the legs in front
    plank(c, 170, 500, 80, 28, hex(0x7A5434));
    lip(c, 46, 522, 398, 12, shade(bench, 0.85));
    for (double x : {60.0, 245.0, 400.0}) c.rect(x, 528, 30, 114, hex(0x7A5434));
    // the crate's edges: the lid's front, the sides and the bottom board, the inside left open
    lip(c, 454, 460, 200, 10, crateWood);
    c.rect(458, 466, 8, 72, shade(crateWood, 0.85));
    c.rect(642, 466, 8, 72, shade(crateWood, 0.85));
    lip(c, 454, 530, 200, 10, shade(crateWood, 0.9));
    inBack(c);

    c.vignette(0.3);
    return 420;
}

// An art studio: a tall window with jars on the sill, sketches pegged on a line, an easel
// with a painting, shelves of paint and brushes, a long work table and canvases stacked by
// the wall.
float paintArtStudio(SceneCanvas& c) {
    c.clutter = {"🎨", "🖌️", "✏️",  "🖊️", "🖋️", "✒️", "📏",    "📐",    "✂️", "📎",
                 "📌", "🧷",    "🖼️", "🗿",       "🧶",    "🪡",   "🪣", "🫙", "☕",      "🍎",
                 "🍐", "🍋",       "🌻",       "💡",       "🕯️", "🎭",      "🪞", "🧴"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"window", "cloud", "jar", "picture", "paintbrush", "palette"});
    const std::vector<Rgb> paint = {hex(0xE84A5F), hex(0x2A9D8F), hex(0xE9C46A), hex(0x457B9D),
                                    hex(0xF4A261), hex(0x9B5DE5), hex(0x5CB85C)};
    const Rgb wood = hex(0xB08456);
    c.rect(0, 0, W, 470, hex(0xE2D6C2));
    c.bricks(0, 0, 300, 470, 60, 28, hex(0xD9C6B0), hex(0xC8B59E), 0.05);  // a whitewashed brick wall
    c.planks(470, H, hex(0xA88C6E), 28);
    splashes(c, 0, 480, W, 280, 90, paint);
    // the tall window with a deep sill
    c.box(40, 86, 240, 248, 4, hex(0x4A4A4A));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k) c.vgrad(50 + k * 78, 96 + r * 78, 70, 70, hex(0x9ED6F5), hex(0xEAF8FF));
    c.cloud(120, 140, 24, 0.9);
    c.box(30, 334, 260, 14, 3, hex(0xE8E0CF));
    for (int k = 0; k < 3; ++k) jar(c, 70 + k * 30, 334, 22, 28, paint[k + 1], hex(0x9AA3AD));
    c.rest(40, 280, 334);
    // a little shelf of pots between the window and the easel
    c.shelf(292, 250, 104, wood);
    c.box(304, 226, 22, 24, 4, hex(0xC0673F));
    c.rest(298, 390, 250);
    // sketches pegged on a line
    c.line(310, 100, 690, 108, hex(0x8A6240), 2);
    for (int k = 0; k < 5; ++k) {
        const double x = 326 + k * 74, y = 104 + k * 1.6;
        c.box(x, y, 48, 58, 2, hex(0xFFFDF5));
        c.line(x + 8, y + 40, x + 40, y + 18, paint[k], 3);
        c.ellipse(x + 24, y + 24, 8, 8, paint[(k + 3) % paint.size()], 0.8);
        c.rect(x + 20, y - 6, 8, 14, hex(0xC08A57));
    }
    c.hang(312, 110, 376, 70);
    // the easel with its painting
    c.line(440, 560, 500, 190, hex(0x8C5A3C), 8);
    c.line(580, 560, 520, 190, hex(0x8C5A3C), 8);
    c.line(510, 200, 540, 540, hex(0x7A4E33), 6);
    c.box(408, 196, 204, 140, 3, hex(0xFFFDF5));
    c.vgrad(418, 206, 184, 120, hex(0xF4A261), hex(0xE9C46A));
    cairo_save(c.cr);
    cairo_rectangle(c.cr, 418, 206, 184, 120);
    cairo_clip(c.cr);
    c.hills(300, 14, 1.2, 1.1, hex(0x2A9D8F), 326);
    cairo_restore(c.cr);
    c.ellipse(560, 240, 14, 14, hex(0xFFFFFF), 0.9);
    c.box(404, 336, 212, 10, 3, hex(0x8C5A3C));
    c.rest(410, 610, 336);  // the easel's ledge
    // shelves of paint on the right
    const double rows[3] = {184, 266, 348};
    for (double y : rows) {
        c.shelf(690, y, 290, wood);
        for (double x = 706; x < 960; x += c.rng.range(30, 56)) {
            if (c.rng.chance(0.5)) jar(c, x, y, 20, 26, c.rng.pick(paint), hex(0xFFFFFF));
            else c.box(x - 6, y - 32, 12, 32, 2, c.rng.pick(paint), 0.7);  // a tube standing up
        }
    }
    // a plaster bust on a plinth and a stool
    c.box(880, 420, 80, 120, 3, hex(0xF2EDE4));
    c.ellipse(920, 388, 18, 22, hex(0xFAF7F2));
    c.ellipse(926, 386, 10, 16, hex(0xE8E2D6));
    c.box(902, 404, 36, 16, 6, hex(0xFAF7F2));
    c.rest(884, 956, 420);
    // the work table
    c.box(40, 450, 600, 20, 4, wood);
    splashes(c, 50, 452, 580, 14, 30, paint);
    for (double x : {56.0, 604.0}) c.rect(x, 470, 20, 170, shade(wood, 0.7));
    c.box(60, 530, 560, 10, 2, shade(wood, 0.8));
    c.rest(50, 630, 450);
    c.ground(80, 600, 522, 530);  // the low shelf under it, just off the floor
    // a plan chest of wide drawers, canvases leaning against it
    c.box(690, 430, 180, 110, 4, hex(0x8C6A4A));
    for (int k = 0; k < 3; ++k) {
        c.box(698, 440 + k * 32, 164, 26, 3, hex(0x9C7A5A));
        c.rect(770, 450 + k * 32, 20, 5, hex(0xD9C6B0));
    }
    c.rest(696, 864, 430);
    for (int k = 0; k < 3; ++k)
        c.box(650 + k * 20, 470 + k * 10, 80, 70 - k * 10, 3, shade(hex(0xE8DCC4), 1 - k * 0.06));
    c.ground(650, 984, 506, 540);

    // --- in front of the objects ---
    inFront(c);
    lip(c, 26, 330, 268, 12, hex(0xE8E0CF));
    lip(c, 290, 246, 108, 10, wood);
    leafTuft(c, 370, 250, 26, 7, hex(0x5C9A4A), 150);
    brushJar(c, 230, 334, 24, hex(0x457B9D));
    // a sketch half over the line's end
    c.box(620, 104, 60, 70, 2, hex(0xFFFDF5));
    c.line(630, 160, 670, 120, hex(0x333333), 2);
    c.line(630, 130, 660, 166, hex(0x333333), 2);
    c.rect(646, 98, 8, 14, hex(0xC08A57));
    // the easel's front legs and its ledge
    lip(c, 400, 332, 220, 12, hex(0x8C5A3C));
    // shelf lips, brush jars and paint boxes on their edges
    for (int r = 0; r < 3; ++r) {
        const double y = rows[r];
        lip(c, 686, y - 4, 298, 12, wood);
        brushJar(c, 740 + r * 80, y - 2, 22, paint[r + 3]);
        c.box(880 - r * 60, y - 16, 44, 16, 3, hex(0xE8E0CF));
        for (int k = 0; k < 4; ++k) c.rect(884 - r * 60 + k * 10, y - 12, 7, 8, paint[k]);
    }
    // the table's edge, a palette, a rolled sheet and a water jar on it
    lip(c, 34, 444, 612, 14, wood);
    c.ellipse(200, 440, 50, 14, hex(0xD9B98E));
    for (int k = 0; k < 5; ++k) c.ellipse(168 + k * 16, 436 + (k % 2) * 4, 5, 4, paint[k]);
    c.ellipse(232, 444, 8, 5, hex(0xA88C6E));
    c.box(330, 430, 140, 18, 9, hex(0xFFFDF5));  // a rolled sheet tied with a ribbon, its end curled
    c.line(336, 434, 462, 434, hex(0xE8E0CF), 1.2);
    c.ellipse(470, 439, 6, 9, hex(0xE8E0CF));
    c.ring(470, 439, 5, hex(0xC8BEA8), 1);
    c.ring(470, 439, 2.5, hex(0xC8BEA8), 1);
    c.rect(396, 430, 6, 18, hex(0xD9534F));
    brushJar(c, 560, 446, 30, hex(0x9AA3AD));
    lip(c, 56, 526, 568, 10, shade(wood, 0.8));
    for (int k = 0; k < 7; ++k)  // a tin of pastels, the sticks standing up out of it
        c.box(124 + k * 7.5, 492 - (k % 3) * 2, 6, 14, 2.5, paint[k % paint.size()], 0.7);
    c.box(120, 500, 60, 30, 6, hex(0xD9534F));
    c.rect(128, 508, 44, 12, hex(0xFFFDF5));
    lettering(c, 132, 510, 7, 5, hex(0x333333), 0.9);
    // the stool's seat, the plinth's edge and the leaning canvases' front frames
    lip(c, 876, 416, 88, 10, hex(0xE8E2D6));
    c.box(676, 520, 120, 34, 3, hex(0xC8B59E));
    c.rect(684, 526, 104, 22, hex(0x457B9D));
    c.rect(684, 540, 104, 8, hex(0x2A9D8F));
    lip(c, 690, 426, 180, 10, hex(0x8C6A4A));
    inBack(c);

    c.vignette(0.2);
    return 420;
}

// A music room: an upright piano with its candelabra, a wall of hanging instruments, a
// display case of small instruments and records, a music stand and a drum by the curtains.
float paintMusicRoom(SceneCanvas& c) {
    c.clutter = {"🎼", "🎹",       "🎸",    "🎻", "🥁",    "🪘", "🪇", "🎧",    "📻",    "🔔",
                 "📯", "🕯️", "🧣", "📜", "🕰️", "⏳",    "🥇", "🫖", "🪑", "🕶️"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"piano", "guitar", "violin", "maracas", "drum", "score"});
    const Rgb piano = hex(0x3A2A22), shelfWood = hex(0x6B3F26);
    c.rect(0, 0, W, 470, hex(0x7B3F3F));
    for (double x = 0; x < W; x += 128) {
        c.box(x + 10, 190, 108, 240, 6, hex(0x8E4E42), 0.6);
        c.box(x + 22, 50, 84, 110, 6, hex(0x8E4E42), 0.6);
    }
    c.rect(0, 430, W, 40, hex(0x5E2E2E));
    c.planks(470, H, hex(0xC08A57), 22);
    c.rug(512, 610, 400, 110, hex(0x2B4A6F), hex(0xC9A441));

    // the upright piano
    c.box(86, 250, 310, 230, 8, piano);
    c.box(100, 264, 282, 70, 6, shade(piano, 1.15));
    c.box(200, 282, 80, 44, 3, hex(0xF5EBD7));  // sheet music on the desk
    for (int k = 0; k < 4; ++k) c.line(206, 292 + k * 9, 274, 292 + k * 9, hex(0x6B5A4A), 1);
    c.rect(96, 392, 290, 24, hex(0xF8F4EC));
    for (double x = 100; x < 384; x += 12) c.line(x, 392, x, 416, hex(0x999999), 1);
    for (double x = 106; x < 380; x += 24) c.rect(x, 392, 7, 14, hex(0x1A1A1A));
    for (int k = 0; k < 3; ++k) candle(c, 120 + k * 16, 250, 28 + (k == 1 ? 10 : 0), hex(0xF6EEDC), k == 1);
    c.box(330, 214, 30, 36, 4, hex(0x8C5A3C));  // a metronome
    c.rest(150, 388, 250);                      // the piano's top
    c.rest(104, 380, 390);                      // the keys' ledge
    c.box(90, 416, 302, 64, 6, piano);          // the lower panel
    c.rect(100, 430, 282, 40, shade(piano, 1.12));
    c.shelf(96, 168, 290, shelfWood);
    for (int k = 0; k < 6; ++k)
        c.box(300 + k * 12, 124, 10, 44, 1, c.rng.pick(std::vector<Rgb>{hex(0xF5EBD7), hex(0x2B4A6F), hex(0x8E3B2E)}),
              0.7);                              // scores
    c.ellipse(130, 150, 14, 16, hex(0xE8E0CF));  // a composer's bust
    c.box(118, 160, 24, 8, 2, hex(0xE8E0CF));
    // a little round table with a gramophone
    c.rect(606, 442, 8, 90, hex(0x4A2E1E));
    c.ellipse(610, 534, 26, 6, hex(0x4A2E1E));
    c.box(572, 432, 76, 12, 5, hex(0x6B3F26));
    c.box(584, 410, 40, 22, 3, hex(0x8C5A3C));
    cairo_move_to(c.cr, 600, 412);  // the gramophone's horn at the table's back
    cairo_curve_to(c.cr, 610, 380, 630, 360, 660, 350);
    cairo_line_to(c.cr, 668, 392);
    cairo_curve_to(c.cr, 640, 392, 620, 400, 610, 414);
    cairo_close_path(c.cr);
    c.colour(hex(0xC9A441));
    cairo_fill(c.cr);
    c.rest(578, 642, 432);
    c.box(160, 470, 140, 22, 8, piano);  // the bench
    c.rect(172, 492, 10, 40, piano);
    c.rect(278, 492, 10, 40, piano);
    c.rest(166, 294, 470);

    // instruments hanging on the wall
    c.line(420, 110, 620, 110, hex(0xC9A441), 4);
    stringInstrument(c, 450, 116, 80, hex(0xC87533));
    stringInstrument(c, 540, 120, 70, hex(0x8E3B2E));
    stringInstrument(c, 600, 112, 56, hex(0xD9A441));
    c.hang(420, 120, 210, 200);
    // the music stand
    c.line(510, 540, 510, 400, hex(0x333333), 5);
    c.line(480, 546, 510, 520, hex(0x333333), 4);
    c.line(540, 546, 510, 520, hex(0x333333), 4);
    c.box(462, 346, 96, 60, 3, hex(0x444444));
    c.rest(466, 554, 404);

    // the display case on the right
    c.box(650, 120, 320, 356, 4, shelfWood);
    c.rect(662, 132, 296, 336, shade(shelfWood, 0.5));
    const double rows[4] = {204, 290, 376, 462};
    for (int r = 0; r < 4; ++r) {
        const double y = rows[r];
        if (r == 3) {
            for (double x = 670; x < 950; x += 7)
                c.box(x, y - 60, 6, 60, 1,
                      c.rng.pick(std::vector<Rgb>{hex(0x1A1A1A), hex(0x2B4A6F), hex(0x8E3B2E), hex(0xC9A441)}), 0.7);
        } else {
            c.box(680 + r * 70, y - 34, 60, 34, 4, hex(0x1A1A1A));   // instrument cases
            c.ellipse(900 - r * 40, y - 18, 18, 18, hex(0xC9A441));  // a tambourine
            c.ring(900 - r * 40, y - 18, 18, hex(0x8C5A3C), 4);
            c.line(760 - r * 50, y - 6, 800 - r * 30, y - 30, hex(0xC0C0C8), 5);  // a flute
            for (int k = 0; k < 2; ++k) {                                         // maracas
                const double mx = 930 - r * 100 + k * 16;
                c.line(mx, y, mx + 3, y - 20, hex(0x6B4A2E), 3);
                c.ellipse(mx + 4, y - 26, 8, 10, k ? hex(0xE84A5F) : hex(0x2A9D8F));
            }
            for (int k = 0; k < 4; ++k)
                c.box(700 + r * 30 + k * 8, y - 50, 6, 50, 1,
                      c.rng.pick(std::vector<Rgb>{hex(0x1A1A1A), hex(0x2B4A6F), hex(0xC9A441)}), 0.7);
        }
        c.rest(668, 952, y);
    }
    c.ground(40, 650, 498, 540);
    c.ground(650, 984, 532, 540);  // below the display case's bottom board

    // --- in front of the objects ---
    inFront(c);
    // the piano's key bed rises over the ledge, its top board over the top
    c.box(88, 382, 306, 14, 3, piano);
    c.box(80, 244, 322, 12, 4, shade(piano, 1.2));
    // the music stand's ledge and a page curling over it
    lip(c, 458, 398, 104, 10, hex(0x333333));
    sheetMusic(c, 470, 384, 30, 18, -0.08);
    // the display case's glass doors' frames and lips
    for (int r = 0; r < 4; ++r) {
        lip(c, 654, rows[r] - 6, 312, 12, shelfWood);
        alongShelf(c, 670, 950, 3, 0.6, [&](double x) {
            if (c.rng.chance(0.5)) paperPile(c, x, rows[r] - 4, 40, 3);
            else {  // a harmonica's box, its lid's edge and clasp
                c.box(x - 16, rows[r] - 20, 32, 16, 3, hex(0x8E3B2E));
                c.line(x - 15, rows[r] - 15, x + 15, rows[r] - 15, hex(0x5E2418), 1.2);
                c.rect(x - 2, rows[r] - 16, 4, 4, hex(0xC9A441));
            }
        });
    }
    c.box(262, 222, 28, 24, 2, hex(0xC9A441));  // a photograph on the piano
    c.rect(266, 226, 20, 16, hex(0x9FD3F0));
    paperPile(c, 210, 162, 50, 3);
    c.rect(650, 120, 12, 356, shelfWood);
    c.rect(958, 120, 12, 356, shelfWood);
    c.rect(806, 120, 8, 356, shelfWood);
    // stage curtains at both sides
    for (int side = 0; side < 2; ++side) {
        const double edge = side ? W : 0, d = side ? -1 : 1;
        cairo_move_to(c.cr, edge, 0);
        cairo_line_to(c.cr, edge + d * 120, 0);
        cairo_curve_to(c.cr, edge + d * 90, 200, edge + d * 40, 300, edge + d * 60, 560);
        cairo_line_to(c.cr, edge, 560);
        cairo_close_path(c.cr);
        cairo_save(c.cr);
        cairo_clip(c.cr);
        c.curtain(side ? W - 130 : 0, 0, 130, 560, hex(0xA3162E));
        cairo_restore(c.cr);
        tieBack(c, side ? W - 50 : 0, 300, 50, side == 0);
    }
    c.rect(0, 0, W, 36, hex(0x8A0F24));
    for (double x = 0; x < W; x += 40) c.ellipse(x + 20, 36, 20, 10, hex(0x8A0F24));
    // a bass drum and a pile of sheet music on the floor
    c.ellipse(890, 528, 40, 36, hex(0xE8E0CF));
    c.ring(890, 528, 37, hex(0x8E3B2E), 7);
    c.ellipse(890, 528, 12, 12, hex(0xC9A441));
    lip(c, 94, 164, 298, 10, shelfWood);
    lip(c, 568, 428, 84, 10, hex(0x6B3F26));
    paperPile(c, 645, 538, 90, 4);
    sheetMusic(c, 608, 508, 76, 18, 0.03);
    violinCase(c, 380, 542, 70, 30);
    inBack(c);

    c.vignette(0.32);
    return 440;
}

// A bakery: bread racks with baskets along both walls, a chalkboard menu and lamps, and a
// counter with a cake stand over a display case of pastries.
float paintBakery(SceneCanvas& c) {
    c.clutter = {"🍞", "🥖", "🍪", "🎂",    "🍰",    "🍯", "☕", "🧈", "🍎",    "🫙",
                 "🍇", "🍌",    "🍍", "🥥", "🧀", "🌷", "💐", "🧺", "🪴", "🕯️"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"bread", "basket", "cake", "cookie", "jar"});
    const Rgb rack = hex(0xA8774A), straw = hex(0xD9A86A);
    c.stripes(0, 0, W, 460, hex(0xFFF1DE), hex(0xFBE3C8), 30, true);
    c.rect(0, 430, W, 30, hex(0xE8A0A8));
    c.tiles(0, 460, W, H - 460, 36, hex(0xF3E6D0), hex(0xD9A77A), hex(0xB08060));
    // chalkboard menu and lamps
    c.box(380, 40, 264, 150, 6, hex(0x8C5A3C));
    c.rect(394, 54, 236, 122, hex(0x2F3B35));
    // the menu in chalk: a heading, the day's breads with their prices, and a cake drawn in pink
    lettering(c, 430, 62, 14, 7, hex(0xFFFFFF), 0.85);
    for (int k = 0; k < 3; ++k) {
        writing(c, 414, 104 + k * 24, c.rng.range(90, 130), 1, 0, hex(0xFFFFFF), 2, 0.7);
        writing(c, 560, 104 + k * 24, 22, 1, 0, hex(0xF2E6A0), 2, 0.75);
    }
    chalkCake(c, 600, 84);
    for (double x : {360.0, 664.0}) {
        c.line(x, 0, x, 200, hex(0x333333), 2);
        cairo_arc(c.cr, x, 226, 30, kPi, 2 * kPi);
        c.colour(hex(0x2A6F6B));
        cairo_fill(c.cr);
        c.ellipse(x, 228, 12, 6, hex(0xFFF3C8));
    }
    // a rail of hanging utensils under the menu, where things can hang too
    c.line(396, 210, 628, 210, hex(0x9AA3AD), 5);
    for (double x = 410; x < 620; x += c.rng.range(40, 60)) {
        const double len = c.rng.range(30, 50);
        c.line(x, 210, x, 210 + len, hex(0x8A9098), 3);
        utensil(c, x, 210 + len, c.rng.below(4));
    }
    c.hang(396, 216, 232, 76);
    // bread racks on both walls
    const double rows[3] = {200, 300, 400};
    for (double x0 : {40.0, 704.0}) {
        c.rect(x0, 110, 8, 380, shade(rack, 0.8));
        c.rect(x0 + 272, 110, 8, 380, shade(rack, 0.8));
        for (int r = 0; r < 3; ++r) {
            const double y = rows[r];
            c.box(x0, y, 280, 12, 2, rack);
            for (double x = x0 + 24; x < x0 + 262; x += c.rng.range(36, 70))
                loaf(c, x, y, c.rng.range(34, 50), c.rng.below(3));
            c.rest(x0 + 10, x0 + 270, y);
        }
        c.box(x0 + 10, 470, 260, 14, 2, rack);
        c.ground(x0 + 14, x0 + 266, 466, 470);  // the bottom board, just off the floor, for sacks and crates
    }

    // the counter and its display case
    c.box(330, 408, 364, 22, 4, hex(0xF7D9B0));
    c.rect(340, 430, 344, 220, hex(0xE8DCC8));
    c.rect(352, 440, 320, 100, hex(0xFDF8F0));  // inside the case, a pale back
    c.rect(352, 484, 320, 6, hex(0xC9CED2));
    c.rect(340, 560, 344, 90, hex(0xF0C9A0));
    c.dots(344, 566, 336, 80, hex(0xE8A0A8), 20, 4);
    c.rest(340, 684, 408);                       // the counter top
    c.rest(356, 668, 484);                       // the case's shelf
    c.rest(356, 668, 538);                       // and its floor
    c.box(560, 350, 100, 58, 6, hex(0xB8C0C8));  // a till
    c.rect(570, 360, 80, 20, hex(0x2F3B35));
    c.box(352, 540, 320, 8, 2, hex(0xC9CED2));
    // pastries in the case behind what is hidden there
    for (double x = 376; x < 660; x += c.rng.range(44, 70)) {
        c.ellipse(x, 478, 16, 7, hex(0xD98F4E));
        c.ellipse(x + 20, 532, 14, 6, hex(0xE8A0A8));
    }

    // --- in front of the objects ---
    inFront(c);
    for (double x0 : {40.0, 704.0}) {
        for (int r = 0; r < 3; ++r) {
            const double y = rows[r];
            lip(c, x0 - 4, y - 4, 288, 12, rack);
            // a wicker basket of rolls on part of each shelf
            const double bx = x0 + 40 + c.rng.range(0, 160);
            for (int k = 0; k < 3; ++k) c.ellipse(bx + 18 + k * 18, y - 22, 11, 9, hex(0xD9A05A));
            c.box(bx, y - 20, 90, 20, 6, straw);
            for (double sx = bx + 8; sx < bx + 88; sx += 9) c.line(sx, y - 18, sx, y - 2, shade(straw, 0.8), 1.5);
            card(c, bx + 60 - c.rng.range(0, 40), y - 15, 24, 13, hex(0xFFFFFF), hex(0x5A3A2A),
                 c.rng.range(-0.1, 0.1));  // a price tag
        }
        c.rect(x0, 110, 8, 380, shade(rack, 0.8));
        c.rect(x0 + 272, 110, 8, 380, shade(rack, 0.8));
        c.box(x0 + 6, 106, 268, 12, 3, rack);
        // flour sacks on the floor by the rack
        sack(c, x0 + 55, 560, 76, 60, hex(0xEDE3CC));
        c.line(x0 + 25, 532, x0 + 85, 532, hex(0x5F93C5), 2.5, 0.8);  // the miller's printed bands
        c.line(x0 + 23, 549, x0 + 87, 549, hex(0x5F93C5), 2.5, 0.8);
        lettering(c, x0 + 38, 536, 9, 4, hex(0x4F83B5), 0.85);
        lip(c, x0 + 6, 466, 268, 10, rack);
    }
    // the counter's edge, a cake stand and a jar of cookies on it
    c.rect(330, 410, 364, 22, hex(0xF7D9B0));  // the counter's face, over anything tall in the case
    lip(c, 326, 402, 372, 12, hex(0xF2C894));
    c.ellipse(420, 398, 40, 6, hex(0xFFFFFF));
    c.rect(414, 398, 12, 8, hex(0xFFFFFF));
    c.box(388, 364, 64, 34, 8, hex(0xF6D0D8));  // a cake
    c.rect(388, 376, 64, 6, hex(0xFFFFFF));
    c.ellipse(420, 362, 8, 6, hex(0xC62D2D));
    jar(c, 500, 404, 30, 36, hex(0xC98A4A), hex(0xE8A0A8));
    // the case's frame and its front rail: glass you cannot see, only its edges
    c.rect(340, 430, 12, 120, hex(0xC9CED2));
    c.rect(672, 430, 12, 120, hex(0xC9CED2));
    c.rect(510, 430, 6, 120, hex(0xC9CED2));
    lip(c, 346, 480, 332, 10, hex(0xC9CED2));
    c.box(340, 530, 344, 30, 4, hex(0xF0C9A0));
    for (double x = 362; x < 670; x += 60)
        card(c, x, 468, 34, 14, hex(0xFFFFFF), hex(0x5A3A2A), c.rng.range(-0.05, 0.05));  // little labels
    inBack(c);

    c.vignette(0.2);
    return 420;
}

// A laboratory: shelves of flasks behind safety rails, a periodic table and a whiteboard, a
// long bench with racks and a microscope, and open shelves of supplies under it.
float paintLaboratory(SceneCanvas& c) {
    c.clutter = {"⚗️", "🔬",    "🔭",      "🧲",    "🔋", "💡",       "🔦", "⚖️", "🧯", "🧴",
                 "🧤",   "🥽", "✏️", "🖊️", "💻", "🖥️", "⌚", "🪫",   "🌱",    "🍎"};
    // What the painting shows that a player would take for one of these kinds.
    c.paints({"flask", "microscope"});
    const std::vector<Rgb> liquids = {hex(0xF4A261), hex(0x2A9D8F), hex(0xE9C46A),
                                      hex(0x8AB6F9), hex(0xE76F51), hex(0x9B5DE5)};
    const Rgb steel = hex(0x9AA5B1), bench = hex(0x4A5A6A);
    c.tiles(0, 0, W, 560, 40, hex(0xEAF4F1), hex(0xDDEEEA), hex(0xC4D9D4));
    c.tiles(0, 560, W, H - 560, 48, hex(0xD7DEE3), hex(0xC9D1D7), hex(0xAEB8C0));
    // periodic table and whiteboard
    c.box(60, 24, 300, 70, 4, hex(0xFFFFFF));
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 14; ++k) c.rect(70 + k * 20, 30 + r * 20, 17, 17, liquids[(k + r) % liquids.size()], 0.9);
    c.box(400, 70, 280, 150, 4, hex(0xFAFAFA), 0.6);
    for (int k = 0; k < 5; ++k) {
        double x = 420, y = 96 + k * 24;
        cairo_move_to(c.cr, x, y);
        for (int st = 0; st < 11; ++st) cairo_line_to(c.cr, x += c.rng.range(10, 20), y + c.rng.range(-5, 5));
        c.colour(k % 2 ? hex(0x2B59C3) : hex(0x333333), 0.8);
        cairo_set_line_width(c.cr, 2);
        cairo_stroke(c.cr);
    }
    c.ellipse(620, 150, 30, 30, hex(0xFFFFFF));
    c.ring(620, 150, 30, hex(0xD9534F), 2);
    c.box(394, 220, 292, 10, 3, steel);
    c.rest(400, 680, 222);  // the whiteboard's ledge

    // shelves of glassware on both sides
    for (double x0 : {40.0, 720.0}) {
        const double w = x0 < 100 ? 300 : 264;
        for (double y : {210.0, 310.0}) {
            c.shelf(x0, y, w, steel);
            for (double x = x0 + 20; x < x0 + w - 20; x += c.rng.range(40, 70))
                flask(c, x, y, c.rng.range(30, 44), c.rng.pick(liquids), c.rng.chance(0.4));
        }
    }
    // a poster between the right shelves and the whiteboard
    c.box(700, 120, 60, 70, 3, hex(0xFFF8E0));
    c.ring(730, 155, 18, hex(0x2A9D8F), 3);
    c.ellipse(730, 155, 5, 5, hex(0xE76F51));

    // the long bench and what stands against its back
    c.box(30, 400, 964, 26, 4, bench);
    // a microscope
    c.box(112, 388, 70, 12, 4, hex(0x2F3B45));
    cairo_move_to(c.cr, 168, 388);
    cairo_curve_to(c.cr, 190, 360, 180, 330, 160, 312);
    c.colour(hex(0xE8E8E8));
    cairo_set_line_width(c.cr, 12);
    cairo_stroke(c.cr);
    c.box(118, 352, 56, 8, 2, hex(0x2F3B45));       // the stage
    c.line(140, 300, 152, 346, hex(0x333333), 12);  // the tube
    c.line(136, 286, 140, 302, hex(0x555555), 8);
    c.ellipse(176, 340, 7, 7, hex(0x555555));
    c.box(700, 340, 110, 60, 6, hex(0xB8C0C8));  // a scale or an incubator
    c.rect(712, 352, 60, 24, hex(0x2F3B35));
    c.ellipse(790, 364, 6, 6, hex(0x5CB85C));
    c.rect(30, 426, 964, 134, hex(0xBFC9D1));
    c.rest(40, 984, 400);  // the bench top
    // open shelves under the bench, stocked at the back, with room for the knees between them
    c.rect(420, 436, 184, 124, hex(0xAEB8C0));
    c.vgrad(420, 436, 184, 60, hex(0x8E9AA4), hex(0xAEB8C0));
    c.box(470, 470, 84, 14, 6, hex(0x333333));  // a stool pushed under the bench
    c.rect(506, 484, 12, 60, hex(0x666666));
    c.ground(430, 594, 508, 540);
    const double runs[2][2] = {{40, 380}, {604, 380}};
    for (const auto& run : runs) {
        const double x0 = run[0], w = run[1];
        c.rect(x0 + 10, 436, w - 20, 116, hex(0x6E7C88));
        for (double y : {486.0, 540.0}) {
            c.box(x0 + 6, y, w - 12, 8, 2, steel);
            for (double x = x0 + 20; x < x0 + w - 50; x += c.rng.range(50, 90)) {
                if (c.rng.chance(0.5))
                    labelledBox(c, x, y - 30, 40, 30,
                                c.rng.pick(std::vector<Rgb>{hex(0xFFFFFF), hex(0xE8D6A8), hex(0x8AB6F9)}));
                else bottle(c, x + 10, y, 16, 36, c.rng.pick(liquids));
            }
        }
        // the sliding door covers the outer part of each run (see the front layer)
        const double r0 = x0 < 100 ? x0 + 176 : x0 + 8, r1 = x0 < 100 ? x0 + w - 8 : x0 + w - 176;
        c.rest(r0, r1, 486);
        c.ground(r0, r1, 534, 540);  // the bottom shelves sit on the floor
    }

    // --- in front of the objects ---
    inFront(c);
    for (double x0 : {40.0, 720.0}) {
        const double w = x0 < 100 ? 300 : 264;
        for (double y : {210.0, 310.0}) {
            lip(c, x0 - 2, y - 4, w + 4, 12, steel);
            rail(c, x0 + 4, x0 + w - 4, y - 16, hex(0xB8C0C8), 3);  // the safety rail
            alongShelf(c, x0 + 14, x0 + w - 14, 3, 0.6, [&](double x) {
                if (c.rng.chance(0.5)) flask(c, x, y - 2, 24, c.rng.pick(liquids), c.rng.chance(0.5));
                else {  // a box of slides, its lid's edge and a printed band
                    c.box(x - 14, y - 18, 28, 16, 3, hex(0xFFFFFF));
                    c.line(x - 13, y - 14, x + 13, y - 14, hex(0xC9D1D7), 1);
                    c.rect(x - 10, y - 10, 20, 3, hex(0x8AB6F9));
                }
            });
        }
    }
    lip(c, 392, 216, 296, 10, steel);
    marker(c, 430, 204, 40, 10, hex(0x2B59C3));  // markers on the ledge
    marker(c, 480, 206, 32, 8, hex(0xD9534F));
    // the bench's edge and glassware along its front
    c.rect(30, 404, 964, 24, bench);  // the bench's face, over anything tall on the shelves below
    lip(c, 26, 394, 972, 14, shade(bench, 1.15));
    tubeRack(c, 220, 398, 6, liquids);
    flask(c, 360, 398, 40, liquids[1], false);
    flask(c, 400, 398, 30, liquids[4], true);
    c.rect(520, 372, 8, 26, hex(0x666666));  // a Bunsen burner and its stand
    c.ellipse(524, 396, 16, 4, hex(0x666666));
    c.line(500, 360, 548, 360, hex(0x333333), 3);
    tubeRack(c, 620, 398, 4, liquids);
    jarRow(c, 860, 960, 398, 20, 30, liquids);
    // sliding doors half across the lower shelves, and shelf lips
    for (const auto& run : runs) {
        const double x0 = run[0], w = run[1];
        for (double y : {486.0, 540.0}) lip(c, x0 + 4, y - 4, w - 8, 10, steel);
        const double dx = x0 < 100 ? x0 + 10 : x0 + w - 170;
        c.box(dx, 432, 160, 128, 4, hex(0xA9B6C1));
        c.rect(dx + (x0 < 100 ? 140 : 8), 480, 10, 30, hex(0x6E7C88));
    }
    c.rect(30, 426, 964, 10, shade(bench, 1.1));
    c.rect(412, 426, 16, 134, hex(0xBFC9D1));  // the kneehole's sides
    c.rect(596, 426, 16, 134, hex(0xBFC9D1));
    c.rect(30, 552, 964, 12, hex(0x8E9AA4));
    // a lab stool and a bin near the eye
    c.ellipse(208, 744, 60, 6, hex(0x000000), 0.18);
    c.rect(200, 620, 16, 120, hex(0x666666));
    c.line(160, 744, 256, 744, hex(0x555555), 6);  // the stool's feet and foot ring
    c.ellipse(208, 700, 40, 6, hex(0x777777));
    c.ellipse(208, 700, 32, 4, hex(0xC4D0D8));
    c.box(150, 600, 120, 20, 8, hex(0x333333));
    c.line(162, 604, 258, 604, hex(0x5A5A5A), 2);
    // a pedal bin: a ribbed body under a domed lid, the pedal at its foot, a label on its front
    c.ellipse(860, 724, 50, 6, hex(0x000000), 0.18);
    c.box(820, 620, 80, 102, 8, hex(0x5CB85C));
    for (double rx = 830; rx < 896; rx += 12) c.line(rx, 630, rx, 712, shade(hex(0x5CB85C), 0.85), 2);
    c.box(814, 606, 92, 18, 8, shade(hex(0x5CB85C), 1.1));
    c.box(846, 718, 28, 8, 3, hex(0x555555));
    card(c, 838, 650, 44, 26, hex(0xFFFFFF), hex(0x2F3B45));
    inBack(c);

    c.vignette(0.18);
    return 420;
}

}  // namespace assetgen::levels
