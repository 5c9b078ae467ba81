// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The lines of a joymap map file as this program writes them, built from plain values. The map
// readers get these lines back through joyaxes.sh, which picks words by their position, so the
// blanks here are part of the format.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// The whole map when no joystick has ever been listed.
inline constexpr std::string_view kNoDevicesLine = "# NOTE: NO devices found... ";

// The six comment lines that open every map; the first names device 0.
std::vector<std::string> mapHeaderLines(const std::string& firstDeviceName);

enum class Layer { Unshifted, Shifted };

struct AxisEntry {
  int axis = 0;            // the virtual axis, 0 to 17
  std::string stickId;     // "vendor=0x.... product=0x...."
  std::string deviceName;  // as the joystick lister gives it: "\"Name\":"
  std::string source;      // the text of the source box's entry, "0" to "23"
  std::string deadzone;    // the deadzone field's text, written as typed when above 0
  bool inverted = false;
};

// The axis line. Throws std::invalid_argument when the deadzone text is not a whole number.
// While the shift button is held, joymap looks up shifted lines alone, so a map with a shift
// button carries each axis twice: the shifted copy has flags="shift" (flags="invert,shift" for
// an inverted axis) where the unshifted line has its flags.
std::string axisLine(const AxisEntry& entry, Layer layer = Layer::Unshifted);

struct ButtonEntry {
  int button = 0;  // the virtual button, 0 to 17; also the source button on the stick
  std::string stickId;
  std::string deviceName;
  bool keyboard = false;     // types the code instead of passing the joystick button on
  std::string code;          // joymap key code, written only in keyboard mode
  std::string keySequence;   // kept behind the "|" for reading back
  bool shiftButton = false;  // only the unshifted layer writes a "shift" line
};

// The button line of one layer. Shifted lines carry the flag in quotes, flags="shift": joymap's
// parser reserves the bare word shift and rejects a map that holds flags=shift.
std::string buttonLine(Layer layer, const ButtonEntry& entry);

}  // namespace tandrel
