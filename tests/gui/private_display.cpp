// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "gui/private_display.h"

#include <cstdlib>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace tandrel::gui {

// Forks an Xvfb child and learns over a pipe which display number it picked, so none has to be
// chosen beforehand. The constructor blocks on that pipe, the destructor ends and reaps the child,
// and setDpi connects as a short-lived client.
PrivateDisplay::PrivateDisplay() {
  int ready[2];
  // The screen's size, in pixels and bits per pixel.
  const char* size = std::getenv("TANDREL_TEST_SCREEN");
  const std::string screen = std::string(size && *size ? size : "1920x1200") + "x24";
  if (pipe(ready) != 0) throw std::runtime_error("Cannot make a pipe for Xvfb");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("Cannot start Xvfb");
  if (pid_ == 0) {
    // Xvfb writes its display number on the descriptor once it takes connections.
    close(ready[0]);
    int quiet = open("/dev/null", O_WRONLY);
    if (quiet >= 0) dup2(quiet, STDERR_FILENO);
    std::string fd = std::to_string(ready[1]);
    // Without -noreset the server would reset when its last client leaves, dropping the property
    // that setDpi sets.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  // If the parent kept this write end open, the loop below would never see end of file after a
  // failed exec.
  close(ready[1]);
  std::string number;
  char c;
  while (read(ready[0], &c, 1) == 1 && c != '\n') number += c;
  close(ready[0]);
  if (number.empty()) {
    // The destructor does not run when a constructor throws, so the child is reaped here.
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    throw std::runtime_error("Xvfb did not start (is it installed?)");
  }
  name_ = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

void PrivateDisplay::setDpi(int dpi) const {
  Display* display = XOpenDisplay(name_.c_str());
  if (!display) throw std::runtime_error("Cannot open the display " + name_);
  std::string resources = "Xft.dpi:\t" + std::to_string(dpi) + "\n";
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  // Closing also flushes the queued property change to the server.
  XCloseDisplay(display);
}

}  // namespace tandrel::gui
