// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/widgetset.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <utility>
#include <vector>

#include "forms/form.h"
#include "forms/gtk/busy_pointer.h"
#include "forms/gtk/dialogs.h"
#include "forms/gtk/font_sharing.h"
#include "forms/gtk/form_peer.h"
#include "forms/gtk/metrics_sharing.h"
#include "forms/gtk/notice.h"
#include "forms/gtk/pending_writes.h"

namespace forms::gtk {

namespace {

constexpr const char* kIconGiven = "forms-icon-given";

// The window icon reaches the window manager as _NET_WM_ICON alone, written on each normal
// window just before it is first mapped, dialogs included. gtk_window_set_default_icon_list()
// would also draw the largest icon into a pixmap for WM_HINTS, which only window managers older
// than _NET_WM_ICON read: 384 KB of shared memory for the drawing, and 4 M instructions, at
// start-up.
gboolean giveIconOnMap(GSignalInvocationHint*, guint, const GValue* params, gpointer icons) {
  GObject* object = static_cast<GObject*>(g_value_get_object(&params[0]));
  if (!GTK_IS_WINDOW(object)) return TRUE;
  GtkWindow* window = GTK_WINDOW(object);
  // Pop-ups are not managed; a window with an icon (or icon list) of its own keeps it.
  if (gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL || gtk_window_get_icon(window)) {
    return TRUE;
  }
  GdkWindow* drawable = gtk_widget_get_window(GTK_WIDGET(window));
  if (!drawable || g_object_get_data(G_OBJECT(drawable), kIconGiven)) return TRUE;
  gdk_window_set_icon_list(drawable, static_cast<GList*>(icons));
  g_object_set_data(G_OBJECT(drawable), kIconGiven, GINT_TO_POINTER(1));
  return TRUE;
}

void (*lastWords)() = nullptr;

// In place of GDK's handler, which ends the program by exit(): that runs the destructors of
// objects whose widgets the lost display took with it.
int onDisplayLost(Display*) {
  if (lastWords) lastWords();
  std::fprintf(stderr, "%s: the connection to the X display was lost\n", g_get_prgname());
  _exit(1);
}

}  // namespace

void whenDisplayLost(void (*last)()) { lastWords = last; }

struct Widgetset::State {
  std::vector<std::unique_ptr<FormPeer>> forms;
  // quit() came while no loop ran: the next runLoop() returns at once.
  bool quitPending = false;
  BusyPointer busyPointer;
  // The window icon at each size, and the hook that gives it to each window.
  GList* icons = nullptr;
  guint mapSignal = 0;
  gulong iconHook = 0;

  ~State() {
    if (iconHook) g_signal_remove_emission_hook(mapSignal, iconHook);
    g_list_free_full(icons, g_object_unref);
  }

  // Dialogs stay above the active window, else above the main window while it is shown.
  GtkWindow* dialogParent() const {
    for (const auto& form : forms) {
      if (gtk_window_is_active(form->window())) return form->window();
    }
    for (const auto& form : forms) {
      if (form->form().isMainForm() && gtk_widget_get_visible(form->outer())) return form->window();
    }
    return nullptr;
  }
};

Widgetset::Widgetset(int* argc, char*** argv) : state_(std::make_unique<State>()) {
  if (!gtk_init_check(argc, argv)) throw std::runtime_error("Cannot open the display");
  XSetIOErrorHandler(onDisplayLost);
  setFontMapResolutionFromScreen(true);
  setMetricsSharing(true);
}

Widgetset::~Widgetset() { dismissNotice(); }

void Widgetset::attach(Form& form) {
  detach(form);
  Scale scale = form.application().scaled() ? screenScale() : Scale{};
  state_->forms.push_back(std::make_unique<FormPeer>(form, scale));
}

void Widgetset::detach(Form& form) {
  std::erase_if(state_->forms, [&](const auto& peer) { return &peer->form() == &form; });
}

void Widgetset::beginUpdates() { PendingWrites::instance().begin(); }
void Widgetset::endUpdates() { PendingWrites::instance().end(); }

// A dialog, and the busy pointer while the program waits, show over what the handler has done
// so far.
void Widgetset::messageBox(const std::string& text) {
  PendingWrites::instance().flush();
  runMessageBox(state_->dialogParent(), text);
}

bool Widgetset::confirm(const std::string& text, const std::string& proceed,
                        const std::string& cancel) {
  PendingWrites::instance().flush();
  return runConfirm(state_->dialogParent(), text, proceed, cancel);
}

int Widgetset::choose(const std::string& text, const std::vector<std::string>& answers) {
  PendingWrites::instance().flush();
  return runChoice(state_->dialogParent(), text, answers);
}

// Beside the control's widget; a control not on screen has its window's notice at the window.
void Widgetset::notice(const Control& near, const std::string& text) {
  PendingWrites::instance().flush();
  const auto* peer = dynamic_cast<const Peer*>(near.peer());
  GtkWidget* widget = peer ? peer->outer() : nullptr;
  if (!widget || !gtk_widget_get_mapped(widget)) {
    const auto* formPeer = dynamic_cast<const Peer*>(near.form().peer());
    widget = formPeer ? formPeer->outer() : nullptr;
  }
  showNotice(widget, text);
}

std::optional<std::string> Widgetset::runFileDialog(const FileDialog& dialog) {
  PendingWrites::instance().flush();
  return runFileChooser(state_->dialogParent(), dialog);
}

ErrorAnswer Widgetset::errorDialog(const std::string& text) {
  PendingWrites::instance().flush();
  return runErrorDialog(state_->dialogParent(), text);
}

void Widgetset::setBusy(bool busy) {
  PendingWrites::instance().flush();
  if (!busy) {
    state_->busyPointer.hide();
    return;
  }
  std::vector<GtkWindow*> windows;
  for (const auto& form : state_->forms) windows.push_back(form->window());
  state_->busyPointer.show(windows);
}

void Widgetset::setIcon(const std::vector<IconImage>& sizes) {
  GList* icons = nullptr;
  for (const IconImage& size : sizes) {
    // A picture whose pixels do not fill it is left out. The pixbuf shows the pixels where they
    // are, read-only, without a copy.
    if (size.width <= 0 || size.height <= 0 ||
        size.rgba.size() != static_cast<std::size_t>(size.width) * size.height * 4) {
      continue;
    }
    const auto* pixels = reinterpret_cast<const guchar*>(size.rgba.data());
    icons = g_list_append(icons,
                          gdk_pixbuf_new_from_data(pixels, GDK_COLORSPACE_RGB, TRUE, 8, size.width,
                                                   size.height, size.width * 4, nullptr, nullptr));
  }
  if (state_->iconHook) g_signal_remove_emission_hook(state_->mapSignal, state_->iconHook);
  g_list_free_full(std::exchange(state_->icons, icons), g_object_unref);
  // The signal exists once the widget class does, which no widget may have made yet.
  gpointer widgetClass = g_type_class_ref(GTK_TYPE_WIDGET);
  state_->mapSignal = g_signal_lookup("map", GTK_TYPE_WIDGET);
  g_type_class_unref(widgetClass);
  state_->iconHook =
      g_signal_add_emission_hook(state_->mapSignal, 0, giveIconOnMap, state_->icons, nullptr);
}

void Widgetset::runLoop() {
  if (std::exchange(state_->quitPending, false)) return;
  gtk_main();
}

void Widgetset::quit() {
  if (gtk_main_level() > 0) {
    gtk_main_quit();
  } else {
    state_->quitPending = true;
  }
}

}  // namespace forms::gtk
