// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "gui/program_on_screen.h"

#include <filesystem>
#include <fstream>

#include "forms/gtk/testing.h"
#include "gui/gui_support.h"

namespace tandrel::gui {

namespace {

const std::string kFixtures = TANDREL_SOURCE_DIR "/tests/fixtures/devices";

std::string owned(gchar* text) {
  std::string copy = text ? text : "";
  g_free(text);
  return copy;
}

}  // namespace

ProgramOnScreen::ProgramOnScreen()
    : homeVariable_("HOME", home()),
      pathVariable_("PATH", path()),
      devices_("JOYLS_DEVICES", kFixtures + "/joysticks"),
      nodes_("JOYLS_NODES", home() + "/input"),
      mappings_("JSCAL_MAPPINGS", kFixtures + "/jscal-mappings") {
  std::filesystem::create_directory(stubs());
  std::filesystem::create_directory(home() + "/input");
  std::filesystem::copy_file(TANDREL_SOURCE_DIR "/tests/scripts/stubs/jscal", stubs() + "/jscal");
}

// The widgets go with the program; GTK finishes destroying them before the next test starts.
ProgramOnScreen::~ProgramOnScreen() {
  program_.reset();
  forms::gtk::testing::pumpEvents();
}

std::string ProgramOnScreen::path() const { return stubs() + ":" + home() + "/bin:/usr/bin:/bin"; }

void ProgramOnScreen::attachJoysticks(const std::vector<std::string>& nodes) {
  for (const std::string& node : nodes) testing::writeFile(home() + "/input/" + node, "");
}

void ProgramOnScreen::countListerRuns() {
  testing::writeFile(stubs() + "/joyls.sh",
                     "#!/bin/bash\necho run >>'" + home() + "/lister-runs'\nexec '" + home() +
                         "/bin/joyls.sh' \"$@\"\n",
                     0755);
}

int ProgramOnScreen::listerRuns() const {
  std::ifstream runs(home() + "/lister-runs");
  int count = 0;
  for (std::string line; std::getline(runs, line);) ++count;
  return count;
}

Program& ProgramOnScreen::start() {
  program_ = std::make_unique<Program>(widgetset());
  return *program_;
}

bool ProgramOnScreen::showMainWindow() { return forms::gtk::testing::showAndActivate(jsctl()); }

bool activateAsTheWindowManagerWould(GtkWidget* window) {
  // A user takes a moment to answer: the window that lost the focus has seen it go (its
  // activation state is looked at from an idle) by the tick after this window became active.
  constexpr const char* kSeenActive = "tandrel-test-seen-active";
  if (!gtk_window_is_active(GTK_WINDOW(window))) {
    gtk_window_present(GTK_WINDOW(window));
    return false;
  }
  if (g_object_get_data(G_OBJECT(window), kSeenActive)) return true;
  g_object_set_data(G_OBJECT(window), kSeenActive, GINT_TO_POINTER(1));
  return false;
}

std::string entryText(GtkWidget* entry) { return gtk_entry_get_text(GTK_ENTRY(entry)); }

std::string viewText(GtkWidget* textView) {
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(textView));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  return owned(gtk_text_buffer_get_text(buffer, &start, &end, FALSE));
}

}  // namespace tandrel::gui
