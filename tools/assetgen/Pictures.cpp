// The full-screen pictures: the menu and chooser backgrounds and the three tutorial pages.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/InterfaceFrames.h"
#include "tools/assetgen/InterfacePack.h"
#include "tools/assetgen/GenContext.h"
#include "tools/assetgen/ImageFiles.h"
#include "tools/assetgen/SpriteSheetWriter.h"
#include "tools/assetgen/TmxWriter.h"
#include "tools/assetgen/WriterSupport.h"

namespace assetgen {

namespace {

constexpr int W = 1024, H = 768;
// How far the tutorial's pictures stand above their old places, to leave room for the texts.
constexpr double kPictureRise = 20;
using palette::white;

// The cloud is five overlapping circles, each given as an offset and a radius in units of s. It
// reaches 1.7 * s to the right of x and 1.65 * s to the left, so s = 44 gives a cloud about 147
// pixels wide.
void cloud(cairo_t* cr, double x, double y, double s, double alpha) {
    cairo_new_path(cr);
    const double puffs[][3] = {
        {0, 0, 1.0}, {0.9, 0.15, 0.8}, {-0.9, 0.2, 0.75}, {0.45, -0.45, 0.8}, {-0.4, -0.35, 0.7}};
    for (auto& p : puffs) {
        // Without a new sub-path, cairo would join the end of the previous circle to the start of
        // this one with a straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * kPi);
    }
    cairo_set_source_rgba(cr, 0.55, 0.68, 0.85, alpha * 0.35);
    cairo_save(cr);
    cairo_translate(cr, 0, s * 0.18);
    cairo_fill_preserve(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    for (auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + p[0] * s, y + p[1] * s, p[2] * s, 0, 2 * kPi);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
    // The circles are filled as one path, so their overlaps get the same opacity as the rest.
    // Filled one by one, a half-transparent cloud would show brighter lenses where they meet.
    cairo_fill(cr);
}

// A hill line from left to right with a gentle wave.
void hill(cairo_t* cr, double baseY, double amplitude, double phase, double waves, Rgb top, Rgb bottom) {
    // The outline starts in the lower left corner, follows the wave and closes along the bottom
    // edge, so a hill covers everything beneath its line. Hills therefore have to be painted from
    // back to front. The step of 8 divides W, so the last point falls exactly on the right edge.
    cairo_move_to(cr, 0, H);
    for (int x = 0; x <= W; x += 8) {
        // The second, smaller sine keeps the wave from looking regular. Together they move the
        // line by at most 1.35 * amplitude: a base of 455 with amplitude 22 stays between about
        // 425 and 485. The cast to double matters, since x / W in integers would be 0 for nearly
        // the whole width.
        const double y = baseY + amplitude * std::sin(phase + x / double(W) * waves * 2 * kPi) +
                         amplitude * 0.35 * std::sin(phase * 1.7 + x / double(W) * waves * 5.3 * kPi);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    verticalGradient(cr, baseY - amplitude, H, top, bottom);
    cairo_fill(cr);
}

// The point (x, y) is the foot of the trunk, so trees are placed by the ground they stand on. The
// crown's top is 1.17 * s above it, about 129 pixels for s = 110.
void tree(cairo_t* cr, double x, double y, double s, Rgb leaf) {
    cairo_rectangle(cr, x - s * 0.08, y - s * 0.5, s * 0.16, s * 0.5);
    setColor(cr, hex(0x6b4020));
    cairo_fill(cr);
    // Each ball of leaves is a darker disc with a smaller, lighter one shifted up and left, as if
    // lit from there. The first entry names std::tuple so that the type of the list can be
    // deduced.
    for (auto [dx, dy, r] : {std::tuple{0.0, -0.75, 0.42}, {-0.25, -0.55, 0.3}, {0.27, -0.55, 0.3}}) {
        cairo_arc(cr, x + dx * s, y + dy * s, r * s, 0, 2 * kPi);
        setColor(cr, shade(leaf, 0.8));
        cairo_fill(cr);
        cairo_arc(cr, x + dx * s - r * s * 0.2, y + dy * s - r * s * 0.25, r * s * 0.7, 0, 2 * kPi);
        setColor(cr, leaf);
        cairo_fill(cr);
    }
}

void cottage(cairo_t* cr, double x, double y, double s, Rgb wall, Rgb roof, Rng& rng) {
    const double w = s, h = s * 0.7;
    cairo_rectangle(cr, x - w / 2, y - h, w, h);
    setColor(cr, hex(0x4a2a10));
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    setColor(cr, wall);
    cairo_fill(cr);
    // Chimney.
    cairo_rectangle(cr, x + w * 0.18, y - h - s * 0.55, s * 0.14, s * 0.4);
    setColor(cr, hex(0x8a4a2a));
    cairo_fill(cr);
    polygonPath(cr, {{x - w * 0.62, y - h}, {x, y - h - s * 0.6}, {x + w * 0.62, y - h}});
    setColor(cr, hex(0x4a2a10));
    cairo_stroke_preserve(cr);
    setColor(cr, roof);
    cairo_fill(cr);
    // Door and a lit window.
    roundedRect(cr, x - w * 0.1, y - h * 0.55, w * 0.2, h * 0.55, w * 0.08);
    setColor(cr, hex(0x6b3a1a));
    cairo_fill(cr);
    const double wx = x - w * 0.34, wy = y - h * 0.75;
    cairo_rectangle(cr, wx, wy, w * 0.18, w * 0.16);
    setColor(cr, rng.uniform(0, 1) > 0.4 ? hex(0xffe07a) : hex(0xbfe3ff));
    cairo_fill(cr);
    cairo_rectangle(cr, x + w * 0.16, wy, w * 0.18, w * 0.16);
    setColor(cr, hex(0xffe07a));
    cairo_fill(cr);
}

// The upper half is six wedges of 30 degrees using the three colours twice, and the lower half is
// one plain red shape.
void balloon(cairo_t* cr, double x, double y, double s) {
    const Rgb stripes[] = {hex(0xe8503a), hex(0xffd35a), hex(0x3aa8e8)};
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // The stretch applies while the points are added to the path, so the context can be
        // restored before the fill and the shape stays 1.2 times as tall as it is wide.
        cairo_scale(cr, 1.0, 1.2);
        // The wedges meet below the middle instead of at the centre, which makes the stripes lean
        // towards the basket. The red lower half is painted afterwards and hides their tips.
        cairo_move_to(cr, 0, s * 0.9);
        const double a0 = kPi + i * kPi / 6, a1 = kPi + (i + 1) * kPi / 6;
        cairo_arc(cr, 0, 0, s, a0, a1);
        cairo_close_path(cr);
        cairo_restore(cr);
        setColor(cr, stripes[i % 3]);
        cairo_fill(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, 1.0, 1.2);
    cairo_arc(cr, 0, 0, s, 0, kPi);
    cairo_restore(cr);
    setColor(cr, hex(0xe8503a));
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0.3, 0.15, 0.05, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_move_to(cr, x - s * 0.5, y + s * 1.05);
    cairo_line_to(cr, x - s * 0.22, y + s * 1.55);
    cairo_move_to(cr, x + s * 0.5, y + s * 1.05);
    cairo_line_to(cr, x + s * 0.22, y + s * 1.55);
    cairo_stroke(cr);
    // The basket comes after the ropes and covers their ends: it starts at 1.5 * s, while they run
    // on to 1.55 * s.
    roundedRect(cr, x - s * 0.25, y + s * 1.5, s * 0.5, s * 0.35, 3);
    setColor(cr, hex(0x8a5a2a));
    cairo_fill(cr);
}

RgbaImage menuBackground(unsigned seed) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    Rng rng(seed * 2654435761u + 3u);
    // Sky.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, H * 0.7);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.33, 0.66, 0.93);
    cairo_pattern_add_color_stop_rgb(sky, 0.7, 0.68, 0.86, 0.98);
    cairo_pattern_add_color_stop_rgb(sky, 1, 1.0, 0.91, 0.78);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    // Sun with soft rays, high on the right (the logo owns the top centre).
    cairo_pattern_t* glow = cairo_pattern_create_radial(880, 130, 20, 880, 130, 240);
    cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.95, 0.7, 0.8);
    cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.95, 0.7, 0.0);
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6 + 0.1;
        polygonPath(cr, {{880, 130},
                         {880 + 300 * std::cos(a - 0.07), 130 + 300 * std::sin(a - 0.07)},
                         {880 + 300 * std::cos(a + 0.07), 130 + 300 * std::sin(a + 0.07)}});
    }
    cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.18);
    cairo_fill(cr);
    cairo_arc(cr, 880, 130, 56, 0, 2 * kPi);
    verticalGradient(cr, 74, 186, hex(0xfff6b0), hex(0xffc94a));
    cairo_fill(cr);
    // Clouds, kept soft behind the logo.
    cloud(cr, 150, 150, 44, 0.9);
    cloud(cr, 470, 70, 30, 0.55);
    cloud(cr, 640, 250, 36, 0.7);
    cloud(cr, 60, 330, 26, 0.6);
    balloon(cr, 130, 250, 34);
    // Far mountains.
    polygonPath(cr, {{0, 420},
                     {80, 330},
                     {190, 400},
                     {300, 310},
                     {420, 395},
                     {560, 300},
                     {700, 390},
                     {820, 320},
                     {940, 400},
                     {1024, 350},
                     {1024, 480},
                     {0, 480}});
    verticalGradient(cr, 300, 480, hex(0x9bb6d6), hex(0xc6d8e8));
    cairo_fill(cr);
    // Rolling hills, back to front.
    hill(cr, 455, 22, 0.4, 1.5, hex(0x9fd27a), hex(0x6fae52));
    hill(cr, 520, 26, 2.1, 1.2, hex(0x86c95c), hex(0x4f9a3a));
    // A castle on the far hill.
    {
        const double cx = 760, base = 470;
        setColor(cr, hex(0xb9a8c8));
        cairo_rectangle(cr, cx - 40, base - 70, 80, 70);
        cairo_rectangle(cr, cx - 58, base - 100, 24, 100);
        cairo_rectangle(cr, cx + 34, base - 100, 24, 100);
        cairo_rectangle(cr, cx - 12, base - 130, 24, 130);
        cairo_fill(cr);
        setColor(cr, hex(0x7a5aa0));
        for (double tx : {cx - 46.0, cx + 46.0}) {
            polygonPath(cr, {{tx - 16, base - 100}, {tx, base - 130}, {tx + 16, base - 100}});
        }
        polygonPath(cr, {{cx - 16, base - 130}, {cx, base - 168}, {cx + 16, base - 130}});
        cairo_fill(cr);
        setColor(cr, hex(0xe8503a));
        polygonPath(cr, {{cx, base - 168}, {cx, base - 186}, {cx + 16, base - 180}, {cx, base - 174}});
        cairo_fill(cr);
    }
    // Village.
    const Rgb walls[] = {hex(0xfff1d6), hex(0xffe0b0), hex(0xf6d2c4), hex(0xe8f0ff)};
    const Rgb roofs[] = {hex(0xd9482b), hex(0x3a7bc8), hex(0x8a4ab8), hex(0xe08a20)};
    const double houses[][3] = {{150, 590, 70}, {250, 575, 56}, {330, 600, 64},
                                {690, 600, 66}, {790, 580, 54}, {880, 605, 72}};
    int hi = 0;
    hill(cr, 590, 16, 4.0, 1.0, hex(0x74bd4a), hex(0x3f8a2a));
    for (auto& h : houses) {
        cottage(cr, h[0], h[1], h[2], walls[hi % 4], roofs[hi % 4], rng);
        ++hi;
    }
    for (int i = 0; i < 9; ++i) {
        const double tx = 40 + i * 120 + rng.uniform(-20, 20);
        if (tx > 420 && tx < 620) continue;  // leave the path open
        tree(cr, tx, 600 + rng.uniform(-8, 10), rng.uniform(54, 72),
             mix(hex(0x4caf3a), hex(0x2f8a3a), rng.uniform(0, 1)));
    }
    // Foreground meadow with a winding path.
    hill(cr, 650, 14, 1.3, 0.8, hex(0x6cc04a), hex(0x2f7d22));
    cairo_move_to(cr, 430, H);
    cairo_curve_to(cr, 470, 700, 560, 680, 520, 620);
    cairo_curve_to(cr, 500, 600, 520, 585, 512, 570);
    cairo_line_to(cr, 520, 570);
    cairo_curve_to(cr, 540, 590, 560, 610, 580, 630);
    cairo_curve_to(cr, 640, 690, 600, 720, 640, H);
    cairo_close_path(cr);
    verticalGradient(cr, 570, H, hex(0xe8cf96), hex(0xc9a868));
    cairo_fill(cr);
    // Flowers.
    const Rgb petals[] = {hex(0xffffff), hex(0xffd84a), hex(0xff7aa8), hex(0xb38aff)};
    for (int i = 0; i < 70; ++i) {
        const double fx = rng.uniform(0, W), fy = rng.uniform(660, H - 4);
        if (fx > 410 && fx < 660) continue;
        cairo_arc(cr, fx, fy, rng.uniform(2.5, 4.5), 0, 2 * kPi);
        setColor(cr, petals[i % 4]);
        cairo_fill(cr);
    }
    // Vignette.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2.0, H / 2.0, H * 0.45, W / 2.0, H / 2.0, H * 0.95);
    cairo_pattern_add_color_stop_rgba(v, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.1, 0.05, 0, 0.35);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    return c.image();
}

// The chooser's backdrop: an old map on a desk, calm enough for the level boxes.
RgbaImage chooserBackground(unsigned seed) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    Rng rng(seed * 40503u + 11u);
    verticalGradient(cr, 0, H, hex(0xf5e2b8), hex(0xe2c58f));
    cairo_paint(cr);
    // Paper stains.
    for (int i = 0; i < 40; ++i) {
        const double x = rng.uniform(0, W), y = rng.uniform(0, H), r = rng.uniform(30, 120);
        cairo_pattern_t* p = cairo_pattern_create_radial(x, y, 0, x, y, r);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.6, 0.42, 0.2, rng.uniform(0.03, 0.08));
        cairo_pattern_add_color_stop_rgba(p, 1, 0.6, 0.42, 0.2, 0);
        cairo_set_source(cr, p);
        cairo_rectangle(cr, x - r, y - r, 2 * r, 2 * r);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    // Faint grid and dotted trails between little landmarks.
    cairo_set_source_rgba(cr, 0.45, 0.3, 0.15, 0.10);
    cairo_set_line_width(cr, 1);
    for (int x = 0; x <= W; x += 64) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, H);
    }
    for (int y = 0; y <= H; y += 64) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    const double double_dash[] = {6, 8};
    cairo_set_dash(cr, double_dash, 2, 0);
    cairo_set_source_rgba(cr, 0.55, 0.2, 0.1, 0.25);
    cairo_set_line_width(cr, 3);
    cairo_move_to(cr, 60, 700);
    cairo_curve_to(cr, 300, 560, 200, 300, 480, 250);
    cairo_curve_to(cr, 700, 210, 760, 520, 980, 120);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Compass rose in a corner.
    cairo_save(cr);
    cairo_translate(cr, 900, 640);
    for (int i = 0; i < 8; ++i) {
        const double len = i % 2 == 0 ? 80 : 45;
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        polygonPath(cr, {{0, -len}, {10, 0}, {-10, 0}});
        cairo_set_source_rgba(cr, 0.45, 0.25, 0.1, i % 2 == 0 ? 0.22 : 0.14);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_arc(cr, 0, 0, 60, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 0.45, 0.25, 0.1, 0.2);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Little sea waves.
    cairo_set_source_rgba(cr, 0.2, 0.35, 0.55, 0.18);
    cairo_set_line_width(cr, 2);
    for (int i = 0; i < 16; ++i) {
        const double x = rng.uniform(20, 300), y = rng.uniform(40, 240);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + 8, y - 8, x + 16, y - 8, x + 24, y);
        cairo_curve_to(cr, x + 32, y - 8, x + 40, y - 8, x + 48, y);
        cairo_stroke(cr);
    }
    // Dark wooden edges (a desk), which the wide and narrow screens crop first.
    cairo_pattern_t* v = cairo_pattern_create_radial(W / 2.0, H / 2.0, H * 0.5, W / 2.0, H / 2.0, H * 0.92);
    cairo_pattern_add_color_stop_rgba(v, 0, 0.25, 0.12, 0.03, 0.0);
    cairo_pattern_add_color_stop_rgba(v, 1, 0.25, 0.12, 0.03, 0.55);
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
    return c.image();
}

// Tutorial page frame: a panel and the page number, on a clear ground (the game dims the whole
// screen beneath the page). The page is shown with its lower edge on the screen's, so on wide
// screens its top is cropped: everything sits below y 200. Its captions (the heading, the
// gestures' names, the prompt to tap) lie on a picture of their own per language
// (tutorialCaptions), which the game lays over the page.
void tutorialFrame(cairo_t* cr, int page) {
    drawPanel(cr, 92, 206, 840, 520, 36);
    char pageText[16];
    std::snprintf(pageText, sizeof pageText, "%d / 3", page);
    drawCaption(cr, pageText, 872, 700, 20, 80, hex(0xfff1c0), hex(0x0c2530), 2, false);
}

RgbaImage tutorialPage1(const std::map<std::string, RgbaImage>& frames) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    tutorialFrame(cr, 1);
    // The picture stands a little above the middle; its explanation (a text of the game's) goes below.
    cairo_save(cr);
    cairo_translate(cr, 0, -kPictureRise);
    // A little scene with the objects hidden in it.
    roundedRect(cr, 150, 310, 330, 230, 16);
    verticalGradient(cr, 310, 540, hex(0x9fd2f0), hex(0x7cc05a));
    cairo_fill(cr);
    Rng windowLights(5);
    cottage(cr, 250, 490, 90, hex(0xfff1d6), hex(0xd9482b), windowLights);
    tree(cr, 410, 500, 110, hex(0x4caf3a));
    const char* objects[] = {"\xF0\x9F\x94\x91", "\xF0\x9F\x8E\xA9", "\xF0\x9F\x8D\x8E"};  // key, hat, apple
    paste(cr, drawEmojiIcon(objects[0], 40, false), 190, 515);
    paste(cr, drawEmojiIcon(objects[1], 44, false), 335, 505);
    paste(cr, drawEmojiIcon(objects[2], 40, false), 430, 440);
    // A tap on the apple.
    cairo_arc(cr, 430, 440, 30, 0, 2 * kPi);
    setColor(cr, hex(0xffe14a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Arrow from the tray to the scene.
    cairo_move_to(cr, 700, 400);
    cairo_curve_to(cr, 620, 330, 540, 360, 485, 420);
    cairo_set_line_width(cr, 8);
    setColor(cr, white);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    polygonPath(cr, {{470, 440}, {478, 402}, {506, 428}});
    cairo_fill(cr);
    // The tray with three framed objects.
    roundedRect(cr, 530, 420, 370, 120, 16);
    verticalGradient(cr, 420, 540, hex(0xa8703c), hex(0x6e4220));
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
        const double x = 595 + i * 120;
        paste(cr, frames.at("ui04_frame.png"), x, 480, 0.95);
        paste(cr, drawEmojiIcon(objects[i], 64, false), x, 478);
    }
    cairo_restore(cr);
    return c.image();
}

void arrowHead(cairo_t* cr, double x, double y, double angle, double size) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    polygonPath(cr, {{size, 0}, {-size * 0.6, -size * 0.7}, {-size * 0.6, size * 0.7}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// This changes the current colour and line width and does not restore them, so callers set what
// they need again before drawing arrows.
void fingertip(cairo_t* cr, double x, double y) {
    cairo_arc(cr, x, y, 22, 0, 2 * kPi);
    setColor(cr, hex(0xffd9b8));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x7a4a2a));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_arc(cr, x, y, 34, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

RgbaImage tutorialPage2() {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    tutorialFrame(cr, 2);
    cairo_save(cr);
    cairo_translate(cr, 0, -kPictureRise);
    // Drag.
    roundedRect(cr, 150, 310, 220, 200, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    fingertip(cr, 260, 410);
    setColor(cr, white);
    cairo_set_line_width(cr, 7);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 215, 410);
    cairo_line_to(cr, 170, 410);
    cairo_move_to(cr, 305, 410);
    cairo_line_to(cr, 350, 410);
    cairo_move_to(cr, 260, 365);
    cairo_line_to(cr, 260, 330);
    cairo_move_to(cr, 260, 455);
    cairo_line_to(cr, 260, 490);
    cairo_stroke(cr);
    arrowHead(cr, 165, 410, kPi, 14);
    arrowHead(cr, 355, 410, 0, 14);
    arrowHead(cr, 260, 325, -kPi / 2, 14);
    arrowHead(cr, 260, 495, kPi / 2, 14);
    // Pinch.
    roundedRect(cr, 402, 310, 220, 200, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    fingertip(cr, 472, 450);
    fingertip(cr, 552, 370);
    setColor(cr, white);
    cairo_move_to(cr, 452, 470);
    cairo_line_to(cr, 428, 494);
    cairo_move_to(cr, 572, 350);
    cairo_line_to(cr, 596, 326);
    cairo_stroke(cr);
    arrowHead(cr, 424, 498, 3 * kPi / 4, 14);
    arrowHead(cr, 600, 322, -kPi / 4, 14);
    // Mouse wheel.
    roundedRect(cr, 654, 310, 220, 200, 18);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
    cairo_fill(cr);
    roundedRect(cr, 724, 340, 80, 130, 40);
    setColor(cr, hex(0xf0f0f0));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x2a3a44));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_move_to(cr, 764, 340);
    cairo_line_to(cr, 764, 400);
    cairo_stroke(cr);
    roundedRect(cr, 756, 360, 16, 30, 8);
    setColor(cr, hex(0xffb43a));
    cairo_fill(cr);
    setColor(cr, white);
    arrowHead(cr, 830, 355, -kPi / 2, 14);
    arrowHead(cr, 830, 455, kPi / 2, 14);
    cairo_move_to(cr, 830, 368);
    cairo_line_to(cr, 830, 442);
    cairo_stroke(cr);
    cairo_restore(cr);
    return c.image();
}

RgbaImage tutorialPage3(const std::map<std::string, RgbaImage>& frames) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    tutorialFrame(cr, 3);
    cairo_save(cr);
    cairo_translate(cr, 0, -kPictureRise);
    // Hint button with its badge.
    paste(cr, frames.at("ui04_hint.png"), 250, 390, 1.2);
    paste(cr, frames.at("ui04_number.png"), 292, 348, 1.2);
    drawCaption(cr, "5", 292, 348, 22, 30, white, hex(0x6a0a00), 2, false);
    // The clock.
    roundedRect(cr, 440, 360, 144, 56, 14);
    setColor(cr, hex(0x0e171c));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0xd18f1c));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    drawCaption(cr, "02:00", 512, 389, 34, 130, white, hex(0x0e171c), 0, false);
    // Bonus: a highlighted frame and stars.
    paste(cr, frames.at("ui04_frame_h.png"), 774, 390, 0.9);
    paste(cr, drawEmojiIcon("\xF0\x9F\x8E\xA9", 60, false), 774, 388);
    for (int i = 0; i < 3; ++i) paste(cr, frames.at("ui03_star.png"), 724 + i * 50, 326, 0.9);
    cairo_restore(cr);
    return c.image();
}

}  // namespace

RgbaImage tutorialCaptions(int page, const CaptionText& text) {
    Canvas c(W, H);
    cairo_t* cr = c.cr();
    const char* const headings[] = {"tutorial_1_title", "tutorial_2_title", "tutorial_3_title"};
    drawCaption(cr, text(headings[std::clamp(page, 1, 3) - 1]), W / 2.0, 262, 38, 660, hex(0xfff1c0), hex(0x0c2530), 4);
    drawCaption(cr, text("tap_to_continue"), W / 2.0, 752, 24, 400, white, hex(0x0c2530), 3);
    if (page == 2) {
        // Under the three gestures' pictures, which stand a little above their old places.
        const double y = 535 - kPictureRise;
        drawCaption(cr, text("drag"), 260, y, 26, 200, hex(0xfff1c0), hex(0x0c2530), 3, false);
        drawCaption(cr, text("pinch"), 512, y, 26, 200, hex(0xfff1c0), hex(0x0c2530), 3, false);
        drawCaption(cr, text("wheel"), 764, y, 26, 200, hex(0xfff1c0), hex(0x0c2530), 3, false);
    }
    return c.image();
}

namespace {

// Where the game lays the pages' explanations (texts of its message table, so that they can be
// read larger and change with the way a level is played), named after the messages. Boxes in
// page pixels, y down from the top; every one lies below the rows a wide screen may crop.
struct TextBox {
    const char* message;
    double x, y, w, h;
};
constexpr TextBox kTutorialTexts[] = {
    {"tutorial_1_body", 132, 532, 760, 154},  {"tutorial_2_body", 132, 540, 760, 146},
    {"tutorial_3_hint", 105, 428, 270, 172},  {"tutorial_3_clock", 377, 428, 270, 172},
    {"tutorial_3_bonus", 649, 428, 270, 172}, {"tutorial_3_warning", 132, 606, 760, 80},
};

bool writeTutorialLayout(const std::string& path, std::string* error) {
    TmxGroup group{"UI", {}};
    for (const TextBox& box : kTutorialTexts) {
        TmxObject o;
        o.name = box.message;
        o.x = static_cast<float>(box.x);
        o.y = static_cast<float>(box.y);
        o.width = static_cast<float>(box.w);
        o.height = static_cast<float>(box.h);
        o.properties = {{"ID", {"string", box.message}},
                        {"ResHeight", {"int", std::to_string(static_cast<int>(box.h))}},
                        {"ResWidth", {"int", std::to_string(static_cast<int>(box.w))}}};
        group.objects.push_back(o);
    }
    return writeTmx(path, W / 32, H / 32, 32, 32, {group}, error);
}

}  // namespace

bool generatePictures(const GenContext& context, std::string* error) {
    const std::string uiDir = context.outRoot + "/ui-1024X768";
    const std::string tutorialDir = uiDir + "/tutorial";
    if (!makeDirectories(tutorialDir, error)) return false;
    if (!writeJpeg(uiDir + "/ui01_menu_bg.jpg", menuBackground(context.seed), 90, error)) return false;
    if (!writeJpeg(uiDir + "/ui03_bg.jpg", chooserBackground(context.seed), 90, error)) return false;

    std::map<std::string, RgbaImage> frames;
    for (const InterfaceSheet& sheet : drawInterfaceSheets(context.seed)) {
        for (const SheetFrame& f : sheet.frames) frames[f.name] = f.image;
    }
    const std::string tmxDir = uiDir + "/tmx";
    return makeDirectories(tmxDir, error) && writePng(tutorialDir + "/tutorial_1.png", tutorialPage1(frames), error) &&
           writePng(tutorialDir + "/tutorial_2.png", tutorialPage2(), error) &&
           writePng(tutorialDir + "/tutorial_3.png", tutorialPage3(frames), error) &&
           writeTutorialLayout(tmxDir + "/tutorial.tmx", error);
}

}  // namespace assetgen
