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

// A button's source runs from -288 (key code 0) up, an axis's from 0: biased, every source fits
// 24 bits of the key.
constexpr int kSourceBias = 512;

// One number per slot, for the lookup, that holds the whole slot.
std::uint64_t keyOf(const SourceSlot& s) {
  return static_cast<std::uint64_t>(s.vendor & 0xffff) << 48 |
         static_cast<std::uint64_t>(s.product & 0xffff) << 32 |
         static_cast<std::uint64_t>((s.source + kSourceBias) & 0xffffff) << 8 |
         (s.shifted ? 4u : 0u) | (s.axis ? 2u : 0u) | (s.release ? 1u : 0u);
}

SourceSlot slotOf(std::uint64_t key) {
  return {.vendor = static_cast<int>(key >> 48 & 0xffff),
          .product = static_cast<int>(key >> 32 & 0xffff),
          .shifted = (key & 4) != 0,
          .axis = (key & 2) != 0,
          .source = static_cast<int>(key >> 8 & 0xffffff) - kSourceBias,
          .release = (key & 1) != 0};
}

}  // namespace

void WinnerTally::reserve(size_t statements) {
  // A button line fills two slots at most.
  const size_t slots = std::min<size_t>(2 * statements, size_t{1} << 24);
  slots_.reserve(slots);
  filled_.reserve(statements);
  // Most lines fill one slot; the table, at most half full, grows if they fill more. A map of
  // millions of blank lines fills none, so the table starts at 4 MB at most.
  const size_t entries = std::min<size_t>(2 * statements, size_t{1} << 20);
  if (entries > table_.size()) grow(entries);
}

size_t WinnerTally::placeOf(std::uint64_t key) const {
  return key * 0x9e3779b97f4a7c15u >> 32 & (table_.size() - 1);
}

void WinnerTally::grow(size_t atLeast) {
  size_t size = std::max<size_t>(64, table_.size());
  while (size < atLeast) size *= 2;
  table_.assign(size, 0);
  for (size_t i = 0; i < slots_.size(); ++i) {
    size_t at = placeOf(slots_[i].key);
    while (table_[at] != 0) at = (at + 1) & (size - 1);
    table_[at] = static_cast<std::uint32_t>(i + 1);
  }
}

void WinnerTally::fill(std::uint64_t key, std::uint32_t place) {
  if (2 * (slots_.size() + 1) > table_.size()) grow(2 * table_.size());
  const size_t mask = table_.size() - 1;
  size_t at = placeOf(key);
  while (table_[at] != 0 && slots_[table_[at] - 1].key != key) at = (at + 1) & mask;
  if (table_[at] == 0) {
    slots_.push_back({key, place, 0});
    table_[at] = static_cast<std::uint32_t>(slots_.size());
    return;
  }
  Slot& slot = slots_[table_[at] - 1];
  beaten_.push_back({slot.winner, slot.lastBeaten});
  slot.lastBeaten = static_cast<std::uint32_t>(beaten_.size());
  slot.winner = place;
}

bool WinnerTally::add(const Statement& st, size_t index) {
  if (st.skipped || st.refused || !st.mapping) return false;
  const Mapping& m = *st.mapping;
  if (m.kind == StatementKind::Shift || !m.sourceArrives) return false;
  SourceSlot slot{m.vendor, m.product, m.shifted, m.kind == StatementKind::Axis, m.source, false};
  filled_.push_back(index);
  const auto place = static_cast<std::uint32_t>(filled_.size() - 1);
  if (slot.axis) {
    fill(keyOf(slot), place);
    return true;
  }
  if (m.onPress) fill(keyOf(slot), place);
  slot.release = true;
  if (m.onRelease) fill(keyOf(slot), place);
  return true;
}

void WinnerTally::clear() {
  slots_.clear();
  beaten_.clear();
  table_.clear();
  filled_.clear();
}

Winners WinnerTally::finish() {
  Winners winners;
  winners.slots.reserve(slots_.size());
  std::vector<bool> wins(filled_.size(), false);
  for (const Slot& s : slots_) {
    SlotWinner& w = winners.slots.emplace_back();
    w.slot = slotOf(s.key);
    w.statement = filled_[s.winner];
    wins[s.winner] = true;
    for (std::uint32_t link = s.lastBeaten; link != 0; link = beaten_[link - 1].previous) {
      w.beaten.push_back(filled_[beaten_[link - 1].place]);
    }
    std::reverse(w.beaten.begin(), w.beaten.end());
  }
  for (size_t i = 0; i < filled_.size(); ++i) {
    if (!wins[i]) winners.dead.push_back(filled_[i]);
  }
  clear();
  return winners;
}

std::vector<WinnerTally::DeadLine> WinnerTally::finishDeadLines() {
  std::vector<bool> wins(filled_.size(), false);
  for (const Slot& s : slots_) wins[s.winner] = true;
  std::vector<DeadLine> dead;
  std::vector<std::uint32_t> deadPlaces;  // in filled_, in order
  for (size_t i = 0; i < filled_.size(); ++i) {
    if (wins[i]) continue;
    dead.push_back({filled_[i], {}});
    deadPlaces.push_back(static_cast<std::uint32_t>(i));
  }
  if (!dead.empty()) {
    for (const Slot& s : slots_) {
      // A statement fills a slot once, so the order within a slot's chain does not matter.
      for (std::uint32_t link = s.lastBeaten; link != 0; link = beaten_[link - 1].previous) {
        const std::uint32_t place = beaten_[link - 1].place;
        const auto found = std::lower_bound(deadPlaces.begin(), deadPlaces.end(), place);
        if (found == deadPlaces.end() || *found != place) continue;
        std::vector<size_t>& by = dead[static_cast<size_t>(found - deadPlaces.begin())].beatenBy;
        const size_t winner = filled_[s.winner];
        if (std::find(by.begin(), by.end(), winner) == by.end()) by.push_back(winner);
      }
    }
  }
  clear();
  return dead;
}

Winners whichLinesWin(const ParsedMap& map) {
  WinnerTally tally;
  for (size_t i = 0; i < map.statements.size(); ++i) tally.add(map.statements[i], i);
  return tally.finish();
}

}  // namespace tandrel::joymap
