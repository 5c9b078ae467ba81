// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/map_preview.h"

namespace tandrel {

namespace {

using joymap::Mapping;
using joymap::TargetKind;

// What the virtual axes are, as the axis rows name them.
constexpr const char* kAxisNames[] = {
    "X roll", "Y up/down", "Z throttle", "Rx", "Ry", "Rz rudder", "", "",       "",
    "",       "",          "",           "",   "",   "",          "", "X hat0", "Y hat0"};

// Axis 2 gives "axis 2 (Z throttle)"; a number outside the table, or one with an empty name such
// as 7, gives the bare "axis 7".
std::string virtualAxis(int axis) {
  std::string text = "axis " + std::to_string(axis);
  // The range tests come first, since the last test reads the table at that index.
  if (axis >= 0 && axis < static_cast<int>(std::size(kAxisNames)) && *kAxisNames[axis]) {
    text += " (" + std::string(kAxisNames[axis]) + ")";
  }
  return text;
}

// The keys a key string presses, as the key-sequence fields take them: a letter as it is, any
// other key by its name in brackets, a bare key code by its number.
std::string pressedKeys(const std::vector<joymap::KeyEvent>& keys) {
  std::string text;
  for (const joymap::KeyEvent& key : keys) {
    // Releases are left out, so a key that goes down and up again shows once.
    if (key.release) continue;
    if (key.name.empty()) {
      text += "[#" + std::to_string(key.code) + "]";
    } else if (key.name.size() == 1) {
      text += key.name;
    } else {
      text += "[" + std::string(key.name) + "]";
    }
  }
  return text;
}

// Target numbers count from 0 and button labels from 1, so target 4 reads "button B5".
std::string buttonOutput(const Mapping& m) {
  switch (m.target) {
    case TargetKind::Keyboard:
      return m.keys.empty() ? "types nothing" : "types " + pressedKeys(m.keys);
    case TargetKind::JoyButton:
      return "button B" + std::to_string(m.targetNumber + 1);
    case TargetKind::JoyAxis:
      return virtualAxis(m.targetNumber);
    case TargetKind::Mouse:
      return "the mouse";
    case TargetKind::Joystick:
    case TargetKind::NoTarget:
      break;
  }
  return "nothing";
}

// Inversion and deadzone are told only for a joystick axis target; any other target reads as it
// would for a button.
std::string axisOutput(const Mapping& m) {
  if (m.target != TargetKind::JoyAxis) return buttonOutput(m);
  std::string text = virtualAxis(m.targetNumber);
  if (m.flags.invert) text += ", inverted";
  if (m.deadzone > 0) text += ", deadzone " + std::to_string(m.deadzone);
  return text;
}

}  // namespace

// The winners are worked out from map_, so map_ must stay declared before winners_: members are
// initialised in the order of their declaration.
MapPreview::MapPreview(std::string_view mapText)
    : map_(joymap::parseMap(mapText)), winners_(joymap::whichLinesWin(map_)) {}

// The index must be that of a statement that has a mapping; callers take it from the winners and
// the lines they beat.
const joymap::Mapping& MapPreview::mappingOf(size_t statement) const {
  return *map_.statements[statement].mapping;
}

// The pointer leads into winners_ and lives as long as this preview; null means that no line wins
// the slot.
const joymap::SlotWinner* MapPreview::winner(StickIds stick, bool shifted, bool axis,
                                             int source) const {
  const joymap::SourceSlot slot{stick.vendor, stick.product, shifted, axis, source, false};
  for (const joymap::SlotWinner& w : winners_.slots) {
    if (w.slot == slot) return &w;
  }
  return nullptr;
}

std::string MapPreview::axisNote(StickIds stick, int source) const {
  // joymap loads no part of a map it refuses.
  if (map_.refused) return "not used: joymap refuses this map";
  const joymap::SlotWinner* w = winner(stick, false, true, source);
  if (!w) return "not used";
  const Mapping& m = mappingOf(w->statement);
  std::string note = "→ " + axisOutput(m);
  if (!m.sourceArrives) note += " (joymap never gets this source)";
  // Each losing line is named by its virtual axis if it drives one, otherwise by its line number
  // in the map. The bracket names the winner the same way, but without a number when it drives no
  // axis.
  for (size_t beaten : w->beaten) {
    const Mapping& lost = mappingOf(beaten);
    note += "; dead: " + (lost.target == TargetKind::JoyAxis
                              ? "axis " + std::to_string(lost.targetNumber)
                              : "line " + std::to_string(map_.statements[beaten].firstLine));
    note += " (" +
            (m.target == TargetKind::JoyAxis ? "axis " + std::to_string(m.targetNumber)
                                             : std::string("another line")) +
            " takes this source)";
  }
  return note;
}

std::string MapPreview::buttonNote(StickIds stick, int source) const {
  if (map_.refused) return "not used: joymap refuses this map";
  // Shift lines are looked for in the statements themselves, passing over those skipped, refused
  // or without a mapping.
  bool shiftButton = false;
  for (const joymap::Statement& s : map_.statements) {
    if (s.skipped || s.refused || !s.mapping) continue;
    const Mapping& m = *s.mapping;
    if (m.kind == joymap::StatementKind::Shift && m.vendor == stick.vendor &&
        m.product == stick.product && m.source == source) {
      shiftButton = true;
    }
  }
  const joymap::SlotWinner* plain = winner(stick, false, false, source);
  const joymap::SlotWinner* shifted = winner(stick, true, false, source);
  std::string note;
  // A shift button hides the plain output, yet the shifted output and the dead lines below are
  // still added.
  if (shiftButton) {
    note = "shift button";
  } else if (plain) {
    note = "B" + std::to_string(source + 1) + " → " + buttonOutput(mappingOf(plain->statement));
  }
  // The separator depends on what came before: with no plain winner the note starts at "shifted
  // →".
  if (shifted) {
    note += (note.empty() ? "" : "; ") + std::string("shifted → ") +
            buttonOutput(mappingOf(shifted->statement));
  }
  // Lines beaten in the plain slot come before those beaten in the shifted one; either winner may
  // be null.
  for (const joymap::SlotWinner* w : {plain, shifted}) {
    if (!w) continue;
    for (size_t beaten : w->beaten) {
      note += "; dead: line " + std::to_string(map_.statements[beaten].firstLine) + " (line " +
              std::to_string(map_.statements[w->statement].firstLine) + " takes this button)";
    }
  }
  return note.empty() ? "not used" : note;
}

}  // namespace tandrel
