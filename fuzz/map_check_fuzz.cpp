// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The map check on any text, as a hand-edited map file can hold anything: it never fails, it
// sorts the more serious findings first and each kind by line, every finding names a line of
// the text (or 0 for the whole map) and says what is wrong, the same text always gives the same
// findings, and the report shows at most the findings asked for plus its headings and a count.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "mapfile/map_check.h"

namespace {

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
  // Two headings at most with a blank line between them, the findings shown, one line that
  // counts the rest.
  FUZZ_CHECK(report.size() <= 3 + std::min(findings.size(), kShown) + 1);

  // The same text as one code field: no line or row, the more serious first.
  const std::vector<tandrel::MapFinding> code = tandrel::checkKeyCode(text);
  FUZZ_CHECK(inOrder(code, false));
  for (const tandrel::MapFinding& finding : code)
    FUZZ_CHECK(finding.line == 0 && finding.row.empty());
  FUZZ_CHECK(tandrel::checkKeyCode("").empty());
  return 0;
}
