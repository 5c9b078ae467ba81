// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The reference for startup_bench: a plain GTK 2 program that shows one window holding a given
// number of widgets of each kind in a GtkFixed, empty, on a grid, and nothing else. It links GTK
// alone, so its figures are those of GTK itself.
//
//   bare_window WIDTHxHEIGHT KIND=COUNT... [font=DESCRIPTION...]
//
// KIND is label, button, edit, memo, combo, check, or group (a frame of check buttons, written
// group=COUNTxITEMS). Each font (a Pango font description such as "Sans Bold 20px") is given to
// one more of the labels, in order, so the window shows the texts of a design in the sizes and
// weights it uses besides the theme's font. Without a window manager the window takes the focus
// once it is mapped, as a program does that presents its window.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr const char* kTitle = "bare GTK 2 window";

GtkWidget* newLabel(int) { return gtk_label_new("label"); }
GtkWidget* newButton(int) { return gtk_button_new_with_label("button"); }
GtkWidget* newEdit(int) { return gtk_entry_new(); }
GtkWidget* newCheck(int) { return gtk_check_button_new_with_label("check"); }
GtkWidget* newCombo(int) { return gtk_combo_box_text_new_with_entry(); }

GtkWidget* newMemo(int) {
  GtkWidget* scroll = gtk_scrolled_window_new(nullptr, nullptr);
  gtk_container_add(GTK_CONTAINER(scroll), gtk_text_view_new());
  return scroll;
}

GtkWidget* newGroup(int items) {
  GtkWidget* frame = gtk_frame_new("group");
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  for (int i = 0; i < items; ++i) {
    gtk_box_pack_start(GTK_BOX(box), gtk_check_button_new_with_label("item"), FALSE, FALSE, 0);
  }
  gtk_container_add(GTK_CONTAINER(frame), box);
  return frame;
}

struct Kind {
  const char* name;
  GtkWidget* (*make)(int items);
};

constexpr Kind kKinds[] = {
    {"label", newLabel}, {"button", newButton}, {"edit", newEdit},   {"memo", newMemo},
    {"combo", newCombo}, {"check", newCheck},   {"group", newGroup},
};

gboolean presentWhenMapped(GtkWidget* window, GdkEvent*, gpointer) {
  gtk_window_present(GTK_WINDOW(window));
  return FALSE;
}

int usage() {
  std::fprintf(stderr,
               "usage: bare_window WIDTHxHEIGHT KIND=COUNT[xITEMS]... [font=DESCRIPTION]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  int width = 0, height = 0;
  if (argc < 2 || std::sscanf(argv[1], "%dx%d", &width, &height) != 2) return usage();
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(window), kTitle);
  GtkWidget* fixed = gtk_fixed_new();
  gtk_widget_set_size_request(fixed, width, height);
  gtk_container_add(GTK_CONTAINER(window), fixed);
  int slot = 0;
  std::vector<GtkWidget*> labels;
  size_t fonts = 0;
  for (int a = 2; a < argc; ++a) {
    const char* equals = std::strchr(argv[a], '=');
    if (!equals) return usage();
    const std::string name(argv[a], static_cast<size_t>(equals - argv[a]));
    if (name == "font") {
      if (fonts >= labels.size()) return usage();
      PangoFontDescription* font = pango_font_description_from_string(equals + 1);
      gtk_widget_modify_font(labels[fonts++], font);
      pango_font_description_free(font);
      continue;
    }
    int count = 0, items = 0;
    if (std::sscanf(equals + 1, "%dx%d", &count, &items) < 1) return usage();
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
      if (name == k.name) kind = &k;
    }
    if (!kind) return usage();
    for (int i = 0; i < count; ++i, ++slot) {
      GtkWidget* widget = kind->make(items);
      if (GTK_IS_LABEL(widget)) labels.push_back(widget);
      gtk_fixed_put(GTK_FIXED(fixed), widget, (slot % 12) * 130, (slot / 12) * 30);
    }
  }
  g_signal_connect(window, "map-event", G_CALLBACK(presentWhenMapped), nullptr);
  g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
  gtk_widget_show_all(window);
  gtk_main();
  return 0;
}
