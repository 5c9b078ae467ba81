// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Which lines take effect: joymap keeps one entry per source and layer (a button has one for its
// press and one for its release), and a later line overwrites an earlier one.
#include <algorithm>
#include <cstdint>
#include <utility>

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

void WinnerTally::reserve(size_t statements) {
  // A button line fills two slots at most.
  const size_t slots = std::min<size_t>(2 * statements, size_t{1} << 24);
  winners_.slots.reserve(slots);
  winnerPlace_.reserve(slots);
  filled_.reserve(statements);
  if (statements > table_.size()) grow(statements);
}

size_t WinnerTally::placeOf(std::uint64_t key) const {
  return key * 0x9e3779b97f4a7c15u >> 32 & (table_.size() - 1);
}

void WinnerTally::grow(size_t atLeast) {
  size_t size = std::max<size_t>(64, table_.size());
  while (size < atLeast) size *= 2;
  std::vector<SlotEntry> old = std::exchange(table_, std::vector<SlotEntry>(size));
  for (const SlotEntry& e : old) {
    if (e.slot == kNoSlot) continue;
    size_t at = placeOf(e.key);
    while (table_[at].slot != kNoSlot) at = (at + 1) & (table_.size() - 1);
    table_[at] = e;
  }
}

void WinnerTally::fill(const SourceSlot& slot, size_t index) {
  if (2 * (winners_.slots.size() + 1) > table_.size()) grow(2 * table_.size());
  const std::uint64_t key = keyOf(slot);
  size_t at = placeOf(key);
  while (table_[at].slot != kNoSlot && table_[at].key != key) at = (at + 1) & (table_.size() - 1);
  if (table_[at].slot == kNoSlot) {
    table_[at] = {key, winners_.slots.size()};
    winners_.slots.push_back({slot, index, {}});
    winnerPlace_.push_back(filled_.size() - 1);
    return;
  }
  SlotWinner& w = winners_.slots[table_[at].slot];
  w.beaten.push_back(w.statement);
  w.statement = index;
  winnerPlace_[table_[at].slot] = filled_.size() - 1;
}

bool WinnerTally::add(const Statement& st, size_t index) {
  if (st.skipped || st.refused || !st.mapping) return false;
  const Mapping& m = *st.mapping;
  if (m.kind == StatementKind::Shift || !m.sourceArrives) return false;
  SourceSlot slot{m.vendor, m.product, m.shifted, m.kind == StatementKind::Axis, m.source, false};
  filled_.push_back(index);
  if (slot.axis) {
    fill(slot, index);
    return true;
  }
  if (m.onPress) fill(slot, index);
  slot.release = true;
  if (m.onRelease) fill(slot, index);
  return true;
}

Winners WinnerTally::finish() {
  Winners winners = std::exchange(winners_, {});
  std::vector<bool> wins(filled_.size(), false);
  for (const size_t place : winnerPlace_) wins[place] = true;
  for (size_t i = 0; i < filled_.size(); ++i) {
    if (!wins[i]) winners.dead.push_back(filled_[i]);
  }
  table_.clear();
  filled_.clear();
  winnerPlace_.clear();
  return winners;
}

Winners whichLinesWin(const ParsedMap& map) {
  WinnerTally tally;
  for (size_t i = 0; i < map.statements.size(); ++i) tally.add(map.statements[i], i);
  return tally.finish();
}

}  // namespace tandrel::joymap
