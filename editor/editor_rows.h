// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The rows of the mapping editor as the layout builds them, and the editor tables: entry n of a
// table is the control of row n, a view of the rows by column.
#pragma once

#include <array>
#include <vector>

#include "forms/controls.h"

namespace tandrel {

inline constexpr int kRows = 18;  // virtual axes, and virtual buttons

// Virtual axis n: its label, the box of the joystick that drives it, its source axis and its
// deadzone.
struct AxisRow {
  forms::Label& label;
  forms::ComboBox& stick;
  forms::ComboBox& source;
  forms::Edit& deadzone;
};

// Virtual button n: its label, the box of the joystick that drives it, whether it types keys,
// the keys as typed and their joymap code.
struct ButtonRow {
  forms::Label& label;
  forms::ComboBox& stick;
  forms::CheckBox& keyboard;
  forms::Edit& sequence;
  forms::Edit& code;
};

struct EditorTables {
  // Points every table at the rows' controls; before, the tables are empty.
  void filltables(const std::vector<AxisRow>& axes, const std::vector<ButtonRow>& buttons);

  std::array<forms::ComboBox*, kRows> axdis_tab{};
  std::array<forms::ComboBox*, kRows> src_tab{};
  std::array<forms::Edit*, kRows> dz_tab{};
  std::array<forms::ComboBox*, kRows> bu_tab{};
  std::array<forms::Edit*, kRows> kbdinp_tab{};
  std::array<forms::Edit*, kRows> kbdcode_tab{};
  std::array<forms::CheckBox*, kRows> keybut_tab{};
};

}  // namespace tandrel
