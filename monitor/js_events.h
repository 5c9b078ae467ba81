// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The records a joystick node delivers (struct js_event), cut from the bytes as they are read: a
// read may end inside a record, whose rest comes with the next read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tandrel {

struct JsEvent {
  std::uint32_t time = 0;  // milliseconds, the driver's clock
  std::int16_t value = 0;
  bool button = false;  // else an axis
  bool init = false;    // the state the node reports when it is opened, not a move
  std::uint8_t number = 0;
};

// The bytes of one record as the kernel writes it, for tests and benchmarks that feed a node.
std::string jsEventBytes(const JsEvent& event);

class JsEventCutter {
 public:
  // Appends the complete records of `bytes` (with what was left of the last call) to `events`.
  // Records of a kind other than axis or button are passed over.
  void cut(const char* bytes, std::size_t count, std::vector<JsEvent>& events);

 private:
  std::string rest_;
};

}  // namespace tandrel
