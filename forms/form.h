// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// A window: a control that owns the controls placed on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/control.h"

namespace forms {

class Application;

class Form : public Control {
 public:
  // A form is created hidden; the application's first form is its main form.
  Form(Application& application, std::string name);
  ~Form() override;

  Application& application() const { return application_; }

  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::string shownCaption() const override { return caption_; }

  // One stop of the keyboard focus: a control, or one item of a check group (−1: every item).
  struct TabStop {
    const Control* control;
    int item = -1;
    bool operator==(const TabStop&) const = default;
  };
  // The order in which Tab moves the focus through the controls. Controls left out follow in
  // the order they were added; a stop that cannot take the focus (hidden, disabled) is passed.
  const std::vector<TabStop>& tabOrder() const { return tabOrder_; }
  void setTabOrder(std::vector<TabStop> order);

  // The parts of the window that F6 and Shift+F6 move the focus between, in that order, each
  // given by its stops; the focus goes to the first of them that can take it.
  using FocusRegion = std::vector<TabStop>;
  const std::vector<FocusRegion>& focusRegions() const { return focusRegions_; }
  void setFocusRegions(std::vector<FocusRegion> regions) { focusRegions_ = std::move(regions); }

  // The window that this one opens centred on, wherever that window stands on the screen when
  // this one is first shown; its bounds then give only the size. Null: the bounds place it.
  const Form* centredOn() const { return centredOn_; }
  void setCentredOn(const Form* owner) { centredOn_ = owner; }

  // Shows the window and brings it to the front without making it modal.
  void show();
  // What closing the window does: the main form ends the program, any other form hides and
  // then fires onClose.
  void close();
  bool isMainForm() const;
  Event onClose;

  // The control that has the keyboard focus in this window, or had it last while the window was
  // active; null before any had it. The widgetset reports each move of the focus.
  const Control* focusedControl() const { return focused_; }
  void userFocus(const Control* control) { focused_ = control; }

  // Told after any control of the window changed its state, by the program or by the user: one
  // watcher at most, set while something follows the window's contents (the stick monitor's
  // notes follow the editor so).
  using Watcher = std::function<void(const Control& control, Aspect aspect)>;
  void setWatcher(Watcher watcher) { watcher_ = std::move(watcher); }
  void changed(const Control& control, Aspect aspect) const {
    if (watcher_) watcher_(control, aspect);
  }

  // Fires each time the window becomes the active window.
  Event onActivate;
  void userActivate() { onActivate.fire(*this); }

  // Fires, with the control as sender, after the user has changed what a control of the form
  // holds (typed, picked, ticked); the control's own events follow. A program's changes do not
  // fire it.
  Event onUserEdit;
  // The user changed the control's `aspect` in its widget: the watcher hears of it as of a
  // change by the program, then the form's handler runs.
  void userEdited(Control& control, Aspect aspect) {
    changed(control, aspect);
    onUserEdit.fire(control);
  }

  template <typename T>
  T& add(std::string name) {
    auto control = std::make_unique<T>(this, std::move(name));
    T& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }
  const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
  Control* find(const std::string& name) const;

 private:
  Application& application_;
  std::string caption_;
  std::vector<TabStop> tabOrder_;
  std::vector<FocusRegion> focusRegions_;
  const Control* focused_ = nullptr;
  Watcher watcher_;
  const Form* centredOn_ = nullptr;
  std::vector<std::unique_ptr<Control>> controls_;
};

}  // namespace forms
