// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The stick, throttle and rudder pedal set of the help window: which control gives which source
// number, its twelve buttons, and what the set's MODE button does. Design size 704 x 502.
#include <cmath>
#include <iterator>

#include "tools/pictures/grip.h"
#include "tools/pictures/paint.h"
#include "tools/pictures/pictures.h"

namespace pictures {

namespace {

using namespace colour;

constexpr double kWidth = 704;
constexpr double kHeight = 502;
constexpr double kPi = 3.14159265358979323846;

// The stick's grip is the shared grip, scaled down and moved into place.
constexpr double kGripScale = 0.78;
constexpr double kStickX = 150;
constexpr double kStickTop = 70;

grip::Point onStick(grip::Point p) {
  return {kStickX + kGripScale * (p.x - grip::kAxisX),
          kStickTop + kGripScale * (p.y - grip::kTopY)};
}

// The two buttons on the stick's head, in grip coordinates.
constexpr grip::Point kHeadButtons[] = {{210, 110}, {254, 110}};

struct Button {
  const char* number;
  double x, y;    // the button on the drawing
  double cx, cy;  // its callout
};

// Buttons on the side of the throttle handle and along the throttle base.
constexpr Button kThrottleButtons[] = {
    {"5", 326, 132, 290, 124},  {"6", 350, 132, 398, 124},  {"7", 326, 156, 290, 160},
    {"8", 350, 156, 398, 160},  {"9", 282, 297, 282, 342},  {"10", 304, 297, 304, 342},
    {"11", 326, 297, 326, 342}, {"12", 348, 297, 348, 342},
};
constexpr grip::Point kModeButton = {404, 297};

void drawStick(cairo_t* cr) {
  groundShadow(cr, kStickX + 6, 300, 100, 14, 0.3);
  // A low round base, lit from the back.
  ellipse(cr, kStickX, 284, 82, 22);
  setLinear(cr, 0, 262, 0, 306, {{0, kBody}, {1, kBodyDark}});
  fillOutline(cr);
  ellipse(cr, kStickX, 270, 80, 20);
  setLinear(cr, 0, 250, 0, 290, {{0, kBodyLight}, {0.6, kBody}, {1, hex(0x2b3038)}});
  fillOutline(cr);
  ellipse(cr, kStickX, 268, 56, 12);
  setLinear(cr, 0, 256, 0, 280, {{0, hex(0x23282e)}, {1, hex(0x3a414a)}});
  fillOutline(cr, hex(0x4a525d), 0.8);

  cairo_save(cr);
  cairo_translate(cr, kStickX, kStickTop);
  cairo_scale(cr, kGripScale, kGripScale);
  cairo_translate(cr, -grip::kAxisX, -grip::kTopY);
  grip::drawBoot(cr);
  grip::drawGrip(cr, kHeadButtons);
  cairo_restore(cr);
}

void drawStickMarks(cairo_t* cr) {
  const grip::Point b3 = onStick(kHeadButtons[0]);
  const grip::Point b4 = onStick(kHeadButtons[1]);
  const grip::Point thumb = onStick(grip::kThumb);
  const grip::Point trigger = onStick(grip::kTrigger);
  const grip::Point hat = onStick(grip::kHat);
  buttonCallout(cr, "3", 84, 80, b3.x, b3.y - 2);
  buttonCallout(cr, "2", 84, 104, thumb.x, thumb.y);
  buttonCallout(cr, "1", 84, 130, trigger.x, trigger.y);
  buttonCallout(cr, "4", 214, 104, b4.x + 1, b4.y - 1);
  text(cr, "thumb", 72, 98, 9.5, false, kInkSoft, Align::kRight);
  text(cr, "trigger", 72, 124, 9.5, false, kInkSoft, Align::kRight);

  leader(cr, 198, 72, hat.x + 2, hat.y - 1);
  sourceTag(cr, "hat X", "16", 200, 63);
  sourceTag(cr, "hat Y", "17", 200, 81);

  // Twist: its source number depends on the MODE button (see the note).
  const grip::Point twist = onStick({grip::kAxisX, 246});
  arcArrow(cr, twist.x, twist.y, 38, 9, 0.12 * kPi, 0.88 * kPi, true);
  sourceTag(cr, "twist", "6", 196, 206);

  // Stick motion seen from above.
  constexpr double cx = 218;
  constexpr double cy = 162;
  motionCross(cr, cx, cy, 18, 3.2);
  sourceTag(cr, "Y", "1", cx, cy - 28, Align::kCentre);
  sourceTag(cr, "X", "0", cx + 23, cy);
}

void drawThrottle(cairo_t* cr) {
  groundShadow(cr, 350, 318, 104, 12, 0.3);
  // The base, seen from the side and a little above: its top with the lever's slot, then its
  // side with the buttons.
  roundedRect(cr, 262, 262, 170, 56, 14);
  setLinear(cr, 0, 262, 0, 318, {{0, kBody}, {1, kBodyDark}});
  fillOutline(cr);
  roundedRect(cr, 264, 256, 166, 22, 10);
  setLinear(cr, 0, 256, 0, 278, {{0, kBodyLight}, {1, kBody}});
  fillOutline(cr);
  roundedRect(cr, 300, 263, 100, 6, 3);
  setColour(cr, hex(0x0f1114));
  cairo_fill(cr);
  roundedRect(cr, 268, 283, 96, 28, 8);
  setLinear(cr, 0, 283, 0, 311, {{0, hex(0x252a31)}, {1, hex(0x30363f)}});
  fillOutline(cr, hex(0x4a525d), 0.8);

  // The lever, leaning a little forward.
  cairo_move_to(cr, 352, 267);
  cairo_line_to(cr, 334, 180);
  cairo_line_to(cr, 348, 180);
  cairo_line_to(cr, 362, 267);
  cairo_close_path(cr);
  setLinear(cr, 340, 0, 362, 0, {{0, kMetalDark}, {0.4, kMetal}, {1, hex(0x5b646f)}});
  fillOutline(cr, kOutline, 0.8);

  // The handle: a rounded block, thumb side towards us.
  cairo_move_to(cr, 310, 122);
  cairo_curve_to(cr, 310, 108, 322, 102, 340, 102);
  cairo_curve_to(cr, 360, 102, 372, 110, 372, 124);
  cairo_line_to(cr, 370, 170);
  cairo_curve_to(cr, 369, 182, 360, 188, 344, 188);
  cairo_curve_to(cr, 326, 188, 314, 182, 313, 170);
  cairo_close_path(cr);
  setLinear(cr, 0, 102, 0, 188, {{0, kBodyLight}, {0.45, kBody}, {1, kBodyDark}});
  fillOutline(cr, kOutline, 1.0);
  roundedRect(cr, 316, 120, 46, 48, 8);
  setLinear(cr, 0, 120, 0, 168, {{0, hex(0x262b32)}, {1, hex(0x30363f)}});
  fillOutline(cr, hex(0x4a525d), 0.8);
  for (int i = 0; i < 4; ++i) {
    pushButton(cr, kThrottleButtons[i].x, kThrottleButtons[i].y + 1, 6.5, 0.85);
  }
  // The rocker on top of the handle.
  roundedRect(cr, 324, 96, 32, 9, 4.5);
  setLinear(cr, 0, 96, 0, 105, {{0, kMetalLight}, {1, kMetalDark}});
  fillOutline(cr, kOutline, 0.8);
  arcArrow(cr, 340, 100, 26, 12, -0.9 * kPi, -0.1 * kPi, true);
  sourceTag(cr, "rocker", "7", 340, 72, Align::kCentre);

  // Base buttons and the MODE button with its light.
  for (int i = 4; i < 8; ++i) pushButton(cr, kThrottleButtons[i].x, kThrottleButtons[i].y, 6, 0.9);
  roundedRect(cr, 388, 283, 32, 28, 8);
  setLinear(cr, 0, 283, 0, 311, {{0, hex(0x252a31)}, {1, hex(0x30363f)}});
  fillOutline(cr, hex(0x4a525d), 0.8);
  pushButton(cr, kModeButton.x, kModeButton.y + 2, 5.5, 0.9, hex(0x8a3b2a), hex(0xd9714e));
  ellipse(cr, kModeButton.x + 11, kModeButton.y - 8, 1.8, 1.8);
  setColour(cr, hex(0xff9a3c));
  cairo_fill(cr);

  // Throttle travel, around the lever's pivot inside the base.
  arcArrow(cr, 352, 300, 86, 86, -0.7 * kPi, -0.3 * kPi, true);
  sourceTag(cr, "throttle Z", "2", 400, 228);
}

void drawThrottleMarks(cairo_t* cr) {
  for (const Button& b : kThrottleButtons) {
    const bool below = b.cy > b.y;
    buttonCallout(cr, b.number, b.cx, b.cy, b.x, b.y + (below && b.y > 200 ? 4 : 0));
  }
  leader(cr, 418, 334, kModeButton.x + 2, kModeButton.y + 4);
  text(cr, "MODE", 420, 330, 9.5, true, kInk);
}

// One pedal: a plate narrowing towards the toe, on a hinge at the heel.
void drawPedal(cairo_t* cr, double cx) {
  constexpr double heel = 300;
  constexpr double toe = 188;
  // Arm from the base to the hinge.
  roundedRect(cr, cx - 9, heel - 2, 18, 20, 4);
  setLinear(cr, cx - 9, 0, cx + 9, 0, {{0, kMetalDark}, {0.5, kMetal}, {1, kMetalDark}});
  fillOutline(cr, kOutline, 0.8);
  // The plate's edge, then its face.
  auto plate = [&](double dy) {
    cairo_move_to(cr, cx - 20, toe + dy + 6);
    cairo_curve_to(cr, cx - 20, toe + dy - 2, cx + 20, toe + dy - 2, cx + 20, toe + dy + 6);
    cairo_line_to(cr, cx + 27, heel + dy - 6);
    cairo_curve_to(cr, cx + 27, heel + dy + 2, cx - 27, heel + dy + 2, cx - 27, heel + dy - 6);
    cairo_close_path(cr);
  };
  plate(6);
  setColour(cr, kBodyDark);
  fillOutline(cr);
  plate(0);
  setLinear(cr, 0, toe, 0, heel, {{0, kBodyLight}, {0.5, kBody}, {1, hex(0x2b3038)}});
  fillOutline(cr, kOutline, 1.0);
  // Rubber ridges across the face.
  cairo_save(cr);
  plate(0);
  cairo_clip(cr);
  setColour(cr, kBodyDark, 0.55);
  cairo_set_line_width(cr, 2.0);
  for (double y = toe + 12; y < heel - 24; y += 9) {
    const double half = 20 + 7 * (y - toe) / (heel - toe) - 6;
    cairo_move_to(cr, cx - half, y);
    cairo_line_to(cr, cx + half, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  // The heel cup.
  cairo_move_to(cr, cx - 25, heel - 18);
  cairo_line_to(cr, cx + 25, heel - 18);
  cairo_line_to(cr, cx + 26, heel - 6);
  cairo_curve_to(cr, cx + 26, heel + 1, cx - 26, heel + 1, cx - 26, heel - 6);
  cairo_close_path(cr);
  setLinear(cr, 0, heel - 18, 0, heel, {{0, hex(0x4a525d)}, {1, kBodyDark}});
  fillOutline(cr, kOutline, 0.8);
  // Toe brake: the plate tips forward on its hinge.
  arcArrow(cr, cx, toe + 4, 24, 12, -0.92 * kPi, -0.08 * kPi, true);
}

void drawPedals(cairo_t* cr) {
  constexpr double left = 526;
  constexpr double right = 628;
  groundShadow(cr, 580, 336, 130, 14, 0.3);
  roundedRect(cr, 470, 296, 216, 40, 16);
  setLinear(cr, 0, 296, 0, 336, {{0, kBody}, {1, kBodyDark}});
  fillOutline(cr);
  roundedRect(cr, 472, 288, 212, 32, 14);
  setLinear(cr, 0, 288, 0, 320, {{0, kBodyLight}, {1, kBody}});
  fillOutline(cr);
  // The rail the two pedals slide along, in opposite directions.
  roundedRect(cr, 500, 300, 154, 8, 4);
  setColour(cr, hex(0x101317));
  cairo_fill(cr);
  drawPedal(cr, left);
  drawPedal(cr, right);
  sourceTag(cr, "toe brake Rx", "3", left, 160, Align::kCentre);
  sourceTag(cr, "toe brake Ry", "4", right, 160, Align::kCentre);
  arcArrow(cr, 577, 322, 92, 18, 0.08 * kPi, 0.92 * kPi, true);
  sourceTag(cr, "rudder Rz", "5", 577, 356, Align::kCentre);
}

void drawLegend(cairo_t* cr) {
  struct Entry {
    const char* source;
    const char* axis;
  };
  constexpr Entry kEntries[] = {{"0", "X"},      {"1", "Y"},     {"2", "Z"},        {"3", "Rx"},
                                {"4", "Ry"},     {"5", "Rz"},    {"6", "throttle"}, {"7", "rudder"},
                                {"16", "hat X"}, {"17", "hat Y"}};
  constexpr double x = 14;
  constexpr double y = 380;
  panel(cr, x, y, 228, 110);
  text(cr, "Source numbers", x + 10, y + 6, 10, true, kInk);
  for (int i = 0; i < 10; ++i) {
    const double ex = x + 24 + (i / 5) * 108;
    const double ey = y + 30 + (i % 5) * 16.5;
    sourcePill(cr, kEntries[i].source, ex, ey);
    text(cr, kEntries[i].axis, ex + 15, ey - 6.5, 10, false, kInk);
  }
}

void drawModeNote(cairo_t* cr) {
  constexpr double x = 252;
  constexpr double y = 380;
  constexpr double w = kWidth - 14 - x;
  panel(cr, x, y, w, 110);
  text(cr, "The MODE button", x + 10, y + 6, 10, true, kInk);
  constexpr const char* kNote[] = {
      "Each press moves the twist, the pedals' rudder and the throttle rocker",
      "between sources 5, 6 and 7; its light shows which way they are set.",
  };
  for (int i = 0; i < 2; ++i) text(cr, kNote[i], x + 10, y + 23 + 14 * i, 10, false, kInk);
  struct Row {
    const char* mode;
    const char* twist;
    const char* rudder;
    const char* rocker;
  };
  constexpr Row kRows[] = {{"light off (as drawn)", "6", "5", "7"}, {"light on", "5", "7", "6"}};
  constexpr double col[] = {x + 10, x + 190, x + 270, x + 360};
  const double head = y + 60;
  text(cr, "twist", col[1], head - 6, 9.5, true, kInkSoft, Align::kCentre);
  text(cr, "pedals' rudder", col[2], head - 6, 9.5, true, kInkSoft, Align::kCentre);
  text(cr, "rocker", col[3], head - 6, 9.5, true, kInkSoft, Align::kCentre);
  for (int i = 0; i < 2; ++i) {
    const double ry = head + 18 + i * 18;
    text(cr, kRows[i].mode, col[0], ry - 6.5, 10, false, kInk);
    sourcePill(cr, kRows[i].twist, col[1], ry);
    sourcePill(cr, kRows[i].rudder, col[2], ry);
    sourcePill(cr, kRows[i].rocker, col[3], ry);
  }
}

}  // namespace

void drawStickSet(cairo_t* cr) {
  page(cr, kWidth, kHeight, "Stick, throttle and rudder pedals");
  drawStick(cr);
  drawThrottle(cr);
  drawPedals(cr);
  drawStickMarks(cr);
  drawThrottleMarks(cr);
  drawLegend(cr);
  drawModeNote(cr);
}

}  // namespace pictures
