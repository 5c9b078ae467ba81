// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The two annotated flight-controller pictures of the help window.
#pragma once

#include <cairo.h>

namespace pictures {

// A flight stick with twelve numbered buttons; design size 361 x 498.
void drawFlightStick(cairo_t* cr);
// A stick, a throttle and rudder pedals sold as one set; design size 704 x 502.
void drawStickSet(cairo_t* cr);

}  // namespace pictures
