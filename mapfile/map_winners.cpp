// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Which lines take effect: joymap keeps one entry per source and layer (a button has one for its
// press and one for its release), and a later line overwrites an earlier one.
#include <cstdint>
#include <unordered_map>

#include "mapfile/map_language.h"

namespace tandrel::joymap {

namespace {

// One number per slot, for the lookup: the fields fit in 64 bits with room to spare.
std::uint64_t keyOf(const SourceSlot& s) {
  return static_cast<std::uint64_t>(s.vendor & 0xffff) << 48 |
         static_cast<std::uint64_t>(s.product & 0xffff) << 32 |
         static_cast<std::uint64_t>(s.source & 0xffff) << 16 | (s.shifted ? 4u : 0u) |
         (s.axis ? 2u : 0u) | (s.release ? 1u : 0u);
}

}  // namespace

Winners whichLinesWin(const ParsedMap& map) {
  Winners winners;
  std::unordered_map<std::uint64_t, size_t> slotOf;
  const auto fill = [&](const SourceSlot& slot, size_t index) {
    const auto [found, fresh] = slotOf.try_emplace(keyOf(slot), winners.slots.size());
    if (fresh) {
      winners.slots.push_back({slot, index, {}});
    } else {
      SlotWinner& w = winners.slots[found->second];
      w.beaten.push_back(w.statement);
      w.statement = index;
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
  std::vector<bool> wins(map.statements.size(), false);
  for (const SlotWinner& w : winners.slots) wins[w.statement] = true;
  for (const size_t i : filled) {
    if (!wins[i]) winners.dead.push_back(i);
  }
  return winners;
}

}  // namespace tandrel::joymap
