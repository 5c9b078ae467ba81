// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The axis and button codes of a stick line ("name":0,1,6:288,289:vendor=0x.... product=0x....)
// as the source numbers a map uses: the axis codes as they are, the button codes less 288.
#pragma once

#include <string>
#include <vector>

namespace tandrel {

struct StickCodes {
  std::string name;  // the device name, without its quotes
  std::vector<int> axisSources;
  std::vector<int> buttonSources;
};

// The codes are the second and third fields from the end, so a name with a ":" in it reads
// right. Codes that are no numbers are passed over; a line without the fields gives no codes,
// and all of it is the name.
StickCodes stickCodes(const std::string& stickLine);

}  // namespace tandrel
