// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window as laid out: every control placed from the one layout table, and the axis and
// button rows made as their controls are placed.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "editor/editor_rows.h"
#include "forms/form.h"

namespace tandrel {

class MainWindowLayout : public forms::Form {
 public:
  const std::vector<AxisRow>& axisRows() const { return axisRows_; }
  const std::vector<ButtonRow>& buttonRows() const { return buttonRows_; }

  // A control of this window by name, of the kind the caller expects; throws when there is none.
  template <typename T>
  T& control(const std::string& name) const {
    if (auto* found = dynamic_cast<T*>(find(name))) return *found;
    throw std::logic_error("The main window has no control " + name);
  }

 protected:
  // Places every control; the window is complete when it returns.
  explicit MainWindowLayout(forms::Application& application);

 private:
  std::vector<AxisRow> axisRows_;
  std::vector<ButtonRow> buttonRows_;
};

}  // namespace tandrel
