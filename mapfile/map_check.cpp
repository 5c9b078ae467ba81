// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check reads the map through the language model: the findings of each statement, then
// what only the lines together show (dead lines, a missing shift line, keys held over a layer
// change, sources the stick lacks).
#include "mapfile/map_check.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "mapfile/joymap_syntax.h"

namespace tandrel {

namespace {

using joymap::Mapping;
using joymap::Statement;
using joymap::StatementKind;

// The start of the stick id that stands in the map when no joystick was listed.
constexpr std::string_view kPlaceholder = "empty:";

std::optional<long> numberOf(const joymap::Field* f) {
  if (!f || !joymap::isNumber(f->value)) return std::nullopt;
  try {
    return std::stol(f->value, nullptr, 0);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool flaggedShift(const Statement& st) {
  const joymap::Field* flags = st.field("flags");
  if (!flags) return false;
  const std::string& v = flags->value;
  const size_t cut = v.find_first_of(",;");
  return v.substr(0, cut) == "shift" || (cut != std::string::npos && v.substr(cut + 1) == "shift");
}

// The editor row a line belongs to ("B5", "B5 shifted", "axis 3"), read leniently so that a
// refused line still names its row.
std::string rowOf(const Statement& st) {
  if (st.kind == StatementKind::Axis) {
    const std::optional<long> axis = numberOf(st.field("axis"));
    return axis ? "axis " + std::to_string(*axis) : "";
  }
  if (st.kind == StatementKind::Button || st.kind == StatementKind::Shift) {
    const std::optional<long> src = numberOf(st.field("src"));
    if (!src) return "";
    return "B" + std::to_string(*src + 1) + (flaggedShift(st) ? " shifted" : "");
  }
  return "";
}

MapFinding findingOf(const Statement& st, Severity severity, std::string what, std::string hint) {
  return {.line = st.firstLine,
          .row = rowOf(st),
          .severity = severity,
          .what = std::move(what),
          .hint = std::move(hint)};
}

void sortBySeverity(std::vector<MapFinding>& findings) {
  std::stable_sort(findings.begin(), findings.end(), [](const MapFinding& a, const MapFinding& b) {
    return a.severity < b.severity;
  });
}

std::string lineList(const std::vector<int>& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == lines.size() ? " and " : ", ") + std::to_string(lines[i]);
  }
  return text;
}

// The findings each statement has alone.
void statementFindings(const joymap::ParsedMap& map, std::vector<MapFinding>& out) {
  for (const Statement& st : map.statements) {
    if (st.skipped) continue;
    // The stand-in id of a map written with no joystick listed: one clear finding for it.
    if (st.refused && st.text.find(kPlaceholder) != std::string::npos &&
        (st.kind == StatementKind::Axis || st.kind == StatementKind::Button ||
         st.kind == StatementKind::Shift)) {
      out.push_back(findingOf(
          st, Severity::Refused,
          "it names no joystick (" + std::string(kPlaceholder) + " is the stand-in for none)",
          "attach the joystick, let the window list it and choose it for "
          "this row"));
      continue;
    }
    for (const joymap::Finding& f : st.findings) {
      MapFinding found = findingOf(st, f.severity, f.what, f.hint);
      found.line = std::max(st.firstLine, f.at.line);
      out.push_back(std::move(found));
    }
  }
}

// Lines that lose every entry they fill to a later line on the same source.
void deadLines(const joymap::ParsedMap& map, std::vector<MapFinding>& out) {
  const joymap::Winners winners = joymap::whichLinesWin(map);
  // For each beaten statement, the lines that beat it, in the order of the slots.
  std::unordered_map<size_t, std::vector<int>> beatenBy;
  for (const joymap::SlotWinner& w : winners.slots) {
    const int line = map.statements[w.statement].firstLine;
    for (const size_t beaten : w.beaten) {
      std::vector<int>& by = beatenBy[beaten];
      if (std::find(by.begin(), by.end(), line) == by.end()) by.push_back(line);
    }
  }
  for (const size_t dead : winners.dead) {
    const Statement& st = map.statements[dead];
    const Mapping& m = *st.mapping;
    const bool axis = m.kind == StatementKind::Axis;
    out.push_back(findingOf(
        st, Severity::Lost,
        "the line is dead: line " + lineList(beatenBy[dead]) + " maps the same source " +
            (axis ? "axis" : "button") + " src=" + std::to_string(m.source) +
            (m.shifted ? " in the shifted layer" : "") + ", and joymap keeps the last line only",
        axis ? "map each source axis to one virtual axis" : "map each button once per layer"));
  }
}

// While the shift button is held, joymap looks up shifted lines alone, axes included; without a
// shift line the shifted layer is never looked up.
void layerFindings(const joymap::ParsedMap& map, std::vector<MapFinding>& out) {
  const auto accepted = [](const Statement& st, StatementKind kind) {
    return !st.skipped && st.mapping && st.mapping->kind == kind;
  };
  const bool hasShiftLine =
      std::any_of(map.statements.begin(), map.statements.end(),
                  [&](const Statement& st) { return accepted(st, StatementKind::Shift); });
  if (!hasShiftLine) {
    std::vector<const Statement*> shifted;
    for (const Statement& st : map.statements) {
      if ((accepted(st, StatementKind::Button) || accepted(st, StatementKind::Axis)) &&
          st.mapping->shifted) {
        shifted.push_back(&st);
      }
    }
    if (!shifted.empty()) {
      out.push_back(findingOf(*shifted.front(), Severity::Lost,
                              "the map has no shift line, so its " +
                                  std::to_string(shifted.size()) + " shifted line" +
                                  (shifted.size() == 1 ? " never fires" : "s never fire"),
                              "choose a shift button and tick its row in \"Norm btns\""));
    }
    return;
  }
  // The virtual axes (device, axis) the shifted layer drives.
  const auto joyAxis = [&](const Statement& st) {
    return accepted(st, StatementKind::Axis) && st.mapping->target == joymap::TargetKind::JoyAxis;
  };
  const auto virtualAxis = [](const Mapping& m) {
    return static_cast<long long>(m.device) << 32 | static_cast<unsigned>(m.targetNumber);
  };
  std::unordered_set<long long> shiftedAxes;
  for (const Statement& st : map.statements) {
    if (joyAxis(st) && st.mapping->shifted) shiftedAxes.insert(virtualAxis(*st.mapping));
  }
  for (const Statement& st : map.statements) {
    if (!joyAxis(st) || st.mapping->shifted) continue;
    if (shiftedAxes.contains(virtualAxis(*st.mapping))) continue;
    out.push_back(findingOf(st, Severity::Lost, "the axis stops while the shift button is held",
                            "add the line once more with flags=\"shift\"; Save map writes "
                            "both"));
  }
}

// What includes and code files change: a missing file, and the lines an include hides.
void fileFindings(const joymap::ParsedMap& map, const MapCheckContext& context,
                  std::vector<MapFinding>& out) {
  for (size_t i = 0; i < map.statements.size(); ++i) {
    const Statement& st = map.statements[i];
    if (st.skipped || st.refused ||
        (st.kind != StatementKind::Include && st.kind != StatementKind::Code)) {
      continue;
    }
    const std::string& path = st.fields.front().value;
    if (context.fileExists && !context.fileExists(path)) {
      out.push_back(findingOf(st, Severity::Refused,
                              st.kind == StatementKind::Include
                                  ? "joymap finds no file " + path + " to include"
                                  : "joymap finds no code file " + path,
                              "name a file that is there; a relative name is taken from the "
                              "folder loadmap starts in"));
    }
    if (st.kind != StatementKind::Include) continue;
    int first = 0, last = 0;
    for (size_t j = i + 1; j < map.statements.size(); ++j) {
      const Statement& later = map.statements[j];
      if (later.kind == StatementKind::Empty) continue;
      if (first == 0) first = later.firstLine;
      last = later.lastLine;
    }
    if (first > 0) {
      out.push_back(findingOf(st, Severity::Lost,
                              "joymap reads no line after an include: lines " +
                                  std::to_string(first) + " to " + std::to_string(last) +
                                  " are never read",
                              "put the include at the end of the map"));
    }
  }
}

// Sources the listed stick does not have: the map may be meant for another stick.
void stickFindings(const joymap::ParsedMap& map, const MapCheckContext& context,
                   std::vector<MapFinding>& out) {
  constexpr int kButtonBase = 288;
  for (const Statement& st : map.statements) {
    if (st.skipped || !st.mapping || !st.mapping->sourceArrives) continue;
    const Mapping& m = *st.mapping;
    const auto stick = std::find_if(
        context.sticks.begin(), context.sticks.end(),
        [&](const StickCodes& s) { return s.vendor == m.vendor && s.product == m.product; });
    if (stick == context.sticks.end()) continue;
    const bool axis = m.kind == StatementKind::Axis;
    const std::vector<int>& codes = axis ? stick->axes : stick->buttons;
    const int code = axis ? m.source : m.source + kButtonBase;
    if (codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end()) continue;
    std::string have;
    for (const int c : codes) {
      if (!have.empty()) have += ',';
      have += std::to_string(axis ? c : c - kButtonBase);
    }
    out.push_back(findingOf(st, Severity::Note,
                            std::string("the stick has no ") + (axis ? "axis" : "button") +
                                " src=" + std::to_string(m.source) + "; it has " + have,
                            "nothing to do if the map is meant for another stick of the same ids"));
  }
}

}  // namespace

std::optional<StickCodes> stickCodesOf(std::string_view line) {
  // The name is quoted and may hold colons; the codes and the ids follow its closing quote.
  const size_t close = line.size() > 1 ? line.find("\":", 1) : std::string_view::npos;
  if (!line.starts_with('"') || close == std::string_view::npos) return std::nullopt;
  std::string_view rest = line.substr(close + 2);
  const size_t axesEnd = rest.find(':');
  if (axesEnd == std::string_view::npos) return std::nullopt;
  const size_t buttonsEnd = rest.find(':', axesEnd + 1);
  if (buttonsEnd == std::string_view::npos) return std::nullopt;
  const auto codes = [](std::string_view list) {
    std::vector<int> out;
    for (size_t at = 0; at < list.size();) {
      const size_t comma = std::min(list.find(',', at), list.size());
      const std::string piece(list.substr(at, comma - at));
      if (joymap::isNumber(piece)) out.push_back(std::stoi(piece));
      at = comma + 1;
    }
    return out;
  };
  StickCodes stick;
  stick.axes = codes(rest.substr(0, axesEnd));
  stick.buttons = codes(rest.substr(axesEnd + 1, buttonsEnd - axesEnd - 1));
  const joymap::ParsedMap ids = joymap::parseMap(
      "axis " + std::string(rest.substr(buttonsEnd + 1)) + " src=0 target=joyaxis\n");
  if (ids.statements.empty() || !ids.statements[0].mapping) return std::nullopt;
  stick.vendor = ids.statements[0].mapping->vendor;
  stick.product = ids.statements[0].mapping->product;
  if (stick.axes.empty() && stick.buttons.empty()) return std::nullopt;
  return stick;
}

std::vector<MapFinding> checkMap(std::string_view mapText, const MapCheckContext& context) {
  const joymap::ParsedMap map = joymap::parseMap(mapText);
  std::vector<MapFinding> findings;
  statementFindings(map, findings);
  deadLines(map, findings);
  layerFindings(map, findings);
  fileFindings(map, context, findings);
  stickFindings(map, context, findings);
  std::stable_sort(findings.begin(), findings.end(), [](const MapFinding& a, const MapFinding& b) {
    return a.severity != b.severity ? a.severity < b.severity : a.line < b.line;
  });
  return findings;
}

std::vector<MapFinding> checkKeyCode(std::string_view code, std::string_view keySequence) {
  std::vector<MapFinding> findings;
  const size_t hash = keySequence.find('#');
  if (hash != std::string_view::npos) {
    const std::string rest(keySequence.substr(hash));
    findings.push_back({.line = 0,
                        .row = {},
                        .severity = Severity::Lost,
                        .what = "the key sequence ends at #: the rest, " + rest +
                                ", is a comment and is not typed",
                        .hint = "type [leftshift][num3] for #"});
  }
  if (code.find_first_not_of(" \t") == std::string_view::npos) return findings;
  // A " ends joymap's string: told once, and the rest read as if it were a key.
  std::string keys(code);
  if (keys.find('"') != std::string::npos) {
    findings.push_back({.line = 0,
                        .row = {},
                        .severity = Severity::Refused,
                        .what = "a \" in the key code ends joymap's string there",
                        .hint = "type [leftshift]' for \""});
    std::replace(keys.begin(), keys.end(), '"', '\'');
  }
  const std::string line =
      "button vendor=0x0001 product=0x0001 src=0 target=kbd button=\"" + keys + "\"\n";
  const joymap::ParsedMap map = joymap::parseMap(line);
  for (const Statement& st : map.statements) {
    for (const joymap::Finding& f : st.findings) {
      findings.push_back(
          {.line = 0, .row = {}, .severity = f.severity, .what = f.what, .hint = f.hint});
    }
  }
  sortBySeverity(findings);
  return findings;
}

std::vector<MapFinding> findingsToAsk(const std::vector<MapFinding>& findings) {
  std::vector<MapFinding> asking;
  std::copy_if(findings.begin(), findings.end(), std::back_inserter(asking),
               [](const MapFinding& f) { return f.severity != Severity::Note; });
  return asking;
}

std::string describeFinding(const MapFinding& f) {
  std::string where;
  if (f.line > 0) where = "line " + std::to_string(f.line);
  if (!f.row.empty()) where += (where.empty() ? "" : ", ") + f.row;
  return (where.empty() ? "" : where + ": ") + f.what + "; " + f.hint;
}

namespace {

std::string headingOf(Severity severity) {
  switch (severity) {
    case Severity::Refused:
      return "joymap refuses the whole map for:";
    case Severity::Lost:
      return "joymap runs the map, but:";
    case Severity::Note:
      break;
  }
  return "worth knowing:";
}

}  // namespace

std::vector<std::string> findingsReport(const std::vector<MapFinding>& findings, size_t shown) {
  std::vector<std::string> lines;
  std::optional<Severity> heading;
  for (size_t i = 0; i < findings.size() && i < shown; ++i) {
    if (heading != findings[i].severity) {
      heading = findings[i].severity;
      if (!lines.empty()) lines.push_back("");
      lines.push_back(headingOf(*heading));
    }
    lines.push_back("  " + describeFinding(findings[i]));
  }
  if (findings.size() > shown) {
    lines.push_back("... and " + std::to_string(findings.size() - shown) + " more");
  }
  return lines;
}

}  // namespace tandrel
