// Loader control: starting joymap's loader on a chosen map, and stopping every loader.
#include "app/runner.h"
#include "app/workspace.h"
#include "launch/loader_commands.h"
#include "launch/loader_needs.h"
#include "ui/tjsctl.h"

namespace tandrel {

void Tjsctl::loadmapClick(forms::Control&) {
  Openmap.initialDir = workspace().datadir;
  if (!Openmap.execute()) return;
  // Any map may be started, not only the editor's.
  if (!loaderMayStart(application(), true)) return;
  launchscript("runit.sh ", loadmapCommandLine(Openmap.fileName));
}

void Tjsctl::exitmapClick(forms::Control&) {
  launchscript("runit.sh ", std::string(stopLoadersCommandLine()));
}

}  // namespace tandrel
