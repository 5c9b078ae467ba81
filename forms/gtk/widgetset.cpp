// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/widgetset.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "forms/gtk/busy_pointer.h"
#include "forms/gtk/dialogs.h"
#include "forms/gtk/form_peer.h"
#include "forms/gtk/pending_writes.h"

namespace forms::gtk {

struct Widgetset::State {
  std::vector<std::unique_ptr<FormPeer>> forms;
  // quit() came while no loop ran: the next runLoop() returns at once.
  bool quitPending = false;
  BusyPointer busyPointer;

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
}

Widgetset::~Widgetset() = default;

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

void Widgetset::setIcon(const std::vector<std::string_view>& pngFiles) {
  GList* icons = nullptr;
  for (std::string_view png : pngFiles) {
    GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
    const bool written = gdk_pixbuf_loader_write(
        loader, reinterpret_cast<const guchar*>(png.data()), png.size(), nullptr);
    // Closed once in any case; a picture that does not decode is left out.
    const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
    GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
    if (pixbuf) icons = g_list_append(icons, g_object_ref(pixbuf));
    g_object_unref(loader);
  }
  // The default list reaches every window, dialogs included, that has no icon of its own.
  gtk_window_set_default_icon_list(icons);
  g_list_free_full(icons, g_object_unref);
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
