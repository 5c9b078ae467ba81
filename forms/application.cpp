// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/application.h"

#include <algorithm>
#include <exception>

#include "forms/form.h"

namespace forms {

void Application::addForm(Form& form) { forms_.push_back(&form); }

void Application::removeForm(Form& form) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), &form), forms_.end());
}

void Application::dispatch(const std::function<void()>& handler) {
  if (depth_ > 0) {
    handler();
    return;
  }
  struct Depth {
    int& depth;
    explicit Depth(int& d) : depth(d) { ++depth; }
    ~Depth() { --depth; }
  };
  std::string error;
  {
    Depth guard(depth_);
    platform_.beginUpdates();
    bool ended = false;
    try {
      handler();
      ended = true;
      platform_.endUpdates();
      return;
    } catch (const std::exception& e) {
      error = e.what();
    } catch (...) {
      error = "Unknown error";
    }
    // What the failed handler changed is still shown; its error is the one reported.
    if (!ended) {
      try {
        platform_.endUpdates();
      } catch (...) {
      }
    }
  }
  // Outside the handler again, so events fired while the dialog is shown start afresh.
  if (askAboutError(error) == ErrorAnswer::EndProgram) terminate();
}

ErrorAnswer Application::askAboutError(const std::string& error) {
  if (platform_.errorDialog(error) == ErrorAnswer::GoOn) return ErrorAnswer::GoOn;
  if (!unsavedWork_ || !unsavedWork_()) return ErrorAnswer::EndProgram;
  const bool end = platform_.confirm(
      "The editor holds changes that are not saved to a map. Ending the program loses them.",
      "End program", "Go back");
  return end ? ErrorAnswer::EndProgram : ErrorAnswer::GoOn;
}

void Application::dispatchFromLoop(const std::function<void()>& handler) {
  const int outer = depth_;
  depth_ = 0;
  dispatch(handler);
  depth_ = outer;
}

void Application::run() {
  if (!terminated_) platform_.runLoop();
}

void Application::terminate() {
  terminated_ = true;
  platform_.quit();
}

}  // namespace forms
