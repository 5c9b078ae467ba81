// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// $HOME/bin on the program's own PATH, and what the user is told when a helper script still
// cannot be run.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/missing_script.h"
#include "runtime/script_path.h"
#include "support/program_fixture.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using testing::expandAt;
using testing::TempDir;
using testing::writeFile;

TEST(ScriptPath, TheFolderIsAppendedOnlyWhereNoEntryNamesIt) {
  TempDir dir;
  fs::create_directory(dir.path() + "/bin");
  fs::create_directory_symlink(dir.path() + "/bin", dir.path() + "/link");
  const struct {
    const char* path;
    const char* expected;  // "@" stands for the scratch folder
  } cases[] = {
      {"/usr/bin:/bin", "/usr/bin:/bin:@/bin"},
      {"/usr/bin:/bin:", "/usr/bin:/bin:@/bin"},
      {"@/bin:/usr/bin", "@/bin:/usr/bin"},
      {"/usr/bin:@/bin/", "/usr/bin:@/bin/"},
      {"/usr/bin:@/./x/../bin", "/usr/bin:@/./x/../bin"},
      // The same folder through a symbolic link.
      {"/usr/bin:@/link", "/usr/bin:@/link"},
      // A longer name that merely begins with the folder's is another folder.
      {"@/bin2:/usr/bin", "@/bin2:/usr/bin:@/bin"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(withFolderOnPath(expandAt(c.path, dir.path()), dir.path() + "/bin/"),
              expandAt(c.expected, dir.path()))
        << c.path;
  }
}

TEST(ScriptPath, AnEmptyPathBecomesTheStandardOneFirst) {
  const std::string path = withFolderOnPath("", "/home/user/bin/");
  EXPECT_TRUE(path.ends_with(":/home/user/bin")) << path;
  EXPECT_TRUE(pathNamesFolder(path, "/usr/bin") || pathNamesFolder(path, "/bin")) << path;
}

TEST(MissingScript, SaysWhereTheScriptWasLookedForAndWhatToDo) {
  TempDir home;
  const std::string bin = home.path() + "/bin";
  fs::create_directories(bin + "/folder.sh");
  writeFile(bin + "/plain.sh", "#!/bin/bash\n", 0644);
  fs::create_symlink(home.path() + "/gone.sh", bin + "/dangling.sh");
  const struct {
    const char* name;
    const char* path;
    const char* expected;  // "@" stands for HOME
  } cases[] = {
      {"joyls.sh", "/usr/bin:/bin",
       "joyls.sh was not found on PATH (@/bin is not on it). Log out and in again, or add it to "
       "PATH."},
      // The runner's callers may pass a closing blank.
      {"runit.sh ", "/usr/bin:/bin",
       "runit.sh was not found on PATH (@/bin is not on it). Log out and in again, or add it to "
       "PATH."},
      {"joyls.sh", "/usr/bin:@/bin",
       "joyls.sh was not found on PATH, nor in @/bin, where tandrelUI installs it when it starts. "
       "Start tandrelUI again."},
      {"plain.sh", "@/bin",
       "@/bin/plain.sh cannot be run. Make it executable (chmod u+x @/bin/plain.sh), or delete "
       "it and start tandrelUI again to install it anew."},
      {"dangling.sh", "@/bin",
       "@/bin/dangling.sh is a symbolic link to \"@/gone.sh\", a file that does not exist. "
       "Remove the link and start tandrelUI again, or put the script there."},
      {"folder.sh", "@/bin",
       "@/bin/folder.sh is a folder, not the script. Move it away and start tandrelUI again."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(missingScriptExplanation(c.name, expandAt(c.path, home.path()), home.path()),
              expandAt(c.expected, home.path()))
        << c.name << " on " << c.path;
  }
}

}  // namespace
}  // namespace tandrel
