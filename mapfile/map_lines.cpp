// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "mapfile/map_lines.h"

#include "mapfile/answer_lines.h"

namespace tandrel {

std::vector<std::string> mapHeaderLines(const std::string& firstDeviceName) {
  return {
      "# NOTE: if axes/buttons are undefined, first device is used .. " + firstDeviceName,
      "# NOTE: Do NOT REMOVE the \"|\" characters in this file.",
      "# NOTE: the original keyboard sequences are saved behind the \"|\" character so you can "
      "reload them.... and edit... do not change, unless you know what you are doing",
      "# NOTE:  ORDER of the lines for buttons in this file is important. do not change it. save "
      "a blank map to find out what the order is..      ",
      "# the min and max values are no longer necessary IF your joymap / loadmap version is 5.x "
      "or higher. upgrade joymap ",
      "# you MUST start loadmap with -c option: loadmap -c my.map ",
  };
}

// The stick id goes in twice: before the # as fields for joymap, and after the "|" in the comment.
std::string axisLine(const AxisEntry& e, Layer layer) {
  std::string line = "axis " + e.stickId + " src=" + e.source +
                     " target=joyaxis axis=" + std::to_string(e.axis) + " ";
  // The field's own text goes in, leading zeros and all; only its value decides.
  if (wholeNumber(e.deadzone) > 0) line += "deadzone=" + e.deadzone;
  // Both shifted forms need quotes, since shift is a keyword and a comma cannot stand in a bare
  // word. A lone invert is written bare.
  if (layer == Layer::Shifted) {
    line += e.inverted ? " flags=\"invert,shift\"" : " flags=\"shift\"";
  } else if (e.inverted) {
    line += " flags=invert";
  }
  return line + " #   X axis " + e.deviceName + "|" + e.stickId;
}

std::string buttonLine(Layer layer, const ButtonEntry& e) {
  const bool shifted = layer == Layer::Shifted;
  const std::string number = std::to_string(e.button);
  // The shift button gets its "shift" line in the unshifted layer; its shifted line is an ordinary
  // "button" line.
  std::string line = (e.shiftButton && !shifted) ? "shift " : "button ";
  line += e.stickId + " src=" + number + (shifted ? " flags=\"shift\" " : " ");
  // In keyboard mode the code goes in as it stands, and a " in it would end the string early;
  // checkMap reports that before the map is saved. Otherwise the target button is the source's own
  // number: button 4 gives src=4 and button=4.
  if (e.keyboard) {
    line += " target=kbd button=\"" + e.code + "\" #";
  } else {
    line += " target=joybtn button=" + number + " # \"\"";
  }
  return line + e.deviceName + "|" + e.keySequence;
}

}  // namespace tandrel
