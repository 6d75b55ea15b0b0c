// The controls sheet: the focus ring's pieces and the search cursor, which the keyboard and
// game controllers move about the screens, and the pictures of the keys and pad buttons that
// the tutorial and the pause menu show while those are in use.

#include <cmath>

#include "tools/assetgen/Draw.h"
#include "tools/assetgen/InterfaceFrames.h"

namespace assetgen {

namespace {

using namespace palette;

// The ring: a bright yellow line with a dark rim on both sides, so that it shows on every button
// colour and on the pictures behind them.
constexpr int kRingLine = 14;    // the line's thickness with its rims
constexpr int kRingRim = 3;      // each rim's
constexpr int kRingCorner = 32;  // the corner piece's side
constexpr double kRingRadius = 18;
const Rgb kRimColor = {0.10, 0.06, 0.02};
const Rgb kCoreColor = {1.00, 0.84, 0.18};

// The top-left corner: the line runs down the left and along the top, rounded between.
RgbaImage focusCorner() {
    Canvas c(kRingCorner, kRingCorner);
    cairo_t* cr = c.cr();
    const double half = kRingLine / 2.0;
    cairo_move_to(cr, half, kRingCorner);
    cairo_line_to(cr, half, kRingRadius);
    cairo_arc(cr, kRingRadius, kRingRadius, kRingRadius - half, kPi, 1.5 * kPi);
    cairo_line_to(cr, kRingCorner, half);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    setColor(cr, kRimColor);
    cairo_set_line_width(cr, kRingLine);
    cairo_stroke_preserve(cr);
    setColor(cr, kCoreColor);
    cairo_set_line_width(cr, kRingLine - 2 * kRingRim);
    cairo_stroke(cr);
    return c.image();
}

// A piece of the top edge (across) or of the left edge (down), stretched between the corners.
RgbaImage focusEdge(bool across) {
    const int length = 4;
    Canvas c(across ? length : kRingLine, across ? kRingLine : length);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 0, 0, c.width(), c.height());
    setColor(cr, kRimColor);
    cairo_fill(cr);
    if (across) cairo_rectangle(cr, 0, kRingRim, length, kRingLine - 2 * kRingRim);
    else cairo_rectangle(cr, kRingRim, 0, kRingLine - 2 * kRingRim, length);
    setColor(cr, kCoreColor);
    cairo_fill(cr);
    return c.image();
}

// The search cursor: a ring with four ticks pointing in and a dot at the point itself, white
// on a dark outline, open in between so the object beneath stays in view.
RgbaImage reticle() {
    const int s = 84;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double m = s / 2.0, r = 30;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        const bool rim = pass == 0;
        setColor(cr, rim ? hex(0x10202a) : white, rim ? 0.85 : 1.0);
        cairo_set_line_width(cr, rim ? 7 : 3.5);
        cairo_arc(cr, m, m, r, 0, 2 * kPi);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = i * kPi / 2;
            cairo_move_to(cr, m + std::cos(a) * (r + 9), m + std::sin(a) * (r + 9));
            cairo_line_to(cr, m + std::cos(a) * (r - 12), m + std::sin(a) * (r - 12));
        }
        cairo_stroke(cr);
        cairo_arc(cr, m, m, rim ? 4.5 : 2.5, 0, 2 * kPi);
        cairo_fill(cr);
    }
    // A warm tint inside the ring marks where a tap lands.
    cairo_arc(cr, m, m, r - 2, 0, 2 * kPi);
    cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.14);
    cairo_fill(cr);
    return c.image();
}

// One key cap: a light face on a darker base, its legend in dark ink (text, or an arrow).
enum class Arrow { None, Left, Right, Up, Down };

void drawKeyCap(cairo_t* cr, double x, double y, double w, double h, const std::string& text, Arrow arrow) {
    roundedRect(cr, x, y, w, h, 8);
    setColor(cr, hex(0x5b6670));
    cairo_fill(cr);
    roundedRect(cr, x + 3, y + 2, w - 6, h - 9, 6);
    verticalGradient(cr, y, y + h, hex(0xffffff), hex(0xd8dee4));
    cairo_fill(cr);
    const double cx = x + w / 2, cy = y + (h - 7) / 2 + 1;
    if (arrow != Arrow::None) {
        const double a = h * 0.2;
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, arrow == Arrow::Right  ? 0
                         : arrow == Arrow::Down ? kPi / 2
                         : arrow == Arrow::Left ? kPi
                                                : -kPi / 2);
        polygonPath(cr, {{a, 0}, {-a * 0.7, -a * 0.85}, {-a * 0.7, a * 0.85}});
        setColor(cr, hex(0x22303a));
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        drawCaption(cr, text, cx, cy, h * 0.42, w - 10, hex(0x22303a), white, 0, false);
    }
}

RgbaImage keyCap(int w, const std::string& text) {
    const int h = 56;
    Canvas c(w, h);
    drawKeyCap(c.cr(), 0, 0, w, h, text, Arrow::None);
    return c.image();
}

// The four arrows as they lie on a keyboard: up above left, down, right.
RgbaImage arrowKeys() {
    const int k = 40, gap = 4;
    Canvas c(3 * k + 2 * gap, 2 * k + gap);
    drawKeyCap(c.cr(), k + gap, 0, k, k, "", Arrow::Up);
    drawKeyCap(c.cr(), 0, k + gap, k, k, "", Arrow::Left);
    drawKeyCap(c.cr(), k + gap, k + gap, k, k, "", Arrow::Down);
    drawKeyCap(c.cr(), 2 * (k + gap), k + gap, k, k, "", Arrow::Right);
    return c.image();
}

RgbaImage upDownKeys() {
    const int k = 56, gap = 6;
    Canvas c(2 * k + gap, k);
    drawKeyCap(c.cr(), 0, 0, k, k, "", Arrow::Up);
    drawKeyCap(c.cr(), k + gap, 0, k, k, "", Arrow::Down);
    return c.image();
}

RgbaImage plusMinusKeys() {
    const int k = 56, gap = 6;
    Canvas c(2 * k + gap, k);
    drawKeyCap(c.cr(), 0, 0, k, k, "+", Arrow::None);
    drawKeyCap(c.cr(), k + gap, 0, k, k, "\xE2\x88\x92", Arrow::None);  // minus sign
    return c.image();
}

// A pad's face button: a dark disc with its letter in the colour pads give it.
RgbaImage faceButton(const std::string& letter, Rgb color) {
    const int s = 56;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 1, 0, 2 * kPi);
    setColor(cr, hex(0x1c2228));
    cairo_fill(cr);
    cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 5, 0, 2 * kPi);
    verticalGradient(cr, 0, s, hex(0x4a545e), hex(0x262d34));
    cairo_fill(cr);
    drawCaption(cr, letter, s / 2.0, s / 2.0 + 1, 30, s - 12, color, hex(0x0c1014), 2, false);
    return c.image();
}

// A small pill with a word on it (Start), or two side by side (the triggers).
void drawPill(cairo_t* cr, double x, double y, double w, double h, const std::string& text) {
    roundedRect(cr, x, y, w, h, h / 2);
    setColor(cr, hex(0x1c2228));
    cairo_fill(cr);
    roundedRect(cr, x + 3, y + 3, w - 6, h - 6, (h - 6) / 2);
    verticalGradient(cr, y, y + h, hex(0x4a545e), hex(0x262d34));
    cairo_fill(cr);
    drawCaption(cr, text, x + w / 2, y + h / 2 + 1, h * 0.46, w - 14, white, hex(0x0c1014), 0, false);
}

RgbaImage startButton() {
    Canvas c(104, 48);
    drawPill(c.cr(), 0, 4, 104, 40, "START");
    return c.image();
}

RgbaImage triggers() {
    Canvas c(128, 56);
    drawPill(c.cr(), 0, 0, 60, 56, "LT");
    drawPill(c.cr(), 68, 0, 60, 56, "RT");
    return c.image();
}

// The d-pad: a dark cross with an arrow at each end.
RgbaImage dpad() {
    const int s = 60;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double arm = 20, m = s / 2.0;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    polygonPath(cr, {{m - arm / 2, 1},
                     {m + arm / 2, 1},
                     {m + arm / 2, m - arm / 2},
                     {s - 1.0, m - arm / 2},
                     {s - 1.0, m + arm / 2},
                     {m + arm / 2, m + arm / 2},
                     {m + arm / 2, s - 1.0},
                     {m - arm / 2, s - 1.0},
                     {m - arm / 2, m + arm / 2},
                     {1, m + arm / 2},
                     {1, m - arm / 2},
                     {m - arm / 2, m - arm / 2}});
    verticalGradient(cr, 0, s, hex(0x4a545e), hex(0x262d34));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x0c1014));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    setColor(cr, white);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, i * kPi / 2);
        polygonPath(cr, {{m - 6, 0}, {m - 14, -6}, {m - 14, 6}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return c.image();
}

// A thumbstick seen from above, with its letter and arrows all round.
RgbaImage stick(const std::string& letter) {
    const int s = 60;
    Canvas c(s, s);
    cairo_t* cr = c.cr();
    const double m = s / 2.0;
    cairo_arc(cr, m, m, m - 1, 0, 2 * kPi);
    setColor(cr, hex(0x1c2228));
    cairo_fill(cr);
    cairo_arc(cr, m, m, m - 12, 0, 2 * kPi);
    verticalGradient(cr, 0, s, hex(0x5a646e), hex(0x30383f));
    cairo_fill(cr);
    drawCaption(cr, letter, m, m + 1, 20, 30, white, hex(0x0c1014), 0, false);
    setColor(cr, white);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, i * kPi / 2);
        polygonPath(cr, {{m - 2, 0}, {m - 9, -5}, {m - 9, 5}});
        cairo_fill(cr);
        cairo_restore(cr);
    }
    return c.image();
}

}  // namespace

InterfaceSheet drawControlsSheet() {
    InterfaceSheet sheet{"controls", {}};
    auto& f = sheet.frames;
    // The ring's pieces are stretched and mirrored edge to edge: stored as drawn.
    f.push_back({"ui11_focus_corner.png", focusCorner(), false, false});
    f.push_back({"ui11_focus_across.png", focusEdge(true), false, false});
    f.push_back({"ui11_focus_down.png", focusEdge(false), false, false});
    f.push_back({"ui11_reticle.png", reticle(), false, false});
    f.push_back({"ui11_key_arrows.png", arrowKeys()});
    f.push_back({"ui11_key_updown.png", upDownKeys()});
    f.push_back({"ui11_key_plusminus.png", plusMinusKeys()});
    f.push_back({"ui11_key_enter.png", keyCap(108, "Enter")});
    f.push_back({"ui11_key_tab.png", keyCap(84, "Tab")});
    f.push_back({"ui11_key_h_cap.png", keyCap(56, "H")});
    f.push_back({"ui11_key_p_cap.png", keyCap(56, "P")});
    f.push_back({"ui11_pad_a.png", faceButton("A", hex(0x6fd957))});
    f.push_back({"ui11_pad_x.png", faceButton("X", hex(0x5aa8ff))});
    f.push_back({"ui11_pad_y.png", faceButton("Y", hex(0xffd84a))});
    f.push_back({"ui11_pad_start.png", startButton()});
    f.push_back({"ui11_pad_triggers.png", triggers()});
    f.push_back({"ui11_pad_dpad.png", dpad()});
    f.push_back({"ui11_pad_lstick.png", stick("L")});
    f.push_back({"ui11_pad_rstick.png", stick("R")});
    return sheet;
}

}  // namespace assetgen
