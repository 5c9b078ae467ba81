// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "tools/pictures/paint.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

// Builds the pictures up from three layers of cairo helpers. Shape functions add to the current
// path, the set functions choose the source colour or gradient, and a fill or stroke then uses
// both up. Callouts, tags, arrows and buttons are composed from these, painting back to front, so
// a later call covers an earlier one. Coordinates are user units under whatever transform the
// caller has set. The context is the shared state: colour, line width and cap stay as the last
// helper left them.
constexpr double kPi = 3.14159265358979323846;
constexpr double kCalloutRadius = 8.5;
constexpr double kCalloutFont = 10.0;
constexpr double kPillFont = 9.5;
constexpr double kPillHeight = 14.0;
constexpr double kTagFont = 10.0;

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
  for (const Stop& s : stops) {
    cairo_pattern_add_color_stop_rgba(p, s.offset, s.colour.r, s.colour.g, s.colour.b, s.alpha);
  }
}

}  // namespace

// Pango quietly substitutes another font for a missing family, so drawing would not reveal the
// gap. This looks for the family name, ignoring case, in the default font map instead.
bool fontInstalled() {
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(pango_cairo_font_map_get_default(), &families, &count);
  const bool found = std::any_of(families, families + count, [](PangoFontFamily* family) {
    return g_ascii_strcasecmp(pango_font_family_get_name(family), kFontFamily) == 0;
  });
  // Only the array belongs to the caller; the families in it belong to the font map and must not
  // be unreferenced.
  g_free(families);
  return found;
}

namespace {

// A layout in DejaVu Sans at an absolute size in user units, so it scales with the context.
PangoLayout* makeLayout(cairo_t* cr, std::string_view s, double size, bool bold) {
  // The caller owns the returned layout and releases it with g_object_unref.
  PangoLayout* layout = pango_cairo_create_layout(cr);
  // Unhinted outlines and metrics: the same layout at any scale, and the same picture each build.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The options were changed on the context behind the layout's back, so the layout has to be told
  // to drop what it computed before.
  pango_layout_context_changed(layout);

  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kFontFamily);
  pango_font_description_set_weight(font, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  // An absolute size ignores the font map's resolution, unlike a size in points. Pango counts in
  // 1/PANGO_SCALE units, so 10 becomes 10240.
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  // The length is passed because a string_view need not end in a null byte.
  pango_layout_set_text(layout, s.data(), static_cast<int>(s.size()));
  return layout;
}

// Shared by the head itself and by arcArrow, which shortens its curve in proportion to it.
constexpr double kHeadLength = 6.0;

// Fills a notched head with its tip at (x, y), in the current source colour. At angle 0 the barbs
// lie about 5.4 behind the tip and 2.6 to either side, and the notch 3.6 behind it.
void arrowHead(cairo_t* cr, double x, double y, double angle) {
  constexpr double kLength = kHeadLength;
  constexpr double kSpread = 0.45;
  cairo_move_to(cr, x, y);
  cairo_line_to(cr, x - kLength * std::cos(angle - kSpread),
                y - kLength * std::sin(angle - kSpread));
  cairo_line_to(cr, x - kLength * 0.6 * std::cos(angle), y - kLength * 0.6 * std::sin(angle));
  cairo_line_to(cr, x - kLength * std::cos(angle + kSpread),
                y - kLength * std::sin(angle + kSpread));
  cairo_close_path(cr);
  cairo_fill(cr);
}

}  // namespace

void setColour(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

// The coordinates are tied to the transform in force at this call, so set the gradient under the
// same transform as the shape. Beyond its two ends the gradient continues with the end colours.
void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1,
               std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  addStops(p, stops);
  cairo_set_source(cr, p);
  // The context holds its own reference by now, so this only gives up the local one.
  cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r, std::initializer_list<Stop> stops) {
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  addStops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

// Only the corners are drawn: cairo_arc joins each arc to the previous one with a straight line,
// which makes the sides. The radius should not exceed half the shorter side, or the corners
// overlap.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

// The unit circle is scaled only while the path is built. Restoring before the caller strokes
// keeps the outline equally thick all round. Neither radius may be zero, since cairo cannot invert
// such a scale and puts the context into an error state.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_restore(cr);
}

void groundShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, 1.0, ry / rx);
  setRadial(cr, 0, 0, rx, {{0, colour::kBodyDark, alpha}, {1, colour::kBodyDark, 0}});
  cairo_arc(cr, 0, 0, rx, 0, 2 * kPi);
  // Filled before the restore, so that the round gradient is squashed together with the circle.
  // With radii 158 and 20 the vertical scale is about 0.13.
  cairo_fill(cr);
  cairo_restore(cr);
}

// Uses up the current path and leaves the outline colour as the source. The stroke is centred on
// the edge, so half its width covers the fill.
void fillOutline(cairo_t* cr, Rgb outline, double width) {
  cairo_fill_preserve(cr);
  setColour(cr, outline);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Measures the logical width, the same one text() aligns by and returns, so a caller can lay out a
// label before drawing it.
double textWidth(cairo_t* cr, std::string_view s, double size, bool bold) {
  PangoLayout* layout = makeLayout(cr, s, size, bold);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  return static_cast<double>(logical.width) / PANGO_SCALE;
}

// x is the left edge, centre or right edge according to align, while y is the top of the text's
// box, not its baseline. A text 40 wide at x = 100 starts at 80 when centred and at 60 when flush
// right.
double text(cairo_t* cr, std::string_view s, double x, double y, double size, bool bold, Rgb c,
            Align align) {
  PangoLayout* layout = makeLayout(cr, s, size, bold);
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double w = static_cast<double>(logical.width) / PANGO_SCALE;
  if (align == Align::kCentre) x -= w / 2;
  if (align == Align::kRight) x -= w;
  setColour(cr, c);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_new_path(cr);  // drop the current point, or the next arc would start with a line from it
  g_object_unref(layout);
  return w;
}

void textCentred(cairo_t* cr, std::string_view s, double cx, double cy, double size, bool bold,
                 Rgb c) {
  PangoLayout* layout = makeLayout(cr, s, size, bold);
  PangoRectangle ink;
  pango_layout_get_extents(layout, &ink, nullptr);
  // Centres the visible ink rather than the logical box, whose room for ascenders and descenders
  // would put digits off centre. The ink box is offset from the layout's origin: with ink.y 2048
  // and height 8192, the origin goes 6 units above cy.
  const double x = cx - (ink.x + ink.width / 2.0) / PANGO_SCALE;
  const double y = cy - (ink.y + ink.height / 2.0) / PANGO_SCALE;
  setColour(cr, c);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  cairo_new_path(cr);  // drop the current point, or the next arc would start with a line from it
  g_object_unref(layout);
}

// Paints the whole surface, so it has to come before anything else in a picture.
void page(cairo_t* cr, double w, double h, std::string_view title) {
  setLinear(cr, 0, 0, 0, h, {{0, colour::kPaperTop}, {1, colour::kPaperBottom}});
  cairo_paint(cr);
  // A faint light from the upper left keeps the big empty areas from looking flat.
  setRadial(cr, w * 0.3, h * 0.25, std::max(w, h) * 0.8,
            {{0, colour::kWhite, 0.55}, {1, colour::kWhite, 0}});
  cairo_paint(cr);
  // Inset by half the line width, so the one-unit frame lies wholly inside the page instead of
  // being cut at its edge.
  roundedRect(cr, 0.5, 0.5, w - 1, h - 1, 3);
  setColour(cr, colour::kFrame);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);

  text(cr, title, 14, 9, 14, true, colour::kInk);
  // The key to the two kinds of numbers, under the title.
  constexpr double y = 35;
  // x moves along the key from here on: the centre of the disc, the first text, the swatch after
  // the measured text width plus 14, then the second text 4 past the 14-wide swatch.
  double x = 19;
  cairo_arc(cr, x, y, 5, 0, 2 * kPi);
  setColour(cr, colour::kButtonNumber);
  cairo_fill_preserve(cr);
  setColour(cr, colour::kWhite);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  x += 9;
  x += text(cr, "button number", x, y - 6.2, 9.5, false, colour::kInkSoft) + 14;
  roundedRect(cr, x, y - 5, 14, 10, 3);
  setColour(cr, colour::kSource);
  cairo_fill(cr);
  x += 18;
  text(cr, "source number of an axis", x, y - 6.2, 9.5, false, colour::kInkSoft);
}

void leader(cairo_t* cr, double x0, double y0, double tx, double ty) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A pale halo first, so the line stays visible where it crosses dark hardware.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, tx, ty);
  setColour(cr, colour::kWhite, 0.75);
  cairo_set_line_width(cr, 2.6);
  cairo_stroke(cr);
  // The stroke above cleared the path, so the line is laid out again.
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, tx, ty);
  setColour(cr, colour::kLeader);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  cairo_arc(cr, tx, ty, 2.3, 0, 2 * kPi);
  setColour(cr, colour::kWhite);
  cairo_fill(cr);
  cairo_arc(cr, tx, ty, 1.5, 0, 2 * kPi);
  setColour(cr, colour::kLeader);
  cairo_fill(cr);
}

// The leader starts on the disc's rim, not at its centre. From (150, 76) to (207, 93) the distance
// is about 59.5, so it starts near (158.1, 78.4).
void buttonCallout(cairo_t* cr, std::string_view number, double cx, double cy, double tx,
                   double ty) {
  const double dx = tx - cx;
  const double dy = ty - cy;
  const double d = std::hypot(dx, dy);
  // A target inside the disc gets no leader, which also rules out dividing by a zero distance.
  if (d > kCalloutRadius) {
    leader(cr, cx + dx / d * kCalloutRadius, cy + dy / d * kCalloutRadius, tx, ty);
  }
  cairo_arc(cr, cx, cy + 0.8, kCalloutRadius + 0.6, 0, 2 * kPi);
  setColour(cr, colour::kBodyDark, 0.18);
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, kCalloutRadius, 0, 2 * kPi);
  // The highlight sits up and left of the centre; the radius of 13.6 still reaches the far rim,
  // about 12.7 away.
  setRadial(cr, cx - 3, cy - 3, kCalloutRadius * 1.6,
            {{0, colour::kButtonNumberLight}, {1, colour::kButtonNumber}});
  cairo_fill_preserve(cr);
  setColour(cr, colour::kWhite);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
  // Two-digit numbers are set one unit smaller to fit the same disc.
  textCentred(cr, number, cx, cy, number.size() > 1 ? kCalloutFont - 1 : kCalloutFont, true,
              colour::kWhite);
}

// Short numbers share a minimum width of 16, a little more than the height; otherwise the text
// gets 4.5 on each side. Text 5 wide gives 16, text 13 wide gives 22.
double sourcePillWidth(cairo_t* cr, std::string_view number) {
  return std::max(kPillHeight + 2, textWidth(cr, number, kPillFont, true) + 9);
}

double sourcePill(cairo_t* cr, std::string_view number, double cx, double cy) {
  const double w = sourcePillWidth(cr, number);
  roundedRect(cr, cx - w / 2, cy - kPillHeight / 2, w, kPillHeight, 3.5);
  setLinear(cr, 0, cy - kPillHeight / 2, 0, cy + kPillHeight / 2,
            {{0, colour::kSourceLight}, {1, colour::kSource}});
  cairo_fill_preserve(cr);
  setColour(cr, colour::kWhite);
  cairo_set_line_width(cr, 1.0);
  cairo_stroke(cr);
  textCentred(cr, number, cx, cy, kPillFont, true, colour::kWhite);
  return w;
}

// Name and pill are measured first, because alignment needs their total. With a name of 20 and a
// pill of 16 the total is 40: flush right at 352, the name starts at 312 and the pill is centred
// at 344. The backing reaches 3 further on both sides and is not counted in x or in the result.
double sourceTag(cairo_t* cr, std::string_view name, std::string_view number, double x, double cy,
                 Align align) {
  constexpr double kGap = 4;
  const double nameWidth = textWidth(cr, name, kTagFont, true);
  const double pillWidth = sourcePillWidth(cr, number);
  const double total = nameWidth + kGap + pillWidth;
  if (align == Align::kCentre) x -= total / 2;
  if (align == Align::kRight) x -= total;
  // A soft paper backing keeps the label readable wherever it sits.
  roundedRect(cr, x - 3, cy - kPillHeight / 2 - 1.5, total + 6, kPillHeight + 3, 5);
  setColour(cr, colour::kPaperTop, 0.85);
  cairo_fill(cr);
  text(cr, name, x, cy - 6.6, kTagFont, true, colour::kInk);
  sourcePill(cr, number, x + nameWidth + kGap + pillWidth / 2, cy);
  return total;
}

void arrow(cairo_t* cr, double x0, double y0, double x1, double y1, bool bothEnds) {
  const double angle = std::atan2(y1 - y0, x1 - x0);
  // The shaft stops 3 short of the tip, past the head's notch at 3.6, so there is no gap and its
  // round cap stays hidden under the head.
  const double inset = 3.0;
  setColour(cr, colour::kMotion);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0 + (bothEnds ? inset * std::cos(angle) : 0),
                y0 + (bothEnds ? inset * std::sin(angle) : 0));
  cairo_line_to(cr, x1 - inset * std::cos(angle), y1 - inset * std::sin(angle));
  cairo_stroke(cr);
  arrowHead(cr, x1, y1, angle);
  if (bothEnds) arrowHead(cr, x0, y0, angle + kPi);
}

// Angles are in radians and grow clockwise on the page, since y points down; a1 may be smaller
// than a0.
void arcArrow(cairo_t* cr, double cx, double cy, double rx, double ry, double a0, double a1,
              bool bothEnds) {
  auto point = [&](double a, double& x, double& y) {
    x = cx + rx * std::cos(a);
    y = cy + ry * std::sin(a);
  };
  // Leave room for the heads: the angle, back from an end, at which the curve is a head's
  // length away from it. Each head then points along the chord over that stretch.
  const double direction = a1 > a0 ? 1 : -1;
  // Searches in small steps because equal angles cover unequal distances on an ellipse. The sign
  // makes it walk into the arc from either end. For radii 46 and 11 starting at 0.12 pi, it stops
  // about 0.18 radians in. The limit of kPi ends the search on an ellipse too small to give the
  // distance.
  auto backOff = [&](double end, double sign) {
    double ex = 0, ey = 0, px = 0, py = 0;
    point(end, ex, ey);
    double a = end;
    do {
      a -= sign * 0.005;
      point(a, px, py);
    } while (std::hypot(px - ex, py - ey) < kHeadLength * 0.7 && std::abs(a - end) < kPi);
    return a;
  };
  const double endBack = backOff(a1, direction);
  const double startBack = backOff(a0, -direction);
  double x = 0;
  double y = 0;
  setColour(cr, colour::kMotion);
  cairo_set_line_width(cr, 1.6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Without a head at the start, the curve begins exactly at a0.
  const double start = bothEnds ? startBack : a0;
  const double end = endBack;
  const int segments = 48;
  for (int i = 0; i <= segments; ++i) {
    point(start + (end - start) * i / segments, x, y);
    if (i == 0) {
      cairo_move_to(cr, x, y);
    } else {
      cairo_line_to(cr, x, y);
    }
  }
  cairo_stroke(cr);
  double xa = 0, ya = 0, xb = 0, yb = 0;
  point(endBack, xa, ya);
  point(a1, xb, yb);
  // The direction runs from the backed-off point to the true end, so the head points outwards
  // along the curve.
  arrowHead(cr, xb, yb, std::atan2(yb - ya, xb - xa));
  if (bothEnds) {
    point(startBack, xa, ya);
    point(a0, xb, yb);
    arrowHead(cr, xb, yb, std::atan2(yb - ya, xb - xa));
  }
}

void motionCross(cairo_t* cr, double cx, double cy, double radius, double dot) {
  ellipse(cr, cx, cy, radius, radius);
  setColour(cr, colour::kWhite, 0.6);
  cairo_fill_preserve(cr);
  setColour(cr, colour::kFrame);
  cairo_set_line_width(cr, 0.8);
  cairo_stroke(cr);
  // Keeps the arrow tips 4 units inside the disc: a radius of 22 gives arrows 36 long. The dot
  // comes last and covers their crossing.
  const double reach = radius - 4;
  arrow(cr, cx - reach, cy, cx + reach, cy, true);
  arrow(cr, cx, cy - reach, cx, cy + reach, true);
  ellipse(cr, cx, cy, dot, dot);
  setColour(cr, colour::kBody);
  cairo_fill(cr);
}

// tilt is the height of the ellipses relative to their width, so 1 looks straight down and 0.5 is
// a slanted view. The cap is raised by an amount that depends on tilt alone, 1.1 at 0.5, whatever
// the radius.
void pushButton(cairo_t* cr, double cx, double cy, double r, double tilt, Rgb cap, Rgb capLight) {
  const double depth = 2.2 * tilt;
  // Bezel, then the cap's side, then its top with a highlight towards the light.
  ellipse(cr, cx, cy + depth * 0.5, r + 1.6, (r + 1.6) * tilt);
  setColour(cr, colour::kBodyDark);
  cairo_fill(cr);
  ellipse(cr, cx, cy, r, r * tilt);
  // The rectangle joins the lower ellipse to the raised cap. Both outlines run the same way round,
  // so their overlap stays filled under cairo's default winding rule.
  cairo_rectangle(cr, cx - r, cy - depth, 2 * r, depth);
  setColour(cr, colour::kBodyDark);
  cairo_fill(cr);
  ellipse(cr, cx, cy - depth, r, r * tilt);
  setRadial(cr, cx - r * 0.35, cy - depth - r * tilt * 0.45, r * 1.4, {{0, capLight}, {1, cap}});
  fillOutline(cr, colour::kOutline, 0.7);
}

void hatSwitch(cairo_t* cr, double cx, double cy, double r, double tilt) {
  ellipse(cr, cx, cy + 1, r + 2.2, (r + 2.2) * tilt);
  setColour(cr, colour::kBodyDark);
  cairo_fill(cr);
  ellipse(cr, cx, cy - 1.5, r, r * tilt);
  setRadial(cr, cx - r * 0.3, cy - 1.5 - r * tilt * 0.4, r * 1.4,
            {{0, colour::kMetalLight}, {0.6, colour::kMetal}, {1, colour::kMetalDark}});
  fillOutline(cr, colour::kOutline, 0.7);
  // The four ridges that show the directions.
  setColour(cr, colour::kMetalDark);
  cairo_set_line_width(cr, 0.9);
  for (int k = 0; k < 4; ++k) {
    const double a = k * kPi / 2;
    // Only the vertical part is multiplied by tilt, so the ridges lie flat on the slanted top.
    // With r = 8 and tilt 0.5 they run from 2.8 to 6.8 sideways, but from 1.4 to 3.4 up and down.
    cairo_move_to(cr, cx + 0.35 * r * std::cos(a), cy - 1.5 + 0.35 * r * tilt * std::sin(a));
    cairo_line_to(cr, cx + 0.85 * r * std::cos(a), cy - 1.5 + 0.85 * r * tilt * std::sin(a));
  }
  cairo_stroke(cr);
  ellipse(cr, cx, cy - 1.5, r * 0.22, r * 0.22 * tilt);
  setColour(cr, colour::kMetalDark);
  cairo_fill(cr);
}

void panel(cairo_t* cr, double x, double y, double w, double h) {
  roundedRect(cr, x, y + 1.2, w, h, 7);
  setColour(cr, colour::kBodyDark, 0.08);
  cairo_fill(cr);
  roundedRect(cr, x, y, w, h, 7);
  // Slightly transparent, so the shadow and the page beneath still tint the panel.
  setColour(cr, colour::kPanel, 0.82);
  cairo_fill_preserve(cr);
  setColour(cr, colour::kFrame);
  cairo_set_line_width(cr, 0.9);
  cairo_stroke(cr);
}

}  // namespace pictures
