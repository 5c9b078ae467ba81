// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Drawing helpers shared by the help window's pictures: one palette, and the few shapes and
// labels both pictures are made of. All coordinates are in design pixels; the caller scales.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace pictures {

struct Rgb {
  double r, g, b;
};

constexpr Rgb hex(std::uint32_t v) {
  return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

// One palette for both pictures: graphite hardware, orange button numbers, blue source numbers.
namespace colour {
constexpr Rgb kPaperTop = hex(0xf6f8fb);
constexpr Rgb kPaperBottom = hex(0xe2e8ef);
constexpr Rgb kFrame = hex(0xc3ccd7);
constexpr Rgb kInk = hex(0x1d2530);
constexpr Rgb kInkSoft = hex(0x55606e);
constexpr Rgb kLeader = hex(0x3b4450);
constexpr Rgb kBodyDark = hex(0x1c2026);
constexpr Rgb kBody = hex(0x343a44);
constexpr Rgb kBodyLight = hex(0x5d6673);
constexpr Rgb kOutline = hex(0x111418);
constexpr Rgb kMetalDark = hex(0x7d8792);
constexpr Rgb kMetal = hex(0xb9c1ca);
constexpr Rgb kMetalLight = hex(0xeef1f4);
constexpr Rgb kCap = hex(0x4b535e);
constexpr Rgb kCapLight = hex(0x8b95a1);
constexpr Rgb kButtonNumber = hex(0xe46f25);
constexpr Rgb kButtonNumberLight = hex(0xf59a52);
constexpr Rgb kSource = hex(0x1f78b4);
constexpr Rgb kSourceLight = hex(0x4aa3d8);
constexpr Rgb kMotion = hex(0x2a86c4);
constexpr Rgb kPanel = hex(0xffffff);
constexpr Rgb kWhite = hex(0xffffff);
}  // namespace colour

struct Stop {
  double offset;
  Rgb colour;
  double alpha = 1.0;
};

enum class Align { kLeft, kCentre, kRight };

void setColour(cairo_t* cr, Rgb c, double alpha = 1.0);
// Sets a linear gradient from (x0, y0) to (x1, y1) as the source.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops);
// Sets a radial gradient centred at (cx, cy) with radius r as the source.
void setRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A soft shadow on the ground under a device.
void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha = 0.28);
// Fills the current path with the current source, then outlines it; the path is consumed.
void fillOutline(cairo_t* cr, Rgb outline = colour::kOutline, double width = 1.0);

// The font of every label, and the Debian package that brings it.
constexpr const char* kFontFamily = "DejaVu Sans";
constexpr const char* kFontPackage = "fonts-dejavu-core";
// Whether the font is installed. Without it the labels would silently come out in another font,
// or, with no font at all, not at all.
bool fontInstalled();

// Text in DejaVu Sans with its top edge at y; returns the width taken.
double text(cairo_t* cr, std::string_view s, double x, double y, double size, bool bold, Rgb c,
            Align align = Align::kLeft);
double textWidth(cairo_t* cr, std::string_view s, double size, bool bold);
// Text whose visible glyphs are centred on (cx, cy).
void textCentred(cairo_t* cr, std::string_view s, double cx, double cy, double size, bool bold,
                 Rgb c);

// The paper, its frame, the picture's title and the key to its numbers.
void page(cairo_t* cr, double w, double h, std::string_view title);

// A numbered button callout at (cx, cy) with a leader line to the control at (tx, ty).
void buttonCallout(cairo_t* cr, std::string_view number, double cx, double cy, double tx,
                   double ty);
// A source-number pill centred on (cx, cy); returns its width.
double sourcePill(cairo_t* cr, std::string_view number, double cx, double cy);
double sourcePillWidth(cairo_t* cr, std::string_view number);
// "name [n]" label whose left edge is at x and centre line at cy; returns the width.
double sourceTag(cairo_t* cr, std::string_view name, std::string_view number, double x, double cy,
                 Align align = Align::kLeft);
// A thin leader line ending in a dot on the control.
void leader(cairo_t* cr, double x0, double y0, double tx, double ty);

// Motion arrows in the motion colour: straight, with heads at one or both ends.
void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool bothEnds);
// An arrow along an elliptical arc (angles in radians, drawn from a0 to a1).
void arcArrow(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1,
              bool bothEnds);

// A stick's motion seen from above: a disc with a left-right and a forward-back arrow and a dot
// for the stick in its middle.
void motionCross(cairo_t* cr, double cx, double cy, double radius, double dot);

// A round push button seen from slightly above: cap of radius r, squashed by `tilt` (0..1].
void pushButton(cairo_t* cr, double cx, double cy, double r, double tilt, Rgb cap = colour::kCap,
                Rgb capLight = colour::kCapLight);
// An eight-way hat switch seen from slightly above.
void hatSwitch(cairo_t* cr, double cx, double cy, double r, double tilt);

// A legend panel background.
void panel(cairo_t* cr, double x, double y, double w, double h);

}  // namespace pictures
