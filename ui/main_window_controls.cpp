// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "ui/main_window_controls.h"

namespace tandrel {

MainWindowControls::MainWindowControls(forms::Application& application)
    : MainWindowLayout(application) {
  Openmap.defaultExt = ".map";
  Openmap.filter = "joymap files|*.map";
  savemap.defaultExt = ".map";
  savemap.filter = ".map";
}

}  // namespace tandrel
