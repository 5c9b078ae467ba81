// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Widget writes held back while a handler runs. A handler often sets a control and then sets it
// again (an editor reset to empty, then filled from a file): each write would lay out, restyle
// and invalidate the widget, and only the state at the handler's end is ever drawn. Held back,
// each changed aspect of a control is written once, from the control's final state, when the
// outermost handler ends or before a dialog opens on top of the window.
#pragma once

#include <cstdint>
#include <vector>

#include "forms/control.h"

namespace forms::gtk {

class Peer;

class PendingWrites {
 public:
  // The one of the process: GTK shows every window of a program from one thread.
  static PendingWrites& instance();

  bool holding() const { return depth_ > 0; }
  void begin() { ++depth_; }
  // Ends one hold and writes everything held back, also when an outer hold goes on (a handler
  // run from a dialog's loop shows its changes in the window beneath at once). Throws the first
  // error of a write, after every other write has been done.
  void end();
  // Writes everything held back; throws as end() does.
  void flush();

  void hold(Peer& peer, Aspect aspect, int index);
  // The peer is going away: nothing more is written to it.
  void forget(const Peer& peer);

 private:
  struct Entry {
    Peer* peer;
    std::uint32_t aspects = 0;
    std::vector<int> items;  // of Aspect::ItemChecked
  };
  static void write(const Entry& entry);

  std::vector<Entry> entries_;
  std::vector<Entry> writing_;
  int depth_ = 0;
};

}  // namespace forms::gtk
