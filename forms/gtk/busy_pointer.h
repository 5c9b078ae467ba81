// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The busy pointer: while a handler waits for something slow, the program's windows show the
// watch pointer. The event loop does not run meanwhile, so the change is sent to the X server at
// once instead of waiting for the next loop iteration.
#pragma once

#include <gtk/gtk.h>

#include <vector>

namespace forms::gtk {

class BusyPointer {
 public:
  BusyPointer() = default;
  ~BusyPointer() { hide(); }
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

  // Covers each window on screen with an input-only window that carries the watch pointer, so
  // the pointer changes over every control too, whatever pointer the control's own window sets.
  void show(const std::vector<GtkWindow*>& windows);
  void hide();
  bool shown() const { return !covers_.empty(); }
  const std::vector<GdkWindow*>& covers() const { return covers_; }

 private:
  std::vector<GdkWindow*> covers_;
};

}  // namespace forms::gtk
