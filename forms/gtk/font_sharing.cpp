// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/font_sharing.h"

#include <gtk/gtk.h>

#include <map>

#include "forms/gtk/scaling.h"

namespace forms::gtk {

namespace {

// Governs only the family lookup; the font map's resolution changes only when a setter below is
// called.
bool sharing = true;
constexpr double kPangoDefaultDpi = 96.0;

}  // namespace

void setFontMapResolutionFromScreen(bool on) {
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(pango_cairo_font_map_get_default()),
                                      on ? screenDpi() : kPangoDefaultDpi);
}

std::string concreteFamily(const std::string& family) {
  if (!sharing) return family;
  // Answers last as long as the program, so each family is loaded at most once; turning sharing
  // off bypasses them but keeps them.
  static std::map<std::string, std::string> resolved;
  if (const auto known = resolved.find(family); known != resolved.end()) return known->second;
  // At the theme's size: the font the widgets' default text already loads.
  PangoFontDescription* asked =
      pango_font_description_copy(gtk_widget_get_default_style()->font_desc);
  pango_font_description_set_family(asked, family.c_str());
  PangoContext* context = gdk_pango_context_get();
  // Stays as asked if no font loads, and that answer is remembered too, so a failed lookup is not
  // repeated.
  std::string concrete = family;
  if (PangoFont* font = pango_context_load_font(context, asked)) {
    PangoFontDescription* real = pango_font_describe(font);
    // The name belongs to the description, so it is copied before that is freed.
    if (const char* name = pango_font_description_get_family(real)) concrete = name;
    pango_font_description_free(real);
    g_object_unref(font);
  }
  g_object_unref(context);
  pango_font_description_free(asked);
  resolved.emplace(family, concrete);
  return concrete;
}

// Names already handed out by concreteFamily are not revised.
void setFontSharing(bool on) {
  sharing = on;
  setFontMapResolutionFromScreen(on);
}

}  // namespace forms::gtk
