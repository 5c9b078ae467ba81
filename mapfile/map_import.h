// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Opening a map this program did not write: what of it the editor can show (sticks, sources,
// deadzones, inversion, both button layers with their key sequences, the shift button), and the
// lines it cannot, which are kept for the save. Pure: the map's text and the attached sticks in,
// values out.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_rows.h"
#include "mapfile/kept_lines.h"

namespace tandrel::joymap {
struct ParsedMap;
}  // namespace tandrel::joymap

namespace tandrel {

struct ImportedAxis {
  int stick = -1;  // position among the attached sticks
  int source = 0;  // 0 to 23
  int deadzone = 0;
  bool inverted = false;
  bool operator==(const ImportedAxis&) const = default;
};

struct ImportedButton {
  bool keyboard = false;
  std::string keys;  // the key sequence in the editor's notation
  bool operator==(const ImportedButton&) const = default;
};

// A line the editor cannot show, and why.
struct UnshownLine {
  KeptLine kept;
  std::string why;
};

struct ImportedMap {
  bool hasAxisLines = false;    // some statement is an axis line
  bool hasButtonLines = false;  // some statement is a button or shift line
  std::array<std::optional<ImportedAxis>, kRows> axes{};
  std::array<int, kRows> buttonSticks{};  // -1 where no line gives the row a stick
  // [layer][button]: layer 0 unshifted, 1 shifted; empty where the row is not active.
  std::array<std::array<std::optional<ImportedButton>, kRows>, 2> layers{};
  int shiftButton = -1;  // a row, or -1 for none
  // Every line not shown, in map order; comment lines among them carry no reason.
  std::vector<UnshownLine> unshown;
};

// The stick's position among the attached sticks for a stick id ("vendor=0x.... product=0x...."),
// or -1.
using StickFinder = std::function<int(const std::string& stickId)>;

ImportedMap importMap(std::string_view text, const StickFinder& findStick);
// The same for a map already parsed.
ImportedMap importMap(const joymap::ParsedMap& map, const StickFinder& findStick);

// The stick id of a device as discovery writes it: "vendor=0x046d product=0xc286".
std::string stickIdOf(int vendor, int product);

}  // namespace tandrel
