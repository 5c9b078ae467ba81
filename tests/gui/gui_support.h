// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// What the GUI tests share: the one widgetset of the process, a small form with a control of
// each kind, event counters and a few questions to the X server.
#pragma once

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>
#include <string_view>
#include <vector>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/gtk/testing.h"
#include "forms/gtk/widgetset.h"

namespace tandrel::gui {

// The widgetset made by the tests' main; GTK is initialised once per process.
forms::gtk::Widgetset& widgetset();
void setWidgetset(forms::gtk::Widgetset* widgetset);

// A path for a file that people look at after the run (screenshots), in the build folder.
std::string artefactPath(const std::string& file);

// Moves the form's window into the screen's corner, where it lies wholly on the screen (at their
// design places the program's windows reach past a 1920 x 1200 screen's edge, and what lies
// outside it is not drawn), and saves its picture there; the picture as read back, or null.
// The caller owns the picture.
GdkPixbuf* screenshotInCorner(forms::Form& form, const std::string& file);

// From now on, a dialog left open for fifteen seconds (an error nobody expected, a dialog no
// answer was set up for) fails the running test and is closed, so the test ends instead of
// waiting in the dialog's loop.
void closeForgottenDialogs();

// How often a control's events have run.
struct Events {
  int change = 0;
  int click = 0;
  int doubleClick = 0;
};
void countEvents(forms::Control& control, Events& events);

// A window of 400 x 300 with one control of each kind, plus a hidden edit and a text buffer.
class SampleForm : public forms::Form {
 public:
  SampleForm(forms::Application& application, std::string name, std::string caption);

  forms::Label& label;
  forms::Button& button;
  forms::Edit& edit;
  forms::Edit& digits;
  forms::Memo& memo;
  forms::ComboBox& combo;
  forms::CheckBox& check;
  forms::CheckGroup& group;
  forms::Edit& hidden;
  forms::Memo& buffer;
};

// A test with an application of its own on the shared widgetset.
class GuiTest : public ::testing::Test {
 protected:
  forms::Application app{widgetset()};
};

// The texts of the rows in a combo box's list store, in order; none without a store.
std::vector<std::string> modelItems(GtkWidget* comboBox);

// The top-level windows of this process with that title.
int windowsTitled(std::string_view title);
// Whether `upper` lies above `lower` in the X server's stacking order.
bool isAbove(GtkWindow* upper, GtkWindow* lower);
// Destroys the window's X window as another program would, through a connection of its own.
void destroyFromOutside(GtkWindow* window);

}  // namespace tandrel::gui
