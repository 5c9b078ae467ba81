// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A live view of joysticks: for each stick a title and a state line, a row per axis (its label,
// its position as a bar, its raw value, a note) and a cell per button, lit while it is pressed.
// The control holds what is shown; the widgetset draws it.
#pragma once

#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class StickView : public Control {
 public:
  // Raw positions run from −32767 to 32767, as the joystick nodes report them.
  static constexpr int kAxisLimit = 32767;

  struct Axis {
    std::string label;
    int value = 0;
    std::string note;
    bool operator==(const Axis&) const = default;
  };
  struct Button {
    std::string label;
    bool pressed = false;
    std::string note;
    bool operator==(const Button&) const = default;
  };
  struct Stick {
    std::string title;
    // Why the stick shows no input (it cannot be read, joymap holds it); empty while it is live.
    std::string state;
    std::vector<Axis> axes;
    std::vector<Button> buttons;
    bool operator==(const Stick&) const = default;
  };

  using Control::Control;

  const std::vector<Stick>& sticks() const { return sticks_; }
  // Replaces everything shown.
  void setSticks(std::vector<Stick> sticks);
  // The live readings. An index outside the sticks, axes or buttons is ignored.
  void setAxisValue(int stick, int axis, int value);
  void setPressed(int stick, int button, bool pressed);
  void setState(int stick, std::string state);
  void setAxisNote(int stick, int axis, std::string note);
  void setButtonNote(int stick, int button, std::string note);

 private:
  Stick* stickAt(int stick);

  std::vector<Stick> sticks_;
};

}  // namespace forms
