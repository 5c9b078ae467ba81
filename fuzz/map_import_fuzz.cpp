// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Opening any text as a map: every row the import fills is one the editor has, with values it can
// show; every key sequence it gives translates into a code that reads back as the same sequence;
// the lines it does not show come in map order and, but for comments, say why; and kept lines
// written after no editor line come back unchanged, in their order. The input is also taken as a
// key string: a sequence found for it plays the same events, releases of held keys in any order.
#include <string>
#include <vector>

#include "editor/translatekeys.h"
#include "editor/untranslatekeys.h"
#include "fuzz/fuzz_check.h"
#include "mapfile/kept_lines.h"
#include "mapfile/map_import.h"
#include "tests/support/played_events.h"

namespace {

int findStick(const std::string& id) {
  if (id == "vendor=0x1234 product=0x0001") return 0;
  if (id == "vendor=0x1234 product=0x0002") return 1;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(tandrel::fuzz::bytes(data, size));
  const tandrel::ImportedMap map = tandrel::importMap(text, findStick);

  for (const auto& axis : map.axes) {
    if (!axis) continue;
    FUZZ_CHECK(axis->stick == 0 || axis->stick == 1);
    FUZZ_CHECK(axis->source >= 0 && axis->source < 24);
    FUZZ_CHECK(axis->deadzone >= 0);
  }
  FUZZ_CHECK(map.shiftButton >= -1 && map.shiftButton < tandrel::kRows);
  for (int layer = 0; layer < 2; ++layer) {
    for (int n = 0; n < tandrel::kRows; ++n) {
      const auto& button = map.layers[layer][n];
      if (!button) continue;
      FUZZ_CHECK(map.buttonSticks[n] == 0 || map.buttonSticks[n] == 1);
      // The reader of saved maps takes a button's stick from its unshifted line.
      FUZZ_CHECK(layer == 0 || (map.layers[0][n] && map.shiftButton >= 0));
      if (!button->keyboard) continue;
      const std::string code = tandrel::translatekeys(button->keys);
      FUZZ_CHECK(tandrel::untranslatekeys(code) == button->keys);
    }
  }
  std::vector<tandrel::KeptLine> kept;
  int last = 0;
  for (const tandrel::UnshownLine& line : map.unshown) {
    FUZZ_CHECK(line.kept.line > last);
    last = line.kept.line;
    FUZZ_CHECK(line.kept.comment || !line.why.empty());
    kept.push_back(line.kept);
  }
  tandrel::KeptLines store;
  store.replace("/fuzz.map", tandrel::MapPart::Axes, kept);
  store.replace("/fuzz.map", tandrel::MapPart::Buttons, kept);
  const tandrel::KeptLines::Section section = store.section("");
  FUZZ_CHECK(section.dropped.empty());
  FUZZ_CHECK(section.lines.size() == (kept.empty() ? 0 : kept.size() + 1));
  for (size_t i = 0; i < kept.size(); ++i) FUZZ_CHECK(section.lines[i + 1] == kept[i].text);

  if (const auto sequence = tandrel::untranslatekeys(text)) {
    FUZZ_CHECK(tandrel::testing::playedEvents(tandrel::translatekeys(*sequence)) ==
               tandrel::testing::playedEvents(text));
  }
  return 0;
}
