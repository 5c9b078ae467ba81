// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What joymap will do with each control of a stick under a map, as a short note beside the
// control: the map is read through the map-language model, and the line that wins a control's
// source tells what it drives.
#pragma once

#include <string>
#include <string_view>

#include "mapfile/map_check.h"
#include "mapfile/map_language.h"

namespace tandrel {

class MapPreview {
 public:
  explicit MapPreview(std::string_view mapText);

  // "→ axis 2 (Z throttle), inverted, deadzone 10", "not used", and the lines for the same
  // source that lose to the one that wins: "; dead: axis 6 (axis 2 takes this source)".
  std::string axisNote(StickIds stick, int source) const;
  // "B5 → types g; shifted → types [f1]", "shift button", "not used".
  std::string buttonNote(StickIds stick, int source) const;

 private:
  const joymap::SlotWinner* winner(StickIds stick, bool shifted, bool axis, int source) const;
  const joymap::Mapping& mappingOf(size_t statement) const;

  joymap::ParsedMap map_;
  joymap::Winners winners_;
};

}  // namespace tandrel
