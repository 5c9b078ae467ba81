// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A twist grip with a trigger, a thumb button, a hat and buttons on its head, on a rubber boot.
// It is drawn in its own coordinates (below); a picture places it with a transform.
#pragma once

#include <cairo.h>

#include <span>

namespace pictures::grip {

struct Point {
  double x, y;
};

// The grip's axis, the centre and radii of the head's top face, and the boot's foot.
constexpr double kAxisX = 232;
constexpr double kHeadY = 104;
constexpr double kHeadRx = 46;
constexpr double kHeadRy = 18;
constexpr double kFootY = 338;
constexpr double kTopY = 86;  // highest point of the head

// Where leader lines meet the controls.
constexpr Point kHat = {kAxisX, kHeadY - 2};
constexpr Point kThumb = {191, 123};
constexpr Point kTrigger = {190, 160};

void drawBoot(cairo_t* cr);
// The grip itself, its head with the hat and the given buttons on the head's top face.
void drawGrip(cairo_t* cr, std::span<const Point> headButtons);

}  // namespace pictures::grip
