// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// An X server of a test's own, for tests that change settings of the display itself.
#pragma once

#include <sys/types.h>

#include <string>

namespace tandrel::gui {

class PrivateDisplay {
 public:
  // Starts Xvfb and returns once it takes connections; throws std::runtime_error if it cannot.
  PrivateDisplay();
  ~PrivateDisplay();
  PrivateDisplay(const PrivateDisplay&) = delete;
  PrivateDisplay& operator=(const PrivateDisplay&) = delete;

  // The display name, such as ":3".
  const std::string& name() const { return name_; }
  // The server's process.
  pid_t pid() const { return pid_; }
  // Sets the resource that GTK reads the screen's density from (Xft.dpi); GTK must be
  // initialised afterwards.
  void setDpi(int dpi) const;

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace tandrel::gui
