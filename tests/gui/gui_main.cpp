// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main of the GUI tests: a HOME of the test's own, the X display (the one the test command
// started, or a private one where the test changes the display's density), a log handler that
// turns every GTK or GLib warning into a test failure, the one widgetset of the process, and a
// watch that fails a test which leaves a dialog open.
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "forms/gtk/widgetset.h"
#include "gui/gui_support.h"
#include "gui/private_display.h"

namespace {

class NoDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    GTEST_SKIP() << "DISPLAY is not set: the GUI tests need an X server (dev/test.sh starts one)";
  }
};

void makeDirectory(const std::string& path, mode_t mode) {
  std::string partial;
  for (size_t at = 0; at != std::string::npos;) {
    at = path.find('/', at + 1);
    partial = path.substr(0, at);
    mkdir(partial.c_str(), mode);
  }
}

// The file chooser keeps its settings in HOME; seeding them makes every run's dialogs alike.
void prepareHome() {
  const char* home = std::getenv("HOME");
  if (!home) return;
  std::string base = home;
  makeDirectory(base + "/.local/share", 0755);
  makeDirectory(base + "/.config/gtk-2.0", 0755);
  std::ofstream(base + "/.config/gtk-2.0/gtkfilechooser.ini")
      << "[Filechooser Settings]\nLocationMode=filename-entry\nStartupMode=cwd\n";
  std::string runtime = base + "/runtime";
  makeDirectory(runtime, 0700);
  chmod(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

void failOnWarning(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING)) {
    ADD_FAILURE() << "GLib log, domain " << (domain ? domain : "(none)") << ": " << message;
  } else {
    g_log_default_handler(domain, level, message, nullptr);
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  prepareHome();
  // A test that sets the screen's density gets an X server of its own, so tests running at the
  // same time on the shared display keep theirs.
  std::unique_ptr<tandrel::gui::PrivateDisplay> ownDisplay;
  if (const char* dpi = std::getenv("TANDREL_TEST_DPI")) {
    ownDisplay = std::make_unique<tandrel::gui::PrivateDisplay>();
    ownDisplay->setDpi(std::atoi(dpi));
    setenv("DISPLAY", ownDisplay->name().c_str(), 1);
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    ::testing::AddGlobalTestEnvironment(new NoDisplay);
    return RUN_ALL_TESTS();
  }
  g_log_set_default_handler(failOnWarning, nullptr);
  forms::gtk::Widgetset widgetset(&argc, &argv);
  tandrel::gui::setWidgetset(&widgetset);
  tandrel::gui::closeForgottenDialogs();
  return RUN_ALL_TESTS();
}
