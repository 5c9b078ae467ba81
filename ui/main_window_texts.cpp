// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "ui/main_window_texts.h"

#include <array>

namespace tandrel::texts {

namespace {

// Holds the main window's longer wording as constexpr tables and hands it out in two forms. The
// memo texts go out as spans over the tables, so no text is copied. The hints are new strings at
// each call, and those of several lines come from joined, which puts a line feed between entries
// and none after the last. A function that sets two joined blocks one after the other therefore
// adds the feed between them itself. No state is kept, so the functions can be called in any
// order.
template <size_t N>
std::string joined(const std::array<std::string_view, N>& lines) {
  std::string text;
  for (size_t i = 0; i < N; ++i) {
    // The feed goes in front of each entry but the first, so three entries give two feeds. An
    // empty entry still gets its feed and shows as a blank line.
    if (i > 0) text += '\n';
    text += lines[i];
  }
  return text;
}

// Neighbouring literals with no comma between them form one entry, so the 20 counts entries and
// not source lines. An entry too many does not compile, but one too few, or a lost comma, compiles
// and leaves an empty view at the end.
constexpr std::array<std::string_view, 20> kJsdisp = {
    "Double click to fetch / refresh your joysticks information ....",
    "Note: even if you only have one... you can still map keyboard keys to the buttons  :-)",
    "=> if you map keyboard keys to a button, the button press is NO LONGER available to the game ",
    "If you want that kind of behaviour, both keyboard output AND button press, this is not the "
    "software to use.",
    "Other joymap front-ends, or a hand-written map file, can give a button both a key and its "
    "button press.",
    "",
    "Note: this joymap configurator is focused on combining \"normal\" joysticks for flight, and "
    "e.g. a separate rudder pedal",
    "and making buttons produce keyboard output. That can be full sentences, function keys , "
    "etcetera.",
    "",
    "Disclaimer: this is buggy software, full of errors. (I assume... ;-) )",
    "does NOT: support joymap  code. but you can add it manually to the map file of course..",
    "does NOT: support other game controllers than flight sticks : that is beyond 10 axis : X, Y, "
    "Z, Rx,Ry, Rz, Throttle,7,8,9, Xhat,Yhat  : axes 0,1,2,3,4,5,6,7,8,9,16,17",
    "does NOT: support more than 18 buttons.",
    "does NOT:support complex key sequences. You must manually enter them yourself, and NOT double "
    "click on the source input field..",
    "",
    "you must manually setup joymap itself. check the documentation. use the scripts supplied, if "
    "you want.",
    "I do not accept responsibility for anything going wrong. ",
    "do not complain if your system starts smoking, desintegrates, shapeshifts into a pink "
    "jellyfish. or whatever.",
    "enjoy.",
    "tandrelUI is free software: you may share and change it under the GNU General Public License, "
    "version 3 or later (\"show GPLv3 license\"). It comes with no warranty.",
};

// Plain display text with no link here to the code that translates keys, so a change in the
// accepted names has to be repeated by hand.
constexpr std::array<std::string_view, 23> kKeyLegend = {
    "type key strokes you want on the buttons below. ",
    "enclose function keys in [  ] brackets: ",
    "for example:   [f1]   see below for all valid non-alphabet keys",
    "",
    "valid keys : all alphabet, numbers and :",
    "special keys : ",
    "[esc] [num1] [num2] [num3] [num4] ",
    "[num5] [num6] [num7] [num8] [num9] ",
    "[num0] [minus] [equal] [backspace] ",
    "[tab] [enter] [space]",
    "[leftctrl] [leftshift] [rightshift]",
    "[leftalt]  [leftmeta] [rightctrl] [rightalt] ",
    "[capslock] [numlock] [sysrq][scrolllock]",
    " [f1] [f2] [f3] [f4] [f5] [f6] [f7] [f8]",
    " [f9] [f10] [f11] [f12] ",
    " [kpstar]  [kpslash] [kp7] [kp8] [kp9] ",
    "[kpminus] [kp4] [kp5] [kp6]",
    "[kpplus] [kp1] [kp2] [kp3] ",
    "[kp0] [kpdot][kpenter]",
    "[home] [up] [pgup]  [pgdn] ",
    "[left] [right] [end] [down]",
    "[insert] [delete] [pause] ",
    "",
};

// The list of axis types; the left column's hint has two lines more after the third.
constexpr std::array<std::string_view, 3> kTypeHintHead = {
    "This number determines the type of axis. ",
    "usually, leave it as it is.",
    "it has to match your hardware, i.e. your hardware has to have it, or it will not function",
};
// Two entries from three literals: the first two literals make one line.
constexpr std::array<std::string_view, 2> kTypeHintLeftExtra = {
    "example: select the stick that has rudder on 6, and map it to Z (common for Logitech "
    "flightsticks)",
    "set it to 6 on Z axis. ",
};
// Three heading lines and the axes 0 to 17 make 21 entries. Both columns' hints end with this
// table, so an edit shows in both.
constexpr std::array<std::string_view, 21> kTypeHintTail = {
    "this is the list : ",
    "",
    "axis : function name : function # ",
    "0:X    :0",
    "1:Y     :1",
    "2:Z :2 = Rudder in most flightsims !! Logitech has it on 6, map 6 on axis number 2 !!",
    "3:Rx  :3",
    "4:Ry  :4",
    "5:Rz  :5",
    "6:Throttle :6",
    "7:Rudder  :7",
    "8:Wheel    :8",
    "9:Gas         :9",
    "10:Brake   :10",
    "11:? :11",
    "12:? :12",
    "13:? :13",
    "14:? :14",
    "15:? :15",
    "16:Hat0X 16  = Point of View hat",
    "17:Hat0Y 17  =           ..__..",
};

}  // namespace

// The span points at an array with static storage, so it stays valid for the whole run and the
// caller has nothing to free.
std::span<const std::string_view> jsdispLines() { return kJsdisp; }
std::span<const std::string_view> keyLegendLines() { return kKeyLegend; }

// 3 and 21 entries give 24 lines. Without the feed in the middle, the last line of the head and
// the first of the tail would run together.
std::string typeHintRight() { return joined(kTypeHintHead) + '\n' + joined(kTypeHintTail); }

std::string typeHintLeft() {
  return joined(kTypeHintHead) + '\n' + joined(kTypeHintLeftExtra) + '\n' + joined(kTypeHintTail);
}

std::string sourceHint(int axis) {
  // Tested before the range below, since 2 is also less than 6 and would otherwise get the general
  // text.
  if (axis == 2) {
    return joined(std::array<std::string_view, 3>{
        "Logitech sticks have src=6 for throttle. ",
        "map it here on Z axis, where most games expect it",
        "this will result in src=6 target=2",
    });
  }
  // Reached by 0, 1, 3, 4 and 5, and by a negative number too, as there is no lower bound. This
  // text is a single line without feeds.
  if (axis < 6) {
    return "determines function to be mapped. if your stick(s) do not have it, nothing "
           "happens.... number corresponds to output in your sticks list...";
  }
  // Every axis from 6 up ends here; no upper limit is checked.
  return joined(std::array<std::string_view, 3>{
      "determines function to be mapped. e.g. 6 = throttle",
      "if your stick(s) do not have it, nothing happens.... ",
      "number corresponds to output in your joystick list above...",
  });
}

std::string gamelistHint() {
  return joined(std::array<std::string_view, 5>{
      "Format : <cmd 2 start game>|<path to mapfile>",
      "Keep it on *one* line !!",
      "Double click to save to run game list.",
      " ... mapfile is optional, but you MUST have '|' after <cmd 2 start game>",
      "Entries will be remebered",
  });
}

std::string shiftbtnHint() {
  return joined(std::array<std::string_view, 4>{
      "a) Set which button is shift button ",
      "b) DO NOT forget to assign a stick to this button # ",
      "below, or tandrelUI does not know which stick is supposed to ",
      "do have the switching button ....",
  });
}

std::string shftynHint() {
  return joined(std::array<std::string_view, 3>{
      "Unshifted and Shifted buttons activation :",
      "choose to edit Unshifted or Shifted buttons.",
      "Note: a shift button needs to be defined for shift buttons to work",
  });
}

// Three lines with three feeds: unlike the other hints, this one ends in a line feed, added by
// hand because joined leaves none.
std::string shftbtnsHint() {
  return joined(std::array<std::string_view, 3>{
             "if selected, you can assign keyboard output to a button press.",
             "The button will no longer be sent !!",
             "Shifted btns will work IF a shift button is assigned",
         }) +
         '\n';
}

}  // namespace tandrel::texts
