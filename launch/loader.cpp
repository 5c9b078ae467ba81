// Loader control: starting joymap's loader on a chosen map, and stopping every loader.
#include "app/runner.h"
#include "app/workspace.h"
#include "forms/application.h"
#include "launch/loader_commands.h"
#include "launch/loader_needs.h"
#include "launch/map_run_check.h"
#include "ui/tjsctl.h"

namespace tandrel {

void Tjsctl::loadmapClick(forms::Control&) {
  Openmap.initialDir = workspace().datadir;
  if (!Openmap.execute()) return;
  // Any map may be started, not only the editor's. The loader's window closes as soon as the
  // loader gives up, so what would make it give up is told here, before the window opens: first
  // what the loader needs, then what it would refuse in the map.
  if (!loaderMayStart(application(), true)) return;
  if (!confirmMapRuns(application(), Openmap.fileName)) return;
  launchscript("runit.sh ", loadmapCommandLine(Openmap.fileName));
}

void Tjsctl::exitmapClick(forms::Control&) {
  launchscript("runit.sh ", std::string(stopLoadersCommandLine()));
}

}  // namespace tandrel
