// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Loader control: starting joymap's loader on a chosen map, and stopping every loader.
#include "forms/application.h"
#include "launch/launcher.h"
#include "launch/loader_commands.h"
#include "launch/loader_needs.h"
#include "launch/map_run_check.h"
#include "runtime/runner.h"

namespace tandrel {

Launcher::Launcher(const Controls& controls, const Workspace& workspace,
                   forms::Application& application)
    : c_(controls), workspace_(workspace), application_(application) {}

void Launcher::loadmapClick() {
  forms::FileDialog& Openmap = c_.Openmap;
  Openmap.initialDir = workspace_.datadir;
  if (!Openmap.execute()) return;
  // Any map may be started, not only the editor's. The loader's window closes as soon as the
  // loader gives up, so what would make it give up is told here, before the window opens: first
  // what the loader needs, then what it would refuse in the map.
  if (!loaderMayStart(application_, true)) return;
  if (!confirmMapRuns(application_, Openmap.fileName, checkContext())) return;
  launchscript("runit.sh ", loadmapCommandLine(Openmap.fileName));
}

void Launcher::exitmapClick() { launchscript("runit.sh ", std::string(stopLoadersCommandLine())); }

}  // namespace tandrel
