// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the stick monitor reads from outside, on any bytes: js_event records cut from a node's
// bytes (read whole or in pieces of any size, the same records), and the notes of a map's text
// for a stick (never empty, whatever the map holds).
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "monitor/js_events.h"
#include "monitor/map_preview.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = tandrel::fuzz::bytes(data, size);

  std::vector<tandrel::JsEvent> whole;
  tandrel::JsEventCutter once;
  once.cut(input.data(), input.size(), whole);
  FUZZ_CHECK(whole.size() <= input.size() / 8);
  std::vector<tandrel::JsEvent> pieces;
  tandrel::JsEventCutter often;
  const size_t step = size > 0 ? static_cast<size_t>(data[0] % 13) + 1 : 1;
  for (size_t at = 0; at < input.size(); at += step) {
    often.cut(input.data() + at, std::min(step, input.size() - at), pieces);
  }
  FUZZ_CHECK(pieces.size() == whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    FUZZ_CHECK(pieces[i].value == whole[i].value && pieces[i].number == whole[i].number &&
               pieces[i].button == whole[i].button && pieces[i].init == whole[i].init);
  }

  const tandrel::MapPreview preview(input);
  const tandrel::StickIds stick = tandrel::stickIdsOf(input).value_or(tandrel::StickIds{});
  for (int source : {0, 1, 6, 255}) {
    FUZZ_CHECK(!preview.axisNote(stick, source).empty());
    FUZZ_CHECK(!preview.buttonNote(stick, source).empty());
  }
  return 0;
}
