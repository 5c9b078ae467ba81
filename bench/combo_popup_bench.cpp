// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// How long a combo box of the widgetset takes to open its pop-up, by the number of items, as a
// list (the game chooser) and as a menu (the other boxes). A menu measures its items again for
// each one added, so it is measured only up to a bound.
//
//   combo_popup_bench [MENU_LIMIT] [RUNS]
#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/gtk/widgetset.h"
#include "timing.h"

namespace {

using tandrel::bench::median;
using tandrel::bench::msSince;

void pump() {
  while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

GtkWidget* mappedPopup() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w; w = w->next) {
    GtkWindowType type;
    g_object_get(w->data, "type", &type, nullptr);
    if (type == GTK_WINDOW_POPUP && gtk_widget_get_mapped(GTK_WIDGET(w->data))) {
      found = GTK_WIDGET(w->data);
    }
  }
  g_list_free(windows);
  return found;
}

// The combo box widget of the form: the only one.
GtkWidget* comboIn(GtkWidget* widget) {
  if (GTK_IS_COMBO_BOX(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  GtkWidget* found = nullptr;
  for (GList* c = children; c && !found; c = c->next) found = comboIn(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

// Milliseconds from asking for the pop-up until it is on screen and drawn.
double timePopup(forms::gtk::Widgetset& widgetset, bool asList, int items) {
  forms::Application application(widgetset);
  forms::Form form(application, "bench");
  form.setBounds({0, 0, 500, 200});
  auto& combo = form.add<forms::ComboBox>("chooser");
  combo.setBounds({10, 10, 450, 0});
  combo.setListPopup(asList);
  std::vector<std::string> entries;
  for (int n = 0; n < items; ++n) entries.push_back("game " + std::to_string(n) + "|/maps/m.map");
  combo.assignItems(std::move(entries));
  widgetset.attach(form);
  form.show();
  pump();
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* box = nullptr;
  for (GList* w = windows; w && !box; w = w->next) box = comboIn(GTK_WIDGET(w->data));
  g_list_free(windows);
  if (!box) {
    std::fprintf(stderr, "no combo box on screen\n");
    std::exit(1);
  }
  // The rows come in once the window is shown.
  while (gtk_tree_model_iter_n_children(gtk_combo_box_get_model(GTK_COMBO_BOX(box)), nullptr) <
         items) {
    gtk_main_iteration_do(TRUE);
  }
  pump();

  const auto start = std::chrono::steady_clock::now();
  gtk_combo_box_popup(GTK_COMBO_BOX(box));
  while (!mappedPopup()) gtk_main_iteration_do(TRUE);
  GtkWidget* popup = mappedPopup();
  gdk_window_process_updates(gtk_widget_get_window(popup), TRUE);
  pump();
  const double ms = msSince(start);
  gtk_combo_box_popdown(GTK_COMBO_BOX(box));
  pump();
  widgetset.detach(form);
  pump();
  return ms;
}

}  // namespace

int main(int argc, char** argv) {
  const int menuLimit = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int runs = argc > 2 ? std::atoi(argv[2]) : 3;
  forms::gtk::Widgetset widgetset(&argc, &argv);
  std::printf("%8s  %14s  %14s   (median of %d runs, ms from popup() to drawn)\n", "items",
              "list pop-up", "menu pop-up", runs);
  for (int items : {1000, 2500, 5000, 10000, 16000}) {
    std::vector<double> list, menu;
    for (int r = 0; r < runs; ++r) {
      list.push_back(timePopup(widgetset, true, items));
      if (items <= menuLimit) menu.push_back(timePopup(widgetset, false, items));
    }
    if (menu.empty()) {
      std::printf("%8d  %14.1f  %14s\n", items, median(list), "-");
    } else {
      std::printf("%8d  %14.1f  %14.1f\n", items, median(list), median(menu));
    }
    std::fflush(stdout);
  }
  return 0;
}
