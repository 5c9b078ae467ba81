// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/form.h"

#include "forms/application.h"

namespace forms {

// Runs a window's life: the constructor makes the form its own owner, so its changes reach its own
// watcher, hides it and registers it with the application; show() and close() then change its
// visibility or, for the main form, end the program.
Form::Form(Application& application, std::string name)
    : Control(this, std::move(name)), application_(application) {
  setVisible(false);
  application_.addForm(*this);
}

Form::~Form() {
  // The controls are destroyed after this body ends, so the platform detaches from the form while
  // they still exist.
  application_.platform().detach(*this);
  application_.removeForm(*this);
}

void Form::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(Aspect::Caption);
}

void Form::setTabOrder(std::vector<TabStop> order) {
  if (order == tabOrder_) return;
  tabOrder_ = std::move(order);
  notify(Aspect::TabOrder);
}

void Form::show() {
  setVisible(true);
  notify(Aspect::BringToFront);
}

void Form::close() {
  if (isMainForm()) {
    application_.terminate();
  } else {
    setVisible(false);
    onClose.fire(*this);
  }
}

bool Form::isMainForm() const { return application_.mainForm() == this; }

Control* Form::find(const std::string& name) const {
  for (const auto& control : controls_) {
    if (control->name() == name) return control.get();
  }
  return nullptr;
}

}  // namespace forms
