// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// Installing the helper scripts at start-up: missing ones are written, existing ones never.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/program_fixture.h"

namespace tandrel {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::writeFile;

class InstallScript : public testing::ProgramFixture {
 protected:
  std::string bin(const std::string& file) const { return home() + "/bin/" + file; }
  // Reads the script from the source tree named by the build macro TANDREL_SOURCE_DIR, so the
  // tests compare with the repository's own file and need no change when a script does.
  static std::string source(const std::string& file) {
    return readFile(std::string(TANDREL_SOURCE_DIR) + "/scripts/" + file);
  }
};

TEST_F(InstallScript, WritesTheCarriedTextsByteForByte) {
  start();
  for (const char* script : {"joyls.sh", "joyaxes.sh", "runit.sh"}) {
    EXPECT_EQ(readFile(bin(script)), source(script)) << script;
  }
}

TEST_F(InstallScript, LeavesExistingFilesAloneAndReinstallsDeletedOnes) {
  fs::create_directory(home() + "/bin");
  // An empty file without execute permission still counts as there: start-up goes by presence, not
  // by content or mode.
  writeFile(bin("joyls.sh"), "", 0644);                          // empty
  writeFile(home() + "/mine.sh", "#!/bin/bash\necho edited\n");  // a link to a file counts
  fs::create_symlink(home() + "/mine.sh", bin("runit.sh"));
  start();
  EXPECT_EQ(readFile(bin("joyls.sh")), "");
  EXPECT_TRUE(fs::is_symlink(bin("runit.sh")));
  EXPECT_EQ(readFile(home() + "/mine.sh"), "#!/bin/bash\necho edited\n");
  EXPECT_EQ(readFile(bin("joyaxes.sh")), source("joyaxes.sh"));
  EXPECT_TRUE(platform.messages.empty());

  // Once the file is gone, the next start in the same home writes the full text again, where the
  // empty file had kept it out before.
  fs::remove(bin("joyls.sh"));
  start();
  EXPECT_EQ(readFile(bin("joyls.sh")), source("joyls.sh"));
  struct stat st;
  ASSERT_EQ(::stat(bin("joyls.sh").c_str(), &st), 0);
  // The mask keeps the set-id and sticky bits too, so the mode must be exactly read, write and
  // execute for the owner and nothing else.
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST_F(InstallScript, ScriptsThatCannotBeWrittenAreNamedInOneMessage) {
  // This also makes the bin folder as its parent, which the link below needs.
  fs::create_directories(bin("joyls.sh"));  // a folder in the way
  const std::string outside = home() + "/outside.sh";
  fs::create_symlink(outside, bin("runit.sh"));  // dangling: must not be written through
  Program& program = start();
  EXPECT_TRUE(program.started());  // start-up goes on
  ASSERT_EQ(platform.messages.size(), 1u);
  const std::string& message = platform.messages[0];
  EXPECT_NE(message.find(bin("joyls.sh") + ": it is a folder, not the script. Move it away"),
            std::string::npos)
      << message;
  EXPECT_NE(message.find(bin("runit.sh") + ": it is a symbolic link to \"" + outside +
                         "\", a file that does not exist. Remove the link, or put the script "
                         "there"),
            std::string::npos)
      << message;
  // One script in three can be written here. It must be installed despite the two failures, and
  // the message must not name it.
  EXPECT_EQ(message.find("joyaxes.sh"), std::string::npos) << message;
  EXPECT_FALSE(fs::exists(outside));
  EXPECT_EQ(readFile(bin("joyaxes.sh")), source("joyaxes.sh"));
}

}  // namespace
}  // namespace tandrel
