// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What joymap's loader needs before it can do anything: a terminal to run in, the loader itself,
// and write access to the kernel's uinput device, through which it creates the virtual joystick.
// Without them the loader's xterm closes at once (or never opens), and the user sees nothing;
// so they are checked, without starting any process, before the loader is handed to the runner.
#pragma once

#include <optional>
#include <string>

namespace forms {
class Application;
}

namespace tandrel {

// The device the loader writes its joystick to; $TANDREL_UINPUT names a stand-in (for tests).
std::string uinputDevicePath();

struct LoaderProblem {
  std::string text;
  // Only a uinput device that cannot be opened may be overridden: some set-ups run the loader
  // with raised rights. Without xterm or the loader nothing can start at all.
  bool mayStartAnyway = false;
};

// What would keep the loader from running, the first thing in the order the user has to mend
// them; nothing when all is there. The game launcher's own xterm needs only the first check, so
// `loader` false looks for xterm alone.
std::optional<LoaderProblem> findLoaderProblem(bool loader);

// Tells the user of such a problem and asks whether to start anyway where that may help; true
// when starting should go ahead.
bool loaderMayStart(forms::Application& application, bool loader);

}  // namespace tandrel
