// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "monitor/js_events.h"

#include <linux/joystick.h>

#include <cstring>

namespace tandrel {

namespace {

constexpr std::size_t kRecord = sizeof(js_event);

void take(const char* record, std::vector<JsEvent>& events) {
  js_event raw;
  // Copied out, since a record may start at an address not aligned for js_event.
  std::memcpy(&raw, record, kRecord);
  // The init flag is or-ed onto the kind: 0x81, a button's opening state, compares as 0x01.
  const unsigned kind = raw.type & ~JS_EVENT_INIT;
  if (kind != JS_EVENT_AXIS && kind != JS_EVENT_BUTTON) return;
  events.push_back(
      {raw.time, raw.value, kind == JS_EVENT_BUTTON, (raw.type & JS_EVENT_INIT) != 0, raw.number});
}

}  // namespace

std::string jsEventBytes(const JsEvent& event) {
  js_event raw{};
  raw.time = event.time;
  raw.value = event.value;
  raw.type = static_cast<__u8>((event.button ? JS_EVENT_BUTTON : JS_EVENT_AXIS) |
                               (event.init ? JS_EVENT_INIT : 0));
  raw.number = event.number;
  return std::string(reinterpret_cast<const char*>(&raw), kRecord);
}

void JsEventCutter::cut(const char* bytes, std::size_t count, std::vector<JsEvent>& events) {
  std::size_t at = 0;
  // With 8-byte records, reads of 5 and 11 bytes leave 5 in rest_, then complete it with 3 and cut
  // the other 8 in the loop.
  if (!rest_.empty()) {
    const std::size_t missing = kRecord - rest_.size();
    const std::size_t now = count < missing ? count : missing;
    rest_.append(bytes, now);
    at = now;
    // Returning here keeps the bytes gathered so far; the final assign would drop them.
    if (rest_.size() < kRecord) return;
    take(rest_.data(), events);
    rest_.clear();
  }
  for (; at + kRecord <= count; at += kRecord) take(bytes + at, events);
  // Less than one record remains, so `missing` stays above zero in the next call.
  rest_.assign(bytes + at, count - at);
}

}  // namespace tandrel
