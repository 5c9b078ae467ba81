// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/stick_view.h"

#include <algorithm>

namespace forms {

namespace {

// Keeps the shown sticks and calls notify only on a real change: each setter of a single item
// finds it by index, returns when the index is out of range or the value is already there, and
// otherwise stores it. Axis positions and button presses go out as Aspect::Values, everything else
// as Aspect::Items.
template <typename T>
T* at(std::vector<T>& items, int index) {
  if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(index)];
}

}  // namespace

void StickView::setSticks(std::vector<Stick> sticks) {
  if (sticks == sticks_) return;
  sticks_ = std::move(sticks);
  notify(Aspect::Items);
}

// The pointer leads into sticks_, so it must not be kept across setSticks.
StickView::Stick* StickView::stickAt(int stick) { return at(sticks_, stick); }

void StickView::setAxisValue(int stick, int axis, int value) {
  Stick* s = stickAt(stick);
  Axis* a = s ? at(s->axes, axis) : nullptr;
  // Clamped before the comparison, so 40000 on an axis already at 32767 is no change and notifies
  // nobody.
  value = std::clamp(value, -kAxisLimit, kAxisLimit);
  if (!a || a->value == value) return;
  a->value = value;
  notify(Aspect::Values);
}

void StickView::setPressed(int stick, int button, bool pressed) {
  Stick* s = stickAt(stick);
  Button* b = s ? at(s->buttons, button) : nullptr;
  if (!b || b->pressed == pressed) return;
  b->pressed = pressed;
  notify(Aspect::Values);
}

void StickView::setState(int stick, std::string state) {
  Stick* s = stickAt(stick);
  if (!s || s->state == state) return;
  s->state = std::move(state);
  notify(Aspect::Items);
}

void StickView::setAxisNote(int stick, int axis, std::string note) {
  Stick* s = stickAt(stick);
  Axis* a = s ? at(s->axes, axis) : nullptr;
  if (!a || a->note == note) return;
  a->note = std::move(note);
  notify(Aspect::Items);
}

void StickView::setButtonNote(int stick, int button, std::string note) {
  Stick* s = stickAt(stick);
  Button* b = s ? at(s->buttons, button) : nullptr;
  if (!b || b->note == note) return;
  b->note = std::move(note);
  notify(Aspect::Items);
}

}  // namespace forms
