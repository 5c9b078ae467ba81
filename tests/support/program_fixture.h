// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A headless run of the whole program for tests: a temporary HOME with its own script folder,
// stub programs ahead of everything on PATH, and the program started on the headless platform
// (which installs the real helper scripts into $HOME/bin).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/program.h"
#include "forms/headless.h"

namespace tandrel::testing {

// A temporary folder removed with everything in it when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A joystick lister that lists the two sticks most tests map: a flight stick and rudder pedals.
inline constexpr const char* kTwoSticksLister =
    "#!/bin/sh\n"
    "echo '\"Flight Stick\":0,1,6:288,289,290,291:vendor=0x1234 product=0x0001'\n"
    "echo '\"Rudder Pedals\":0,1,2:288:vendor=0x1234 product=0x0002'\n";

void writeFile(const std::string& path, const std::string& content, int mode = 0644);
std::string readFile(const std::string& path);
// The text with every "@" replaced by the folder, for tables of paths under a scratch folder.
std::string expandAt(std::string_view text, const std::string& dir);

// The fields of a record of NUL-terminated fields, as the stub programs write their argument
// vectors; a last field without its NUL comes back marked "<no NUL>".
std::vector<std::string> nulFields(const std::string& text);

// Whether a process of this user whose program is loadmap runs now. "Stop loadmap" hangs up every
// such process, so a test that presses it first makes sure it would not end a real loader.
bool userRunsLoadmap();

// Sets an environment variable for the lifetime of the object, then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value);
  ~ScopedEnv();

 private:
  std::string name_;
  bool had_;
  std::string old_;
};

class ProgramFixture : public ::testing::Test {
 protected:
  ProgramFixture();
  ~ProgramFixture() override;

  // $HOME: a fresh temporary folder. $HOME/stubs comes first on PATH, then $HOME/bin, then the
  // system's folders.
  const std::string& home() const { return tmp_.path(); }
  std::string stubs() const { return home() + "/stubs"; }
  // Writes an executable into $HOME/stubs.
  void writeStub(const std::string& name, const std::string& script);
  // The error the user sees when the script is on neither PATH nor $HOME/bin.
  std::string scriptGoneError(const std::string& script) const {
    return "Cannot execute empty command-line\n" + script + " was not found on PATH, nor in " +
           home() + "/bin, where tandrelUI installs it when it starts. Start tandrelUI again.";
  }

  // Starts the program: everything up to the event loop.
  Program& start();
  Tjsctl& jsctl() { return program_->jsctl; }

  forms::HeadlessPlatform platform;

 private:
  TempDir tmp_;
  ScopedEnv home_;
  ScopedEnv path_;
  std::unique_ptr<Program> program_;
};

}  // namespace tandrel::testing
