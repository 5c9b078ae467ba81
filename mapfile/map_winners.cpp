// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Which lines take effect: joymap keeps one entry per source and layer (a button has one for its
// press and one for its release), and a later line overwrites an earlier one.
#include <algorithm>

#include "mapfile/map_language.h"

namespace tandrel::joymap {

Winners whichLinesWin(const ParsedMap& map) {
  Winners winners;
  const auto fill = [&](const SourceSlot& slot, size_t index) {
    const auto found = std::find_if(winners.slots.begin(), winners.slots.end(),
                                    [&](const SlotWinner& w) { return w.slot == slot; });
    if (found == winners.slots.end()) {
      winners.slots.push_back({slot, index, {}});
    } else {
      found->beaten.push_back(found->statement);
      found->statement = index;
    }
  };
  std::vector<size_t> filled;
  for (size_t i = 0; i < map.statements.size(); ++i) {
    const Statement& st = map.statements[i];
    if (st.skipped || st.refused || !st.mapping) continue;
    const Mapping& m = *st.mapping;
    if (m.kind == StatementKind::Shift || !m.sourceArrives) continue;
    SourceSlot slot{m.vendor, m.product, m.shifted, m.kind == StatementKind::Axis, m.source, false};
    filled.push_back(i);
    if (slot.axis) {
      fill(slot, i);
      continue;
    }
    if (m.onPress) fill(slot, i);
    slot.release = true;
    if (m.onRelease) fill(slot, i);
  }
  for (const size_t i : filled) {
    const bool wins = std::any_of(winners.slots.begin(), winners.slots.end(),
                                  [i](const SlotWinner& w) { return w.statement == i; });
    if (!wins) winners.dead.push_back(i);
  }
  return winners;
}

}  // namespace tandrel::joymap
