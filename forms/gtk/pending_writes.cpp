// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/gtk/pending_writes.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "forms/gtk/peer.h"

namespace forms::gtk {

namespace {

// The order in which a control's changed aspects are written: that of building a widget up
// (the items before the index that selects one), each item's tick after the items, the window
// brought to the front once it is shown.
constexpr Aspect kWriteOrder[] = {
    Aspect::Bounds,     Aspect::Enabled,        Aspect::Hint,         Aspect::Font,
    Aspect::TextColour, Aspect::Caption,        Aspect::Text,         Aspect::Lines,
    Aspect::Items,      Aspect::ItemIndex,      Aspect::Checked,      Aspect::ItemChecked,
    Aspect::ReadOnly,   Aspect::AccessibleName, Aspect::LabelledBy,   Aspect::TabOrder,
    Aspect::Values,     Aspect::Visible,        Aspect::BringToFront,
};

constexpr std::uint32_t bit(Aspect aspect) { return 1u << static_cast<unsigned>(aspect); }

}  // namespace

PendingWrites& PendingWrites::instance() {
  static PendingWrites pending;
  return pending;
}

void PendingWrites::hold(Peer& peer, Aspect aspect, int index) {
  auto it = std::find_if(entries_.begin(), entries_.end(),
                         [&](const Entry& e) { return e.peer == &peer; });
  if (it == entries_.end()) it = entries_.insert(entries_.end(), Entry{&peer, 0, {}});
  it->aspects |= bit(aspect);
  if (aspect == Aspect::ItemChecked &&
      std::find(it->items.begin(), it->items.end(), index) == it->items.end()) {
    it->items.push_back(index);
  }
}

void PendingWrites::forget(const Peer& peer) {
  std::erase_if(entries_, [&](const Entry& e) { return e.peer == &peer; });
  for (Entry& e : writing_) {
    if (e.peer == &peer) e.peer = nullptr;
  }
}

void PendingWrites::end() {
  if (depth_ > 0) --depth_;
  flush();
}

void PendingWrites::flush() {
  // A write may run GTK's signals, and through them more writes: each round takes what is held
  // at its start.
  std::string firstError;
  while (!entries_.empty() && writing_.empty()) {
    writing_.swap(entries_);
    for (size_t i = 0; i < writing_.size(); ++i) {
      if (!writing_[i].peer) continue;
      try {
        write(writing_[i]);
      } catch (const std::exception& e) {
        if (firstError.empty()) firstError = e.what();
      } catch (...) {
        if (firstError.empty()) firstError = "Unknown error";
      }
    }
    writing_.clear();
  }
  if (!firstError.empty()) throw std::runtime_error(firstError);
}

void PendingWrites::write(const Entry& entry) {
  for (Aspect aspect : kWriteOrder) {
    if (!(entry.aspects & bit(aspect))) continue;
    if (aspect == Aspect::ItemChecked) {
      for (int item : entry.items) entry.peer->writeNow(aspect, item);
    } else {
      entry.peer->writeNow(aspect, -1);
    }
  }
}

}  // namespace forms::gtk
