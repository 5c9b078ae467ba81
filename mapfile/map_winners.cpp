// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Which lines take effect: joymap keeps one entry per source and layer (a button has one for its
// press and one for its release), and a later line overwrites an earlier one.
#include <cstdint>
#include <vector>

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

// The slots met so far: open addressing in one block, sized once for the map, as a node per slot
// would cost an allocation for every line. An entry holds a slot's place in Winners::slots, whose
// key is read back from there.
class SlotTable {
 public:
  SlotTable(const std::vector<SlotWinner>& slots, size_t most) : slots_(slots) {
    size_t size = 16;
    shift_ = 60;
    // At most four entries in five taken: the probes stay short and the block small, as it is
    // filled and freed on every check.
    while (size < most + most / 4) {
      size *= 2;
      --shift_;
    }
    places_.assign(size, kFree);
    mask_ = size - 1;
  }
  // The place of the slot in Winners::slots; a slot met for the first time is given the place
  // after the last.
  size_t find(std::uint64_t key) {
    // Fibonacci hashing spreads keys that differ in a few high or low bits alike.
    size_t at = static_cast<size_t>((key * 0x9e3779b97f4a7c15ULL) >> shift_);
    while (places_[at] != kFree && keyOf(slots_[places_[at]].slot) != key) at = (at + 1) & mask_;
    if (places_[at] == kFree) places_[at] = static_cast<std::uint32_t>(slots_.size());
    return places_[at];
  }

 private:
  static constexpr std::uint32_t kFree = UINT32_MAX;
  const std::vector<SlotWinner>& slots_;
  std::vector<std::uint32_t> places_;
  size_t mask_ = 0;
  int shift_ = 0;  // keeps the top bits of the product, as many as the table needs
};

// The statements that fill a slot, and how many slots they fill at most.
std::vector<size_t> fillingLines(const ParsedMap& map, size_t& slots) {
  std::vector<size_t> filled;
  filled.reserve(map.statements.size());
  slots = 0;
  for (size_t i = 0; i < map.statements.size(); ++i) {
    const Statement& st = map.statements[i];
    if (st.skipped || st.refused || !st.mapping) continue;
    const Mapping& m = *st.mapping;
    if (m.kind == StatementKind::Shift || !m.sourceArrives) continue;
    filled.push_back(i);
    slots += m.kind == StatementKind::Axis ? 1 : 2;
  }
  return filled;
}

}  // namespace

Winners whichLinesWin(const ParsedMap& map) {
  Winners winners;
  size_t most = 0;
  const std::vector<size_t> filled = fillingLines(map, most);
  SlotTable slotOf(winners.slots, most);
  const auto fill = [&](const SourceSlot& slot, size_t index) {
    const size_t place = slotOf.find(keyOf(slot));
    if (place == winners.slots.size()) {
      winners.slots.push_back({slot, index, {}});
    } else {
      SlotWinner& w = winners.slots[place];
      w.beaten.push_back(w.statement);
      w.statement = index;
    }
  };
  for (const size_t i : filled) {
    const Mapping& m = *map.statements[i].mapping;
    SourceSlot slot{m.vendor, m.product, m.shifted, m.kind == StatementKind::Axis, m.source, false};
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
