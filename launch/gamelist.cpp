// The game list and the game launcher.
#include <sys/stat.h>

#include <cerrno>
#include <exception>

#include "app/runner.h"
#include "app/workspace.h"
#include "forms/application.h"
#include "launch/game_commands.h"
#include "launch/map_run_check.h"
#include "ui/tjsctl.h"

namespace tandrel {

namespace {

std::string gameListPath(const Workspace& workspace) { return workspace.datadir + "/gamelist.tdl"; }

// No entry of that name at all; a symbolic link that leads nowhere is there, and unreadable.
bool isMissing(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

void Tjsctl::loadgamelist() {
  const std::string path = gameListPath(workspace());
  // The very first start has no list yet: editor and chooser start empty, and that is no news
  // worth a message. A list that is there but cannot be read is, since the next save replaces it.
  gamelist.clear();
  if (!isMissing(path)) {
    try {
      gamelist.loadFromFile(path);
    } catch (const std::exception& error) {
      gamelist.clear();
      application().messageBox(std::string("Cannot load the game list: ") + error.what());
    }
  }
  rungame.assignItems(gamelist.lines());
}

void Tjsctl::savegamelist(forms::Control&) {
  // Replaced atomically: a failed save leaves the old list whole, and the error ends the handler
  // before the chooser would offer entries that were never stored.
  gamelist.saveToFile(gameListPath(workspace()));
  rungame.assignItems(gamelist.lines());
}

void Tjsctl::rungameDblClick(forms::Control&) {
  // Only a chosen item counts; text typed into the field is never run.
  const int index = rungame.itemIndex();
  if (index < 0) return;
  const GameEntry entry = splitGameEntry(rungame.items()[static_cast<size_t>(index)]);
  if (entry.mapPart) {
    // The map is checked when the shell's notation lets its file be told; Cancel starts neither
    // the loader nor the game.
    const auto mapFile = mapFileOfPart(*entry.mapPart, workspace().homedir);
    if (mapFile && !confirmMapRuns(application(), *mapFile)) return;
  }
  // The loader first, the game right after it: neither waits for the other.
  if (entry.mapPart) launchscript("runit.sh ", gameLoaderCommandLine(*entry.mapPart));
  launchscript("runit.sh ", gameCommandLine(entry.command));
}

}  // namespace tandrel
