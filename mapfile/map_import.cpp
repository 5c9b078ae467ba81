// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_import.h"

#include <climits>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "editor/untranslatekeys.h"
#include "mapfile/map_origin.h"

namespace tandrel {

using joymap::Mapping;
using joymap::Statement;
using joymap::StatementKind;
using joymap::TargetKind;

namespace {

// The source box lists the axes 0 to 23.
constexpr int kAxisSources = 24;
// The extractor hands back at most this much of a key sequence.
constexpr size_t kSequenceBytes = 255;

using Reason = std::optional<std::string>;  // why a line cannot be shown; nothing when it can

std::string refusal(const Statement& st) {
  for (const joymap::Finding& f : st.findings) {
    if (f.severity == Severity::Refused) return "joymap refuses it: " + f.what;
  }
  return "joymap refuses it";
}

bool hasField(const Statement& st, std::string_view name) { return st.field(name) != nullptr; }

// What every axis and button line needs before the editor can show it.
Reason commonReason(const Statement& st, const Mapping& m, const StickFinder& findStick,
                    int& stick) {
  if (!hasField(st, "vendor") || !hasField(st, "product")) {
    return "the editor names joysticks by vendor and product";
  }
  if (!m.sourceArrives) return "joymap never gets events of its source";
  if (hasField(st, "plus") || hasField(st, "minus")) return "the editor has no plus= or minus=";
  stick = findStick(stickIdOf(m.vendor, m.product));
  if (stick < 0) return "its joystick " + stickIdOf(m.vendor, m.product) + " is not attached";
  return std::nullopt;
}

Reason axisReason(const Statement& st, const Mapping& m, const StickFinder& findStick,
                  ImportedAxis& axis) {
  if (m.target != TargetKind::JoyAxis)
    return "the editor's axes drive only axes of the virtual joystick";
  if (Reason r = commonReason(st, m, findStick, axis.stick)) return r;
  if (m.device != 0) return "the editor has one virtual joystick (device=0)";
  if (m.min != m.max) return "the editor has no min= and max=";
  const joymap::Flags& f = m.flags;
  if (f.press || f.release || f.autorelease || f.binary || f.trinary) {
    return "the editor's axes have no flags but invert and shift";
  }
  if (m.source < 0 || m.source >= kAxisSources) return "the editor's sources are 0 to 23";
  if (m.targetNumber < 0 || m.targetNumber >= kRows) return "the editor has axes 0 to 17";
  if (m.deadzone < 0) return "the editor has no negative deadzones";
  axis.source = m.source;
  axis.deadzone = m.deadzone;
  axis.inverted = f.invert;
  return std::nullopt;
}

// The key sequence comes back through the extractor after a save, which drops backslashes, ends
// the sequence at a "|" and reads an "=" as map syntax.
bool survivesRereading(const std::string& keys) {
  return keys.size() <= kSequenceBytes && keys.find_first_of("\\|=") == std::string::npos;
}

Reason buttonReason(const Statement& st, const Mapping& m, const StickFinder& findStick, int& stick,
                    ImportedButton& button) {
  if (Reason r = commonReason(st, m, findStick, stick)) return r;
  const joymap::Flags& f = m.flags;
  if (f.press || f.release || f.autorelease || f.invert || f.binary || f.trinary) {
    return "the editor's buttons have no flags but shift";
  }
  if (m.source < 0 || m.source >= kRows) return "the editor has buttons 0 to 17";
  const joymap::Field* keys = st.field("button");
  if (m.target == TargetKind::JoyButton) {
    if (m.device != 0) return "the editor has one virtual joystick (device=0)";
    if (!keys || m.targetNumber != m.source) {
      return "the editor passes each button on to the virtual button of its number";
    }
    button = {.keyboard = false, .keys = {}};
    return std::nullopt;
  }
  if (m.target != TargetKind::Keyboard)
    return "the editor's buttons type keys or pass the button on";
  if (!keys) return "the editor's keyboard buttons have a key string";
  const std::optional<std::string> sequence = untranslatekeys(keys->value);
  if (!sequence) return "the editor's key sequences cannot play this key string";
  if (!survivesRereading(*sequence)) return "its key sequence would not read back from a save";
  button = {.keyboard = true, .keys = *sequence};
  return std::nullopt;
}

class Importer {
 public:
  Importer(const joymap::ParsedMap& map, const StickFinder& findStick)
      : map_(map), findStick_(findStick), reasons_(map_.statements.size()) {
    out_.buttonSticks.fill(-1);
  }

  ImportedMap run() {
    findLastLines();
    for (const Statement& st : map_.statements) {
      out_.hasAxisLines |= st.kind == StatementKind::Axis;
      out_.hasButtonLines |= st.kind == StatementKind::Button || st.kind == StatementKind::Shift;
    }
    readShiftLine();
    readUnshiftedAxes();
    readShiftedAxes();
    readButtons();
    keepWhatWouldNotReadBack();
    collectUnshown();
    return std::move(out_);
  }

 private:
  using Key = std::tuple<int, int, bool, bool, int>;
  static Key keyOf(const SourceKey& k) {
    return {k.vendor, k.product, k.shifted, k.axis, k.source};
  }

  // Of the lines on one source, joymap keeps the last; of shift lines, the last one counts.
  void findLastLines() {
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (const auto key = sourceKeyOf(st)) lastOnSource_[keyOf(*key)] = i;
      if (st.kind == StatementKind::Shift && st.mapping && !st.refused && !st.skipped) {
        lastShift_ = i;
      }
    }
  }

  // Lines joymap reads and keeps, whose mapping the editor may take; the reason otherwise.
  Reason deadReason(size_t i) const {
    const Statement& st = map_.statements[i];
    if (st.skipped) return "joymap never reads it: it stands after an include";
    if (st.refused) return refusal(st);
    if (!st.mapping) return "the editor cannot show it";
    if (const auto key = sourceKeyOf(st); key && lastOnSource_.at(keyOf(*key)) != i) {
      return "a later line drives the same source, so joymap ignores this one";
    }
    return std::nullopt;
  }

  void readShiftLine() {
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (st.kind != StatementKind::Shift) continue;
      if (Reason r = deadReason(i)) {
        reasons_[i] = r;
      } else if (!lastShift_ || *lastShift_ != i) {
        reasons_[i] = "a later shift line sets the shift button";
      } else if (Reason r = shiftReason(st)) {
        reasons_[i] = r;
      } else {
        shown_.insert(i);
      }
    }
  }

  Reason shiftReason(const Statement& st) {
    const Mapping& m = *st.mapping;
    if (!hasField(st, "vendor") || !hasField(st, "product")) {
      return "the editor names joysticks by vendor and product";
    }
    if (m.source < 0 || m.source >= kRows) return "the editor has buttons 0 to 17";
    const int stick = findStick_(stickIdOf(m.vendor, m.product));
    if (stick < 0) return "its joystick " + stickIdOf(m.vendor, m.product) + " is not attached";
    // joymap ignores a shift line's target: the row passes its button on, as joymap does.
    out_.shiftButton = m.source;
    out_.buttonSticks[m.source] = stick;
    out_.layers[0][m.source] = ImportedButton{};
    return std::nullopt;
  }

  bool shiftButtonShown() const { return out_.shiftButton >= 0 && out_.shiftButton < kRows; }

  void readUnshiftedAxes() {
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (st.kind != StatementKind::Axis || (st.mapping && st.mapping->shifted)) continue;
      ImportedAxis axis;
      if (Reason r = deadReason(i)) {
        reasons_[i] = r;
      } else if (Reason r = axisReason(st, *st.mapping, findStick_, axis)) {
        reasons_[i] = r;
      } else if (const int row = st.mapping->targetNumber; out_.axes[row]) {
        reasons_[i] = "an earlier line drives axis " + std::to_string(row) + " in the editor";
      } else {
        out_.axes[row] = axis;
        axisLine_[row] = i;
        shown_.insert(i);
      }
    }
  }

  // With a shift button the editor writes each axis once more for the shifted layer, as a copy.
  // A shifted line that is that copy is shown with its axis; any other on the same source would
  // give way to the copy, so the axis is not shown and both lines are kept.
  void readShiftedAxes() {
    std::array<std::vector<size_t>, kRows> onSource;
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (st.kind != StatementKind::Axis || !st.mapping || !st.mapping->shifted) continue;
      if (Reason r = deadReason(i)) {
        reasons_[i] = r;
        continue;
      }
      reasons_[i] = shiftButtonShown()
                        ? "the editor writes an axis's shifted line as a copy of its line"
                        : "the editor writes shifted axis lines only with a shift button";
      const Mapping& m = *st.mapping;
      for (int row = 0; row < kRows; ++row) {
        if (!out_.axes[row] || !shiftButtonShown()) continue;
        const Mapping& u = *map_.statements[axisLine_[row]].mapping;
        if (u.vendor == m.vendor && u.product == m.product && u.source == m.source) {
          onSource[row].push_back(i);
        }
      }
    }
    for (int row = 0; row < kRows; ++row) {
      if (onSource[row].empty()) continue;
      const size_t i = onSource[row].front();
      ImportedAxis copy;
      const bool isCopy =
          onSource[row].size() == 1 &&
          !axisReason(map_.statements[i], *map_.statements[i].mapping, findStick_, copy) &&
          copy == *out_.axes[row] && map_.statements[i].mapping->targetNumber == row;
      if (isCopy) {
        reasons_[i].reset();
        shown_.insert(i);
      } else {
        const size_t unshifted = axisLine_[row];
        shown_.erase(unshifted);
        reasons_[unshifted] = "its shifted line is no copy of it, as the editor would write it";
        out_.axes[row].reset();
      }
    }
  }

  void readButtons() {
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (st.kind != StatementKind::Button) continue;
      int stick = -1;
      ImportedButton button;
      if (Reason r = deadReason(i)) {
        reasons_[i] = r;
        continue;
      }
      if (Reason r = buttonReason(st, *st.mapping, findStick_, stick, button)) {
        reasons_[i] = r;
        continue;
      }
      const int row = st.mapping->source;
      const int layer = st.mapping->shifted ? 1 : 0;
      const std::string name = "B" + std::to_string(row + 1);
      if (out_.layers[layer][row]) {
        reasons_[i] = layer == 0 && row == out_.shiftButton
                          ? name + " is the shift button, whose line stands in its place"
                          : "an earlier line sets " + name + (layer ? " shifted" : "");
      } else if (out_.buttonSticks[row] >= 0 && out_.buttonSticks[row] != stick) {
        reasons_[i] = "the other layer's " + name + " comes from another joystick";
      } else {
        out_.buttonSticks[row] = stick;
        out_.layers[layer][row] = std::move(button);
        if (layer == 1) buttonLine_[row] = i;
        shown_.insert(i);
      }
    }
  }

  // What the editor writes of a button must come back when the saved map is read: the reader
  // takes the shift button from its line and a button's joystick from its unshifted line, so a
  // shifted line stays kept where the editor has no shift button or the row no unshifted line.
  void keepWhatWouldNotReadBack() {
    for (int row = 0; row < kRows; ++row) {
      if (!out_.layers[1][row]) continue;
      const char* why = !shiftButtonShown() ? "the editor writes shifted lines only with a shift "
                                              "button, which this map's lines do not give it"
                        : !out_.layers[0][row] ? "the editor takes a button's joystick from its "
                                                 "unshifted line, which this button has not"
                                               : nullptr;
      if (!why) continue;
      const size_t line = buttonLine_[row];
      shown_.erase(line);
      reasons_[line] = why;
      out_.layers[1][row].reset();
      if (!out_.layers[0][row]) out_.buttonSticks[row] = -1;
    }
  }

  void collectUnshown() {
    for (size_t i = 0; i < map_.statements.size(); ++i) {
      const Statement& st = map_.statements[i];
      if (shown_.count(i)) continue;
      if (st.kind == StatementKind::Empty) {
        // Blank lines and this program's own comments come anew with every save.
        if (st.comment && !isOwnComment(st)) out_.unshown.push_back({keptLineOf(st), {}});
        continue;
      }
      std::string why = reasons_[i].value_or("");
      if (why.empty()) {
        why = st.skipped ? "joymap never reads it: it stands after an include"
              : st.refused
                  ? refusal(st)
                  : "the editor has no " + std::string(joymap::keywordOf(st.kind)) + " lines";
      }
      out_.unshown.push_back({keptLineOf(st), why});
    }
  }

  const joymap::ParsedMap& map_;
  const StickFinder& findStick_;
  std::vector<Reason> reasons_;
  std::map<Key, size_t> lastOnSource_;
  std::optional<size_t> lastShift_;
  std::array<size_t, kRows> axisLine_{};
  std::array<size_t, kRows> buttonLine_{};  // the shifted line shown on each row
  std::set<size_t> shown_;
  ImportedMap out_;
};

}  // namespace

std::string stickIdOf(int vendor, int product) {
  char id[40];
  std::snprintf(id, sizeof id, "vendor=0x%04x product=0x%04x", vendor & 0xffff, product & 0xffff);
  return id;
}

ImportedMap importMap(std::string_view text, const StickFinder& findStick) {
  return importMap(joymap::parseMap(text), findStick);
}

ImportedMap importMap(const joymap::ParsedMap& map, const StickFinder& findStick) {
  return Importer(map, findStick).run();
}

}  // namespace tandrel
