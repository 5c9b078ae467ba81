// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check on any text, as a hand-edited map file can hold anything: it never fails, it
// sorts the more serious findings first and each kind by line, every finding names a line of
// the text (or 0 for the whole map) and says what is wrong, the same text always gives the same
// findings, and the report shows at most the findings asked for plus its headings and a count.
// Below it, the language model: its statements follow one another line by line and hold the
// text of their lines, every place they name lies within them, only statements joymap accepts
// carry what joymap makes of them, the winners of the sources name accepted lines, and the
// dead lines the check is given agree with the winners.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "mapfile/map_check.h"
#include "mapfile/map_language.h"

namespace {

// The lines first to last of the text, joined by their line ends.
std::string_view linesOf(std::string_view text, int first, int last) {
  size_t from = 0;
  for (int line = 1; line < first; ++line) from = text.find('\n', from) + 1;
  size_t to = from;
  for (int line = first; line <= last && to != std::string_view::npos; ++line) {
    to = text.find('\n', line == first ? to : to + 1);
  }
  return text.substr(from, to == std::string_view::npos ? text.size() - from : to - from);
}

void checkModel(std::string_view text, int lines) {
  using namespace tandrel::joymap;
  const ParsedMap map = parseMap(text);
  int next = 1;
  bool refused = false;
  for (const Statement& st : map.statements) {
    FUZZ_CHECK(st.firstLine == next && st.lastLine >= st.firstLine && st.lastLine <= lines);
    next = st.lastLine + 1;
    FUZZ_CHECK(st.text == linesOf(text, st.firstLine, st.lastLine));
    const auto inside = [&](Position p) {
      return p.line >= st.firstLine && p.line <= st.lastLine && p.column >= 1;
    };
    for (const Field& f : st.fields) FUZZ_CHECK(inside(f.at) && inside(f.valueAt));
    for (const Finding& f : st.findings) FUZZ_CHECK(inside(f.at) && !f.what.empty());
    if (st.comment) FUZZ_CHECK(inside(st.commentAt));
    FUZZ_CHECK(!(st.refused && st.mapping));
    FUZZ_CHECK(!(st.skipped && (st.refused || st.mapping)));
    refused = refused || st.refused;
  }
  FUZZ_CHECK(map.refused == refused);
  const Winners winners = whichLinesWin(map);
  for (const SlotWinner& w : winners.slots) {
    FUZZ_CHECK(w.statement < map.statements.size() && map.statements[w.statement].mapping);
    for (const size_t beaten : w.beaten) FUZZ_CHECK(beaten < w.statement);
  }
  for (const size_t dead : winners.dead) FUZZ_CHECK(map.statements.at(dead).mapping.has_value());

  // The dead lines the map check asks for are those of the winners, each with the lines that
  // won its slots, in the slots' order and each once.
  WinnerTally tally;
  for (size_t i = 0; i < map.statements.size(); ++i) tally.add(map.statements[i], i);
  const std::vector<WinnerTally::DeadLine> dead = tally.finishDeadLines();
  FUZZ_CHECK(dead.size() == winners.dead.size());
  for (size_t i = 0; i < dead.size() && i < winners.dead.size(); ++i) {
    FUZZ_CHECK(dead[i].statement == winners.dead[i]);
    std::vector<size_t> by;
    for (const SlotWinner& w : winners.slots) {
      const bool beat =
          std::find(w.beaten.begin(), w.beaten.end(), dead[i].statement) != w.beaten.end();
      if (beat && std::find(by.begin(), by.end(), w.statement) == by.end())
        by.push_back(w.statement);
    }
    FUZZ_CHECK(dead[i].beatenBy == by);
  }
}

bool inOrder(const std::vector<tandrel::MapFinding>& findings, bool byLine) {
  return std::is_sorted(findings.begin(), findings.end(), [byLine](const auto& a, const auto& b) {
    if (a.severity != b.severity) return a.severity < b.severity;
    return byLine && a.line < b.line;
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = tandrel::fuzz::bytes(data, size);
  const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;

  const std::vector<tandrel::MapFinding> findings = tandrel::checkMap(text);
  FUZZ_CHECK(inOrder(findings, true));
  for (const tandrel::MapFinding& finding : findings) {
    FUZZ_CHECK(finding.line >= 0 && finding.line <= lines);
    FUZZ_CHECK(!finding.what.empty());
    FUZZ_CHECK(!tandrel::describeFinding(finding).empty());
  }
  FUZZ_CHECK(tandrel::checkMap(text) == findings);

  constexpr size_t kShown = 3;
  const std::vector<std::string> report = tandrel::findingsReport(findings, kShown);
  FUZZ_CHECK(findings.empty() || !report.empty());
  // Three headings at most (refused, lost, notes) with a blank line between them, the findings
  // shown, one line that counts the rest.
  FUZZ_CHECK(report.size() <= 5 + std::min(findings.size(), kShown) + 1);

  // The same text as one code field: no line or row, the more serious first.
  const std::vector<tandrel::MapFinding> code = tandrel::checkKeyCode(text);
  FUZZ_CHECK(inOrder(code, false));
  for (const tandrel::MapFinding& finding : code)
    FUZZ_CHECK(finding.line == 0 && finding.row.empty());
  FUZZ_CHECK(tandrel::checkKeyCode("").empty());
  // The text as the key sequence of a row: it only adds findings.
  FUZZ_CHECK(tandrel::checkKeyCode(text, text).size() >= code.size());

  checkModel(text, lines);
  return 0;
}
