// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The help window, with a short manual and two annotated controller pictures, and the licence
// window. Both are created hidden and hide again when closed, keeping what was typed into them.
#pragma once

#include "forms/controls.h"
#include "forms/form.h"

namespace tandrel {

class Tstickpic : public forms::Form {
 public:
  // Opens centred on `owner`, the main window.
  Tstickpic(forms::Application& application, const forms::Form& owner);
  forms::Memo& Memo1;
};

class Tgplv3 : public forms::Form {
 public:
  explicit Tgplv3(forms::Application& application);
  forms::Memo& gplv3txt;
};

}  // namespace tandrel
