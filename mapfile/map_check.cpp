// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check reads the map through the language model: the findings of each statement, then
// what only the lines together show (dead lines, a missing shift line, keys held over a layer
// change, sources the stick lacks).
#include "mapfile/map_check.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <unordered_set>

#include "mapfile/joymap_syntax.h"

namespace tandrel {

namespace {

using joymap::Mapping;
using joymap::Statement;
using joymap::StatementKind;

// The start of the stick id that stands in the map when no joystick was listed.
constexpr std::string_view kPlaceholder = "empty:";

// The number a row is named by: decimal, or hexadecimal after 0x, as joymap reads it (a leading
// 0 makes no octal number); nothing for other text or past a long.
std::optional<long> numberOf(std::string_view value) {
  if (!joymap::isNumber(value)) return std::nullopt;
  const std::string text(value);
  const bool hex = text.find("0x") != std::string::npos;
  try {
    return std::stol(text, nullptr, hex ? 16 : 10);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool flaggedShift(std::string_view flags) {
  const size_t cut = flags.find_first_of(",;");
  return flags.substr(0, cut) == "shift" ||
         (cut != std::string_view::npos && flags.substr(cut + 1) == "shift");
}

// Where a finding stands: its line, and what names the editor row the line belongs to ("B5",
// "B5 shifted", "axis 3"), read leniently so that a refused line still names its row. It is kept
// for lines whose findings only the lines after them decide, so it holds the field texts, views
// into the map's text, and reads them only for a finding.
struct Place {
  int line = 0;
  StatementKind kind = StatementKind::Empty;
  // axis= of an axis line, src= of a button or shift line; flags= of a button or shift line. A
  // field that is not there has no text at all (a null data()), unlike one with an empty value.
  std::string_view number;
  std::string_view flags;
};

Place placeOf(const Statement& st) {
  Place place;
  place.line = st.firstLine;
  place.kind = st.kind;
  const bool button = st.kind == StatementKind::Button || st.kind == StatementKind::Shift;
  if (st.kind != StatementKind::Axis && !button) return place;
  // The last field of each name counts, as for joymap.
  for (const joymap::Field& f : st.fields) {
    if (f.name == (button ? "src" : "axis")) {
      place.number = f.value;
    } else if (button && f.name == "flags") {
      place.flags = f.value;
    }
  }
  return place;
}

std::string rowOf(const Place& place) {
  if (!place.number.data()) return "";
  const std::optional<long> number = numberOf(place.number);
  if (!number) return "";
  if (place.kind == StatementKind::Axis) return "axis " + std::to_string(*number);
  const bool shifted = place.flags.data() && flaggedShift(place.flags);
  return "B" + std::to_string(*number + 1) + (shifted ? " shifted" : "");
}

MapFinding findingAt(const Place& place, Severity severity, std::string what, std::string hint) {
  return {.line = place.line,
          .row = rowOf(place),
          .severity = severity,
          .what = std::move(what),
          .hint = std::move(hint)};
}

MapFinding findingOf(const Statement& st, Severity severity, std::string what, std::string hint) {
  return findingAt(placeOf(st), severity, std::move(what), std::move(hint));
}

// Relies on Refused standing before Lost in the enum. The sort is stable, so findings of one kind
// keep the order they came in.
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

// The check reads the map once, statement by statement, and keeps of each line only what the
// findings across lines need; a map of thousands of lines is checked in little memory.
class MapChecker {
 public:
  // `lines`: the map's lines, which bound its statements.
  MapChecker(const MapCheckContext& context, std::string_view text, size_t lines)
      : context_(context), text_(text) {
    winners_.reserve(lines);
    filled_.reserve(lines);
  }

  void add(const Statement& st, size_t index) {
    if (!st.skipped) ownFindings(st);
    if (winners_.add(st, index)) {
      const Mapping& m = *st.mapping;
      // The line end after the text is kept with it: read alone, a last bare word needs it.
      const size_t end = static_cast<size_t>(st.text.data() - text_.data()) + st.text.size();
      const bool lineEnd = end < text_.size() && text_[end] == '\n';
      filled_.push_back({index, std::string_view(st.text.data(), st.text.size() + lineEnd),
                         st.firstLine, m.source, m.kind == StatementKind::Axis, m.shifted});
    }
    noteLayers(st);
    fileFindings(st, index);
    stickFindings(st);
    tableFindings(st);
  }

  // Every finding, the most serious first, in line order within each kind.
  std::vector<MapFinding> finish() {
    hiddenLines();
    std::vector<MapFinding> findings = std::move(own_);
    for (std::vector<MapFinding>* part :
         {&deadLines(), &layerFindings(), &files_, &sticks_, &tables_}) {
      std::move(part->begin(), part->end(), std::back_inserter(findings));
    }
    std::stable_sort(findings.begin(), findings.end(),
                     [](const MapFinding& a, const MapFinding& b) {
                       return a.severity != b.severity ? a.severity < b.severity : a.line < b.line;
                     });
    return findings;
  }

 private:
  // An accepted axis or button line that takes a slot: it may turn out dead. Most do not, so
  // what names its row is read again from its text only when it is.
  struct Filled {
    size_t index = 0;
    std::string_view text;
    int line = 0;
    int source = 0;
    bool axis = false;
    bool shifted = false;
  };
  static Place placeOfDead(const Filled& f) {
    joymap::StatementStream stream(f.text);
    Place place = placeOf(*stream.next());
    place.line = f.line;
    return place;
  }
  // A virtual axis (device, axis) driven by an accepted joyaxis line.
  struct AxisLine {
    long long axis = 0;
    Place place;
  };

  static bool accepted(const Statement& st, StatementKind kind) {
    return !st.skipped && st.mapping && st.mapping->kind == kind;
  }
  static long long virtualAxis(const Mapping& m) {
    return static_cast<long long>(m.device) << 32 | static_cast<unsigned>(m.targetNumber);
  }

  // The findings the statement has alone.
  void ownFindings(const Statement& st) {
    // The stand-in id of a map written with no joystick listed: one clear finding for it.
    if (st.refused && st.text.find(kPlaceholder) != std::string::npos &&
        (st.kind == StatementKind::Axis || st.kind == StatementKind::Button ||
         st.kind == StatementKind::Shift)) {
      own_.push_back(findingOf(
          st, Severity::Refused,
          "it names no joystick (" + std::string(kPlaceholder) + " is the stand-in for none)",
          "attach the joystick, let the window list it and choose it for "
          "this row"));
      return;
    }
    if (st.findings.empty()) return;
    const Place place = placeOf(st);
    for (const joymap::Finding& f : st.findings) {
      MapFinding found = findingAt(place, f.severity, f.what, f.hint);
      found.line = std::max(st.firstLine, f.at.line);
      own_.push_back(std::move(found));
    }
  }

  // Lines that lose every entry they fill to a later line on the same source.
  std::vector<MapFinding>& deadLines() {
    const auto filledAt = [&](size_t index) -> const Filled& {
      return *std::lower_bound(filled_.begin(), filled_.end(), index,
                               [](const Filled& f, size_t i) { return f.index < i; });
    };
    for (const joymap::WinnerTally::DeadLine& dead : winners_.finishDeadLines()) {
      const Filled& f = filledAt(dead.statement);
      std::vector<int> lines;
      for (const size_t by : dead.beatenBy) lines.push_back(filledAt(by).line);
      std::sort(lines.begin(), lines.end());
      dead_.push_back(findingAt(
          placeOfDead(f), Severity::Lost,
          "the line is dead: " + std::string(lines.size() == 1 ? "line " : "lines ") +
              lineList(lines) + (lines.size() == 1 ? " maps" : " map") + " the same source " +
              (f.axis ? "axis" : "button") + " src=" + std::to_string(f.source) +
              (f.shifted ? " in the shifted layer" : "") + ", and joymap keeps the last line only",
          f.axis ? "map each source axis to one virtual axis" : "map each button once per layer"));
    }
    return dead_;
  }

  // While the shift button is held, joymap looks up shifted lines alone, axes included; without
  // a shift line the shifted layer is never looked up.
  void noteLayers(const Statement& st) {
    if (accepted(st, StatementKind::Shift)) hasShiftLine_ = true;
    if ((accepted(st, StatementKind::Button) || accepted(st, StatementKind::Axis)) &&
        st.mapping->shifted) {
      if (shiftedLines_++ == 0) firstShifted_ = placeOf(st);
    }
    if (!accepted(st, StatementKind::Axis) || st.mapping->target != joymap::TargetKind::JoyAxis) {
      return;
    }
    if (st.mapping->shifted) {
      shiftedAxes_.insert(virtualAxis(*st.mapping));
    } else {
      unshiftedAxes_.push_back({virtualAxis(*st.mapping), placeOf(st)});
    }
  }

  std::vector<MapFinding>& layerFindings() {
    if (!hasShiftLine_) {
      if (shiftedLines_ > 0) {
        layers_.push_back(findingAt(firstShifted_, Severity::Lost,
                                    "the map has no shift line, so its " +
                                        std::to_string(shiftedLines_) + " shifted line" +
                                        (shiftedLines_ == 1 ? " never fires" : "s never fire"),
                                    "choose a shift button and tick its row in \"Norm btns\""));
      }
      return layers_;
    }
    for (const AxisLine& a : unshiftedAxes_) {
      if (shiftedAxes_.contains(a.axis)) continue;
      layers_.push_back(findingAt(a.place, Severity::Lost,
                                  "the axis stops while the shift button is held",
                                  "add the line once more with flags=\"shift\"; Save map writes "
                                  "both"));
    }
    return layers_;
  }

  // What includes and code files change: a missing file, and the lines an include hides. Every
  // statement after an include is skipped, so one include at most hides lines.
  void fileFindings(const Statement& st, size_t index) {
    if (include_ && index > *include_ && st.kind != StatementKind::Empty) {
      if (hiddenFirst_ == 0) hiddenFirst_ = st.firstLine;
      hiddenLast_ = st.lastLine;
    }
    if (st.skipped || st.refused ||
        (st.kind != StatementKind::Include && st.kind != StatementKind::Code)) {
      return;
    }
    const std::string path(st.fields.front().value);
    if (context_.fileExists && !context_.fileExists(path)) {
      files_.push_back(findingOf(st, Severity::Refused,
                                 st.kind == StatementKind::Include
                                     ? "joymap finds no file " + path + " to include"
                                     : "joymap finds no code file " + path,
                                 "name a file that is there; a relative name is taken from the "
                                 "folder loadmap starts in"));
    }
    if (st.kind == StatementKind::Include) {
      include_ = index;
      includePlace_ = placeOf(st);
    }
  }

  // The lines an include hides, known once the map is read.
  void hiddenLines() {
    if (hiddenFirst_ == 0) return;
    files_.push_back(findingAt(includePlace_, Severity::Lost,
                               "joymap reads no line after an include: lines " +
                                   std::to_string(hiddenFirst_) + " to " +
                                   std::to_string(hiddenLast_) + " are never read",
                               "put the include at the end of the map"));
  }

  // The line that fills the loader's table of axes or of buttons past its end.
  void tableFindings(const Statement& st) {
    if (st.skipped || !st.mapping) return;
    const Mapping& m = *st.mapping;
    const bool axis = m.kind == StatementKind::Axis;
    int& entries = axis ? axisEntries_ : buttonEntries_;
    const int before = entries;
    // A line that plays one event, without press or release flags, is kept once more for its
    // release: a single key, a joystick button's number, or the axis of a joystick target.
    const bool oneEvent =
        m.keys.size() == 1 || (m.output == joymap::OutputKind::AxisType && m.keys.empty());
    entries +=
        1 + (m.kind == StatementKind::Button && oneEvent && !m.flags.press && !m.flags.release);
    if (before > joymap::kTableEntries || entries <= joymap::kTableEntries) return;
    const std::string limit = std::to_string(joymap::kTableEntries);
    if (axis) {
      tables_.push_back(findingOf(st, Severity::Refused,
                                  "the map has more than " + limit +
                                      " axis lines, and joymap's loader crashes past its table "
                                      "of " +
                                      limit,
                                  "keep " + limit + " axis lines at most"));
    } else {
      tables_.push_back(findingOf(st, Severity::Lost,
                                  "the map's button and shift lines take more than the " + limit +
                                      " entries of joymap's table: from here on joymap writes "
                                      "them over its axis lines",
                                  "keep fewer button lines; a one-key line without press or "
                                  "release flags takes two entries"));
    }
  }

  // Sources the listed stick does not have: the map may be meant for another stick.
  void stickFindings(const Statement& st) {
    constexpr int kButtonBase = 288;
    if (context_.sticks.empty() || st.skipped || !st.mapping || !st.mapping->sourceArrives) {
      return;
    }
    const Mapping& m = *st.mapping;
    const auto stick = std::find_if(
        context_.sticks.begin(), context_.sticks.end(),
        [&](const StickCodes& s) { return s.vendor == m.vendor && s.product == m.product; });
    if (stick == context_.sticks.end()) return;
    const bool axis = m.kind == StatementKind::Axis;
    const std::vector<int>& codes = axis ? stick->axes : stick->buttons;
    const int code = axis ? m.source : m.source + kButtonBase;
    if (codes.empty() || std::find(codes.begin(), codes.end(), code) != codes.end()) return;
    std::string have;
    for (const int c : codes) {
      if (!have.empty()) have += ',';
      have += std::to_string(axis ? c : c - kButtonBase);
    }
    sticks_.push_back(findingOf(st, Severity::Note,
                                std::string("the stick has no ") + (axis ? "axis" : "button") +
                                    " src=" + std::to_string(m.source) + "; it has " + have,
                                "nothing to do if the map is meant for another stick of the "
                                "same ids"));
  }

  const MapCheckContext& context_;
  std::string_view text_;  // the whole map
  // The findings in the order they are told before sorting: of each statement alone, then of
  // dead lines, layers, files and sticks.
  std::vector<MapFinding> own_, dead_, layers_, files_, sticks_, tables_;
  int axisEntries_ = 0, buttonEntries_ = 0;  // of the loader's tables, as it fills them
  joymap::WinnerTally winners_;
  std::vector<Filled> filled_;  // in the map's order
  bool hasShiftLine_ = false;
  size_t shiftedLines_ = 0;
  Place firstShifted_;
  std::unordered_set<long long> shiftedAxes_;
  std::vector<AxisLine> unshiftedAxes_;
  std::optional<size_t> include_;  // the include joymap reads, past which it reads nothing
  Place includePlace_;
  int hiddenFirst_ = 0, hiddenLast_ = 0;
};

}  // namespace

std::optional<StickIds> stickIdsOf(std::string_view text) {
  // The ids stand last on a stick line, after a colon; a stick id has none.
  const size_t colon = text.rfind(':');
  const std::string_view id = colon == std::string_view::npos ? text : text.substr(colon + 1);
  const joymap::ParsedMap map =
      joymap::parseMap("axis " + std::string(id) + " src=0 target=joyaxis\n");
  if (map.statements.empty() || !map.statements[0].mapping) return std::nullopt;
  return StickIds{map.statements[0].mapping->vendor, map.statements[0].mapping->product};
}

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
  const std::optional<StickIds> ids = stickIdsOf(rest.substr(buttonsEnd + 1));
  if (!ids) return std::nullopt;
  stick.vendor = ids->vendor;
  stick.product = ids->product;
  if (stick.axes.empty() && stick.buttons.empty()) return std::nullopt;
  return stick;
}

std::vector<MapFinding> checkMap(std::string_view mapText, const MapCheckContext& context) {
  joymap::StatementStream stream(mapText);
  MapChecker checker(context, mapText, stream.lineCount());
  while (const Statement* st = stream.next()) checker.add(*st, stream.index());
  return checker.finish();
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

// Line and row each appear only when set; with neither, the text starts at the fault itself,
// without a colon.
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
