// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The flight stick of the help window: a twist grip on a wide base, twelve numbered buttons and
// the source numbers its axes arrive on. Design size 361 x 498.
#include <cmath>
#include <iterator>

#include "tools/pictures/grip.h"
#include "tools/pictures/paint.h"
#include "tools/pictures/pictures.h"

namespace pictures {

namespace {

using namespace colour;

constexpr double kWidth = 361;
constexpr double kHeight = 498;
constexpr double kPi = 3.14159265358979323846;

constexpr double kGripX = grip::kAxisX;

struct Button {
  const char* number;
  double x, y;    // the button on the drawing
  double cx, cy;  // its callout
};

// Buttons on the head, around the hat.
constexpr Button kHeadButtons[] = {
    {"5", 207, 95, 150, 76},
    {"3", 213, 110, 150, 102},
    {"6", 257, 95, 330, 100},
    {"4", 251, 110, 330, 124},
};

// The base buttons: three pairs, the odd number at the back.
constexpr Button kBaseButtons[] = {
    {"7", 94, 327, 94, 288},    {"8", 94, 350, 94, 412},    {"9", 121, 327, 121, 288},
    {"10", 121, 350, 121, 412}, {"11", 148, 327, 148, 288}, {"12", 148, 350, 148, 412},
};

void drawBase(cairo_t* cr) {
  groundShadow(cr, 194, 384, 158, 20, 0.32);
  // Skirt, then the top face, lit from the back.
  roundedRect(cr, 62, 324, 266, 58, 28);
  setLinear(cr, 0, 340, 0, 382, {{0, kBody}, {1, kBodyDark}});
  fillOutline(cr);
  roundedRect(cr, 62, 308, 266, 62, 28);
  setLinear(cr, 0, 308, 0, 370, {{0, kBodyLight}, {0.55, kBody}, {1, hex(0x2b3038)}});
  fillOutline(cr);
  // A rim of light along the back edge.
  roundedRect(cr, 66, 311, 258, 56, 25);
  setLinear(cr, 0, 311, 0, 340, {{0, kWhite, 0.22}, {1, kWhite, 0}});
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  // The panel the base buttons sit in.
  roundedRect(cr, 78, 316, 86, 46, 10);
  setLinear(cr, 0, 316, 0, 362, {{0, hex(0x252a31)}, {1, hex(0x30363f)}});
  fillOutline(cr, hex(0x4a525d), 0.8);
  for (const Button& b : kBaseButtons) pushButton(cr, b.x, b.y, 7, 0.5);
}

void drawThrottle(cairo_t* cr) {
  // A paddle that slides along a slot at the back corner of the base.
  constexpr double cx = 300;
  constexpr double cy = 330;
  constexpr double angle = -0.5;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angle);
  roundedRect(cr, -24, -3, 48, 6, 3);
  setColour(cr, hex(0x101317));
  cairo_fill(cr);
  // The paddle: its dark body standing in the slot, then a bright ridged top.
  roundedRect(cr, -9, -16, 14, 18, 3);
  setLinear(cr, -9, 0, 5, 0, {{0, kBody}, {1, kBodyDark}});
  fillOutline(cr, kOutline, 0.8);
  roundedRect(cr, -12, -21, 20, 8, 3.5);
  setLinear(cr, 0, -21, 0, -13, {{0, kMetalLight}, {1, kMetalDark}});
  fillOutline(cr, kOutline, 0.8);
  setColour(cr, kMetalDark);
  cairo_set_line_width(cr, 0.7);
  for (int k = 0; k < 4; ++k) {
    cairo_move_to(cr, -7 + 4 * k, -20);
    cairo_line_to(cr, -7 + 4 * k, -14);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // Its travel, along the slot.
  const double dx = std::cos(angle);
  const double dy = std::sin(angle);
  arrow(cr, cx - 24 * dx + 5, cy - 24 * dy + 10, cx + 24 * dx + 5, cy + 24 * dy + 10, true);
  sourceTag(cr, "throttle", "6", 352, 296, Align::kRight);
}

void drawMotion(cairo_t* cr) {
  // Twist around the grip's axis.
  arcArrow(cr, kGripX, 246, 46, 11, 0.12 * kPi, 0.88 * kPi, true);
  sourceTag(cr, "twist Z", "5", 352, 266, Align::kRight);
  // Stick motion, seen from above: left-right and forward-back.
  constexpr double cx = 304;
  constexpr double cy = 190;
  motionCross(cr, cx, cy, 22, 4);
  sourceTag(cr, "Y", "1", cx, cy - 33, Align::kCentre);
  sourceTag(cr, "X", "0", cx + 27, cy);
}

void drawCallouts(cairo_t* cr) {
  for (const Button& b : kHeadButtons) buttonCallout(cr, b.number, b.cx, b.cy, b.x, b.y - 2);
  for (const Button& b : kBaseButtons) {
    const bool back = b.cy < b.y;
    buttonCallout(cr, b.number, b.cx, b.cy, b.x, b.y + (back ? -5 : 3));
  }
  buttonCallout(cr, "2", 150, 128, grip::kThumb.x, grip::kThumb.y);
  buttonCallout(cr, "1", 150, 160, grip::kTrigger.x, grip::kTrigger.y);
  text(cr, "thumb", 138, 122, 9.5, false, kInkSoft, Align::kRight);
  text(cr, "trigger", 138, 156, 9.5, false, kInkSoft, Align::kRight);
  text(cr, "base buttons", 80, 282, 9.5, false, kInkSoft, Align::kRight);
  // The hat gives two axes.
  leader(cr, 292, 66, grip::kHat.x + 3, grip::kHat.y - 2);
  sourceTag(cr, "hat X", "16", 294, 58);
  sourceTag(cr, "hat Y", "17", 294, 76);
}

void drawLegend(cairo_t* cr) {
  struct Entry {
    const char* axis;
    const char* source;
  };
  constexpr Entry kEntries[] = {{"X", "0"},        {"Y", "1"},      {"Z (twist)", "5"},
                                {"throttle", "6"}, {"hat X", "16"}, {"hat Y", "17"}};
  constexpr double x = 14;
  constexpr double y = 426;
  panel(cr, x, y, kWidth - 2 * x, 62);
  text(cr, "Virtual axis \u2190 source number", x + 10, y + 6, 10, true, kInk);
  for (int i = 0; i < 6; ++i) {
    const double ex = x + 12 + (i % 3) * 110;
    const double ey = y + 31 + (i / 3) * 19;
    // Names flush right against the arrow, so the arrows and numbers line up in columns.
    text(cr, kEntries[i].axis, ex + 56, ey - 6.5, 10, false, kInk, Align::kRight);
    text(cr, "\u2190", ex + 60, ey - 7, 10, false, kInkSoft);
    sourcePill(cr, kEntries[i].source, ex + 84, ey);
  }
}

}  // namespace

void drawFlightStick(cairo_t* cr) {
  page(cr, kWidth, kHeight, "Flight stick");
  drawBase(cr);
  drawThrottle(cr);
  grip::drawBoot(cr);
  grip::Point head[std::size(kHeadButtons)];
  for (size_t i = 0; i < std::size(kHeadButtons); ++i)
    head[i] = {kHeadButtons[i].x, kHeadButtons[i].y};
  grip::drawGrip(cr, head);
  drawMotion(cr);
  drawCallouts(cr);
  drawLegend(cr);
}

}  // namespace pictures
