// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/scaled_styles.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace forms::gtk {

namespace {

// The size GTK gives a style property of a widget class when no theme sets another.
int defaultOf(GType type, const char* property) {
  // The reference keeps the class, and with it the property's definition, alive until the default
  // has been read.
  gpointer widgetClass = g_type_class_ref(type);
  GParamSpec* definition =
      gtk_widget_class_find_style_property(GTK_WIDGET_CLASS(widgetClass), property);
  // A property that is missing or not an integer counts as 0, which scaled() leaves at 0.
  const int value = definition && G_IS_PARAM_SPEC_INT(definition)
                        ? G_PARAM_SPEC_INT(definition)->default_value
                        : 0;
  g_type_class_unref(widgetClass);
  return value;
}

// Rounds to the nearest pixel but never goes below the unscaled size: 10 at 1.25 gives 13, 1 at
// 1.25 stays 1.
int scaled(int pixels, double scale) {
  return std::max(pixels, static_cast<int>(std::lround(pixels * scale)));
}

void showFocusOfFields() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  gtk_rc_parse_string(
      "style \"forms-visible-focus\" { GtkWidget::interior-focus = 0 }\n"
      "class \"GtkEntry\" style \"forms-visible-focus\"\n"
      "class \"GtkTextView\" style \"forms-visible-focus\"\n");
}

}  // namespace

void scaleStylesOf(const std::string& windowName, double scale) {
  // Comes before the early return, so that windows that need no scaling get the focus style too.
  showFocusOfFields();
  // Once per window: a later style would only add to the rules.
  static std::set<std::string> scaledWindows;
  // The scale is tested first, so a call at 1.0 or less does not record the name and a later,
  // larger scale still takes effect. After that the first scale stays.
  if (scale <= 1.0 || !scaledWindows.insert(windowName).second) return;
  const int indicator = scaled(defaultOf(GTK_TYPE_CHECK_BUTTON, "indicator-size"), scale);
  const int spacing = scaled(defaultOf(GTK_TYPE_CHECK_BUTTON, "indicator-spacing"), scale);
  const int focusLine = scaled(defaultOf(GTK_TYPE_WIDGET, "focus-line-width"), scale);
  // The window's name in the style's name keeps windows of different scales from redefining each
  // other's style.
  const std::string style = "forms-scaled-" + windowName;
  // The pattern matches widget paths, so it reaches the widgets below a window that carries this
  // name, not the window itself.
  const std::string rc = "style \"" + style + "\" {\n" +
                         "  GtkCheckButton::indicator-size = " + std::to_string(indicator) + "\n" +
                         "  GtkCheckButton::indicator-spacing = " + std::to_string(spacing) + "\n" +
                         "  GtkWidget::focus-line-width = " + std::to_string(focusLine) + "\n}\n" +
                         "widget \"" + windowName + ".*\" style \"" + style + "\"\n";
  gtk_rc_parse_string(rc.c_str());
}

}  // namespace forms::gtk
