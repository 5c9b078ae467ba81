// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/cairo_calls.h"

#include <dlfcn.h>

#include <optional>

namespace forms::gtk {

namespace {

template <typename Function>
bool find(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
  return function != nullptr;
}

std::optional<CairoCalls> lookUp() {
  CairoCalls c{};
  const bool all = find(c.clip, "cairo_clip") && find(c.destroy, "cairo_destroy") &&
                   find(c.fill, "cairo_fill") && find(c.fillPreserve, "cairo_fill_preserve") &&
                   find(c.moveTo, "cairo_move_to") && find(c.rectangle, "cairo_rectangle") &&
                   find(c.setLineWidth, "cairo_set_line_width") &&
                   find(c.setSourceRgb, "cairo_set_source_rgb") && find(c.stroke, "cairo_stroke");
  if (!all) return std::nullopt;
  return c;
}

}  // namespace

const CairoCalls* cairoCalls() {
  static const std::optional<CairoCalls> calls = lookUp();
  return calls ? &*calls : nullptr;
}

}  // namespace forms::gtk
