// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The game list and the game launcher.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <exception>

#include "forms/application.h"
#include "forms/shown_text.h"
#include "forms/textfile.h"
#include "launch/game_commands.h"
#include "launch/launcher.h"
#include "launch/loader_needs.h"
#include "launch/map_run_check.h"
#include "runtime/runner.h"

namespace tandrel {

namespace {

std::string gameListPath(const Workspace& workspace) { return workspace.datadir + "/gamelist.tdl"; }

// No entry of that name at all; a symbolic link that leads nowhere is there, and unreadable.
bool isMissing(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

bool allShowable(const std::vector<std::string>& lines) {
  return std::all_of(lines.begin(), lines.end(),
                     [](const std::string& line) { return forms::isShowable(line); });
}

// Where a list that is not UTF-8 is kept before a save replaces it: "<list>.orig", or the first
// free "<list>.orig.N", so that no earlier copy is ever overwritten.
std::string backupName(const std::string& path) {
  std::string name = path + ".orig";
  for (int n = 1; !isMissing(name); ++n) name = path + ".orig." + std::to_string(n);
  return name;
}

// Saving writes the list as the editor shows it, with U+FFFD for the bytes that are not UTF-8;
// the file as it was, those bytes included, is copied first. A list that cannot be read here
// is left to the save, which then fails on it.
void keepOriginalIfNotUtf8(const std::string& path) {
  std::string original;
  try {
    original = forms::readTextFile(path);
  } catch (const std::exception&) {
    return;
  }
  if (forms::isShowable(original)) return;
  forms::writeTextFileAtomically(backupName(path), original);
}

}  // namespace

void Launcher::loadgamelist() {
  forms::Memo& gamelist = c_.gamelist;
  const std::string path = gameListPath(workspace_);
  // The very first start has no list yet: editor and chooser start empty, and that is no news
  // worth a message. A list that is there but cannot be read is, since the next save replaces it.
  gamelist.clear();
  if (!isMissing(path)) {
    try {
      gamelist.loadFromFile(path);
    } catch (const std::exception& error) {
      gamelist.clear();
      application_.messageBox(std::string("Cannot load the game list: ") + error.what());
    }
  }
  if (!allShowable(gamelist.lines())) {
    application_.messageBox("The game list " + path +
                            " is not UTF-8 text: bytes that cannot be shown appear as \"\uFFFD\". "
                            "Before the first save replaces the list, the file is kept "
                            "unchanged as " +
                            backupName(path) + ".");
  }
  c_.rungame.assignItems(gamelist.lines());
}

void Launcher::savegamelist() {
  forms::Memo& gamelist = c_.gamelist;
  // Replaced atomically: a failed save leaves the old list whole, and the error ends the handler
  // before the chooser would offer entries that were never stored.
  const std::string path = gameListPath(workspace_);
  std::vector<std::string> lines = forms::showable(gamelist.lines());
  keepOriginalIfNotUtf8(path);
  forms::writeTextFileAtomically(path, forms::joinLines(lines));
  if (lines != gamelist.lines()) gamelist.setLines(lines);
  c_.rungame.assignItems(std::move(lines));
}

void Launcher::rungameDblClick() {
  const forms::ComboBox& rungame = c_.rungame;
  // Only a chosen item counts; text typed into the field is never run.
  const int index = rungame.itemIndex();
  if (index < 0) return;
  const GameEntry entry = splitGameEntry(rungame.items()[static_cast<size_t>(index)]);
  // The game runs in an xterm too; without its loader's needs neither is started, so the user
  // does not fly with a joystick that never appears.
  if (!loaderMayStart(application_, entry.mapPart.has_value())) return;
  if (entry.mapPart) {
    // The map is checked when the shell's notation lets its file be told; Cancel starts neither
    // the loader nor the game.
    const auto mapFile = mapFileOfPart(*entry.mapPart, workspace_.homedir);
    if (mapFile && !confirmMapRuns(application_, *mapFile, checkContext())) return;
  }
  // The loader first, the game right after it: neither waits for the other.
  if (entry.mapPart) launchscript("runit.sh ", gameLoaderCommandLine(*entry.mapPart));
  launchscript("runit.sh ", gameCommandLine(entry.command));
}

}  // namespace tandrel
