// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "tools/pictures/grip.h"

#include "tools/pictures/paint.h"

namespace pictures::grip {

namespace {

using namespace colour;

void drawBootShape(cairo_t* cr) {
  ellipse(cr, kAxisX, kFootY, 34, 11);
  setLinear(cr, 0, 327, 0, 349, {{0, hex(0x14171b)}, {1, hex(0x23272d)}});
  fillOutline(cr);
  // Rubber bellows, narrowing upwards.
  for (int k = 0; k < 4; ++k) {
    const double y = 334 - 7 * k;
    const double rx = 28 - 2.2 * k;
    ellipse(cr, kAxisX, y, rx, rx * 0.3);
    setLinear(cr, kAxisX - rx, 0, kAxisX + rx, 0,
              {{0, hex(0x1d2127)}, {0.35, hex(0x3c434d)}, {1, hex(0x15181c)}});
    fillOutline(cr, kOutline, 0.7);
  }
}

void gripPath(cairo_t* cr) {
  // Profile of the grip, front (finger side) on the left, palm rest on the right. Under the
  // head's nose the front curves in to make room for the trigger.
  cairo_move_to(cr, 208, 322);
  cairo_curve_to(cr, 203, 305, 199, 292, 201, 280);
  cairo_curve_to(cr, 196, 270, 198, 262, 205, 258);
  cairo_curve_to(cr, 197, 250, 197, 240, 204, 236);
  cairo_curve_to(cr, 196, 228, 196, 218, 204, 213);
  cairo_curve_to(cr, 198, 200, 198, 186, 201, 176);
  cairo_curve_to(cr, 204, 160, 208, 148, 204, 140);
  cairo_curve_to(cr, 196, 134, 188, 126, 186, kHeadY);
  cairo_line_to(cr, kAxisX + kHeadRx, kHeadY);
  cairo_curve_to(cr, 279, 122, 276, 140, 270, 160);
  cairo_curve_to(cr, 266, 176, 276, 196, 278, 222);
  cairo_curve_to(cr, 280, 252, 266, 286, 258, 322);
  cairo_curve_to(cr, 240, 328, 224, 328, 208, 322);
  cairo_close_path(cr);
}

void drawBody(cairo_t* cr) {
  gripPath(cr);
  setLinear(cr, 186, 0, 280, 0,
            {{0, hex(0x2a2f37)}, {0.28, hex(0x66707d)}, {0.55, kBody}, {1, hex(0x15181c)}});
  fillOutline(cr, kOutline, 1.1);
  // Rubber palm rest on the back, with a fine grip texture.
  cairo_move_to(cr, 262, 170);
  cairo_curve_to(cr, 272, 192, 274, 214, 272, 236);
  cairo_curve_to(cr, 270, 262, 263, 284, 256, 304);
  cairo_curve_to(cr, 248, 280, 248, 204, 262, 170);
  cairo_close_path(cr);
  cairo_save(cr);
  cairo_clip_preserve(cr);
  setLinear(cr, 248, 0, 276, 0, {{0, kBodyDark, 0.35}, {1, kBodyDark, 0.8}});
  cairo_fill(cr);
  setColour(cr, kWhite, 0.07);
  cairo_set_line_width(cr, 0.8);
  for (double y = 172; y < 306; y += 4) {
    cairo_move_to(cr, 246, y);
    cairo_line_to(cr, 276, y - 3);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // A soft highlight down the front.
  cairo_move_to(cr, 212, 300);
  cairo_curve_to(cr, 208, 260, 210, 200, 213, 182);
  cairo_set_line_width(cr, 3.0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  setColour(cr, kWhite, 0.10);
  cairo_stroke(cr);
}

void drawTrigger(cairo_t* cr) {
  // A curved finger lever hanging from under the head's nose.
  cairo_move_to(cr, 204, 136);
  cairo_curve_to(cr, 196, 140, 188, 150, 188, 162);
  cairo_curve_to(cr, 188, 168, 192, 171, 196, 170);
  cairo_curve_to(cr, 196, 160, 200, 152, 206, 148);
  cairo_close_path(cr);
  setLinear(cr, 186, 136, 206, 170, {{0, kCapLight}, {1, kCap}});
  fillOutline(cr, kOutline, 0.9);
}

void drawHead(cairo_t* cr, std::span<const Point> buttons) {
  // Side wall of the head, then its top face with the hat and four buttons.
  ellipse(cr, kAxisX, kHeadY + 6, kHeadRx, kHeadRy);
  setLinear(cr, kAxisX - kHeadRx, 0, kAxisX + kHeadRx, 0,
            {{0, hex(0x262b32)}, {0.3, hex(0x58616d)}, {1, hex(0x14171b)}});
  fillOutline(cr, kOutline, 1.0);
  ellipse(cr, kAxisX, kHeadY, kHeadRx, kHeadRy);
  setLinear(cr, 0, kHeadY - kHeadRy, 0, kHeadY + kHeadRy, {{0, hex(0x6b7481)}, {1, hex(0x363c45)}});
  fillOutline(cr, kOutline, 1.0);
  ellipse(cr, kAxisX, kHeadY - 1, kHeadRx - 5, kHeadRy - 3);
  setColour(cr, kWhite, 0.06);
  cairo_fill(cr);
  hatSwitch(cr, kHat.x, kHat.y, 8, 0.5);
  for (const Point& b : buttons) pushButton(cr, b.x, b.y, 5, 0.5);
  // The thumb button on the left flank of the head.
  ellipse(cr, 193, 124, 4.5, 8);
  setColour(cr, kBodyDark);
  cairo_fill(cr);
  ellipse(cr, 192, 123, 3.4, 6.8);
  setLinear(cr, 188, 116, 196, 130, {{0, kCapLight}, {1, kCap}});
  fillOutline(cr, kOutline, 0.7);
}

}  // namespace

void drawBoot(cairo_t* cr) { drawBootShape(cr); }

void drawGrip(cairo_t* cr, std::span<const Point> headButtons) {
  drawBody(cr);
  drawTrigger(cr);
  drawHead(cr, headButtons);
}

}  // namespace pictures::grip
