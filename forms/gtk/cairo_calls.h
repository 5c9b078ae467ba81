// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The few cairo functions the stick view draws with, looked up at run time in the cairo that GTK
// has loaded rather than linked. Linked, cairo stands among the program's own libraries and is
// loaded at another place at start, which leaves about 0.15 MB more of the libraries in memory
// (start-up benchmark, peak RSS) whether the stick monitor is ever opened or not.
#pragma once

#include <cairo.h>

namespace forms::gtk {

struct CairoCalls {
  decltype(&cairo_clip) clip;
  decltype(&cairo_destroy) destroy;
  decltype(&cairo_fill) fill;
  decltype(&cairo_fill_preserve) fillPreserve;
  decltype(&cairo_move_to) moveTo;
  decltype(&cairo_rectangle) rectangle;
  decltype(&cairo_set_line_width) setLineWidth;
  decltype(&cairo_set_source_rgb) setSourceRgb;
  decltype(&cairo_stroke) stroke;
};

// The functions, looked up on the first call; null if the running program has one of them not.
const CairoCalls* cairoCalls();

}  // namespace forms::gtk
