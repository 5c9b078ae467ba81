// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Loader control: starting joymap's loader on a chosen map, and stopping every loader.
#include <stdexcept>
#include "forms/application.h"

#include "launch/launch_notices.h"
#include "launch/launcher.h"
#include "launch/loader_commands.h"
#include "launch/loader_needs.h"
#include "launch/map_run_check.h"
#include "runtime/running_loaders.h"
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
  loaderStarted_ = true;
}

std::string Launcher::exitmapClick() {
  // Counted before they are told to stop: the stop runs on its own, in the background.
  const size_t running = runningLoaders().size();
  launchscript("runit.sh ", std::string(stopLoadersCommandLine()));
  loaderStarted_ = false;
  return loadersStoppedNotice(running);
}

bool Launcher::settleRunningLoader() {
  if (!loaderStarted_) return true;
  const std::vector<pid_t> running = runningLoaders();
  if (running.empty()) {
    loaderStarted_ = false;
    return true;
  }
  switch (static_cast<RunningLoaderAnswer>(
      application_.choose(std::string(kLoaderStillRuns), runningLoaderAnswers()))) {
    case RunningLoaderAnswer::StopIt:
      // Stopped here and waited for: a stop left to run in the background could hang up the
      // game's loader too.
      if (!hangUpLoaders(running, std::chrono::seconds(2))) {
        throw std::runtime_error("The running loader did not stop; the game was not started.");
      }
      loaderStarted_ = false;
      return true;
    case RunningLoaderAnswer::StartBoth:
      return true;
    case RunningLoaderAnswer::Cancel:
      break;
  }
  return false;
}

}  // namespace tandrel
