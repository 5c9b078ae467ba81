// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The application: its forms, the platform that shows them, and the one dispatch point through
// which every event handler runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/types.h"

namespace forms {

class Control;
class Form;
class FileDialog;

enum class ErrorAnswer { GoOn, EndProgram };

// What the application needs of a widgetset. The headless platform stands in for it in tests.
class Platform {
 public:
  virtual ~Platform() = default;
  // Makes the widgets of a form that has just been built.
  virtual void attach(Form& form) = 0;
  // Removes the widgets of a form that is being destroyed; its controls still exist.
  virtual void detach(Form&) {}
  // A modal message box with an OK button.
  virtual void messageBox(const std::string& text) = 0;
  // A modal question with two buttons: true when the user chose `proceed`. Closing the box or
  // Escape means `cancel`, the answer that changes nothing.
  virtual bool confirm(const std::string& text, const std::string& proceed,
                       const std::string& cancel) = 0;
  // A modal question with one button per answer: the index of the answer chosen. The last
  // answer is the one that changes nothing, and is what closing the box or Escape means.
  virtual int choose(const std::string& text, const std::vector<std::string>& answers) = 0;
  // A short confirmation beside the control the user acted on, which goes away by itself and
  // is announced to screen readers. It does not wait for the user.
  virtual void notice(const Control& near, const std::string& text) = 0;
  // A modal file dialog; the chosen path, or nothing when cancelled.
  virtual std::optional<std::string> runFileDialog(const FileDialog& dialog) = 0;
  // The standard error dialog: shows the error's text and asks whether to go on.
  virtual ErrorAnswer errorDialog(const std::string& text) = 0;
  // Shows, or stops showing, that the program is busy and cannot react (a busy pointer over its
  // windows), while a handler waits for something slow. It must take effect without the event
  // loop, which is not running meanwhile. Without a display there is nothing to show.
  virtual void setBusy(bool) {}
  // The icon of every window at several sizes; the window manager picks one. The pixels must
  // outlive the platform.
  virtual void setIcon(const std::vector<IconImage>& sizes) = 0;
  // A handler starts and ends: in between, the widgetset may hold its writes back and do them at
  // the end, once for each control from its final state. endUpdates() throws what a write
  // throws. A dialog shown meanwhile first brings the widgets up to date.
  virtual void beginUpdates() {}
  virtual void endUpdates() {}
  // Runs the event loop until quit() is called.
  virtual void runLoop() = 0;
  virtual void quit() = 0;
};

class Application {
 public:
  explicit Application(Platform& platform) : platform_(platform) {}

  Platform& platform() const { return platform_; }

  // Windows are scaled to the screen's pixel density when this is set before they are shown.
  bool scaled() const { return scaled_; }
  void setScaled(bool scaled) { scaled_ = scaled; }

  // The form registers itself; the first one becomes the main form.
  void addForm(Form& form);
  void removeForm(Form& form);
  Form* mainForm() const { return forms_.empty() ? nullptr : forms_.front(); }
  const std::vector<Form*>& forms() const { return forms_; }

  // Runs a handler. An exception that escapes the outermost handler goes to the error dialog;
  // inside a handler (an event fired by the handler itself) it travels on to the outer handler,
  // which it ends.
  void dispatch(const std::function<void()>& handler);
  // Runs what the event loop delivers: a fresh outermost handler, also when the loop runs inside
  // another handler (a modal dialog's loop), so no error ever escapes into the toolkit.
  void dispatchFromLoop(const std::function<void()>& handler);

  void messageBox(const std::string& text) { platform_.messageBox(text); }
  bool confirm(const std::string& text, const std::string& proceed, const std::string& cancel) {
    return platform_.confirm(text, proceed, cancel);
  }

  int choose(const std::string& text, const std::vector<std::string>& answers) {
    return platform_.choose(text, answers);
  }
  void notice(const Control& near, const std::string& text) { platform_.notice(near, text); }

  void setBusy(bool busy) { platform_.setBusy(busy); }

  // Whether the program holds work that ending it would lose; asked when the user chooses to
  // end the program from the error dialog, who is then asked once more.
  void setUnsavedWork(std::function<bool()> unsaved) { unsavedWork_ = std::move(unsaved); }

  // Runs the event loop unless the program has been asked to end.
  void run();
  // Asks the program to end: the event loop stops, or does not start.
  void terminate();
  bool terminated() const { return terminated_; }

 private:
  // The user's answer to an error: ending the program with unsaved work is asked once more.
  ErrorAnswer askAboutError(const std::string& error);

  Platform& platform_;
  std::function<bool()> unsavedWork_;
  std::vector<Form*> forms_;
  bool scaled_ = false;
  bool terminated_ = false;
  int depth_ = 0;
};

}  // namespace forms
