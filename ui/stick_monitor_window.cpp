// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "ui/tjsctl.h"
#include "ui/tstickmon.h"

namespace tandrel {

namespace {

// Adds the control and sets its bounds in one expression, so the constructor can bind its
// reference members in the initialiser list; labelled and captioned hand their reference on for
// the same reason.
template <typename T>
T& placed(forms::Form& form, const char* name, forms::Bounds at) {
  auto& control = form.add<T>(name);
  control.setBounds(at);
  return control;
}

forms::Label& labelled(forms::Label& label, const char* caption) {
  label.setCaption(caption);
  return label;
}

forms::CheckBox& captioned(forms::CheckBox& box, const char* caption) {
  box.setCaption(caption);
  return box;
}

}  // namespace

// Members are initialised in the order the header declares them, so monitor has to stay last
// there: it takes the three controls, whose references must be bound first.
Tstickmon::Tstickmon(forms::Application& application, const StickMonitor::Editor& editor)
    : forms::Form(application, "stickmon"),
      monpick(captioned(placed<forms::CheckBox>(*this, "monpick", {16, 36, 0, 0}),
                        "Set the focused row from the next control moved")),
      monstatus(placed<forms::Label>(*this, "monstatus", {16, 64, 0, 0})),
      // The status may take two lines: what was moved, then what came of it.
      monsticks(placed<forms::StickView>(*this, "monsticks", {16, 104, 748, 520})),
      monitor({monsticks, monpick, monstatus}, editor) {
  setCaption("Stick monitor");
  const forms::Bounds& main = editor.window.bounds();
  // Worked out once, at construction: a main window at (100, 50) puts this one at (220, 110).
  setBounds({main.left + 120, main.top + 60, 780, 640});
  labelled(placed<forms::Label>(*this, "monhelp", {16, 10, 0, 0}),
           "Axes by their source number (src) as the map uses it; buttons numbered as in the "
           "help pictures (button n is row Bn).");
  monpick.setHint(
      "On: moving an axis past half its travel, or pressing a button, fills the row that has "
      "the focus in the main window. Off: moving a control lights up the rows that use it.");
  monsticks.setAccessibleName("sticks");
  onKey({"Escape"}).connect([this](forms::Control&) { close(); });
  onClose.connect([this](forms::Control&) { monitor.close(); });
}

void Tstickmon::open() {
  show();
  monitor.open();
}

void Tjsctl::showmonitor(forms::Control&) {
  if (!monitorWindow_) {
    // The map text is built when the callback runs, not here. The callback uses writer_, which
    // outlives this window because monitorWindow_ is declared last and so destroyed first.
    monitorWindow_ = std::make_unique<Tstickmon>(
        application(), StickMonitor::Editor{*this, joysticks, axisRows(), buttonRows(),
                                            [this] { return writer_.mapTextAsItStands(); }});
    application().platform().attach(*monitorWindow_);
  }
  monitorWindow_->open();
}

void Tjsctl::getsticks(forms::Control& sender) {
  // True when the window itself is the sender, as on activation; false for a double click on
  // jsdisp or joysticks.
  discovery_.getsticks(&sender == this);
  // Null until the monitor is first opened; told only after discovery_ has run.
  if (monitorWindow_) monitorWindow_->monitor.sticksListed();
}

void Tjsctl::loadmapClick(forms::Control&) {
  launcher_.loadmapClick();
  if (monitorWindow_) monitorWindow_->monitor.loaderStarted();
}

// Return in rungame is wired here too, so both ways of starting a game reach the monitor.
void Tjsctl::rungameDblClick(forms::Control&) {
  launcher_.rungameDblClick();
  if (monitorWindow_) monitorWindow_->monitor.loaderStarted();
}

}  // namespace tandrel
