// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The base of every peer: the GTK widget that shows one control, kept in step with it.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/gtk/handles.h"
#include "forms/gtk/scaling.h"
#include "forms/shown_text.h"

namespace forms::gtk {

class Peer : public ControlPeer {
 public:
  // The peer attaches itself to the control; `parent` is where the outer widget is placed (null
  // for a window).
  Peer(Control& control, Scale scale, GtkFixed* parent);
  ~Peer() override;
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  Control& control() const { return control_; }
  // The widget placed on the form (a memo's scrolled window, a check group's frame).
  GtkWidget* outer() const { return outer_.get(); }
  // The widget that takes the control's text, clicks and keys (a memo's text view).
  GtkWidget* main() const { return main_; }

  // Writes the widget after a program change, or once the running handler has ended (see
  // PendingWrites).
  void update(Aspect aspect, int index) final;
  // Writes the widget now; the peer's own handlers stay quiet meanwhile.
  void writeNow(Aspect aspect, int index);

  // Relates the widget's accessible object to those of the labels that name the control; a
  // label without a widget yet is related once the form has made it.
  void writeLabelling();

  // A place where the keyboard focus stops: `target` takes it, and the focus is there while it
  // is on `area` or inside it (a combo box's entry and its button).
  struct FocusStop {
    GtkWidget* area;
    GtkWidget* target;
  };
  // The stops of the control, or of item `item` of it (−1: all), in their order.
  virtual std::vector<FocusStop> focusStops(int item) const;

 protected:
  // Sets the widgets; called once by each kind's constructor, before sync().
  void setWidgets(GtkWidget* outer, GtkWidget* main);
  // Brings the widget up to the control's whole state and shows it if the control is visible.
  void sync();
  // Writes one aspect: those every control has here, the rest in writeOwn().
  virtual void write(Aspect aspect, int index);
  // The aspects of this kind of control; the others are none of its business.
  virtual void writeOwn(Aspect, int) {}
  // The widgets that draw the control's text, for its font and colour.
  virtual std::vector<GtkWidget*> textWidgets() const { return {main_}; }
  // The widgets that show the hint.
  virtual std::vector<GtkWidget*> hintWidgets() const;
  // The widgets whose accessible objects stand for the control (a combo box and its entry).
  virtual std::vector<GtkWidget*> accessibleWidgets() const { return {main_}; }
  // Whether the widget takes at least the size its text needs, as a label or a check box sizes
  // itself to its caption; the bounds then give the least size.
  virtual bool fitsItsText() const { return false; }
  // Called after the font or the bounds were written: a widget whose text must fit a room its
  // bounds give may draw the text smaller there.
  virtual void fitTexts() {}

  // Writing of the common aspects.
  bool writeCommon(Aspect aspect);
  void writePlacement();
  void writeVisible();
  void writeEnabled();
  void writeHint();
  void writeFont();
  void writeTextColour();
  void writeAccessibleName();

  // Connects a signal of `instance` to a static trampoline taking this peer as its data.
  void connect(gpointer instance, const char* signal, GCallback callback, bool after = false);
  // Runs a user action through the application's dispatch point, unless the widget is being
  // written by the program (then the signal is the program's own change coming back).
  void deliver(const std::function<void()>& action);
  bool writing() const { return writing_ > 0; }
  // Drops every connection made by connect(), before the widget is destroyed.
  void disconnectAll() { connections_.clear(); }

  // Reports a double click on the widget to the control as userDoubleClick().
  void connectDoubleClick(GtkWidget* widget);
  // An entry that loses the keyboard focus shows its text from the start.
  void showTextFromStartOnFocusOut(GtkWidget* entry);
  // Offers the keys pressed in the widget to the control's key events; a key that an event takes
  // goes no further. `after`: only the keys that the widget's own handling leaves alone.
  void connectKeys(GtkWidget* widget, bool after = false);

  Scale scale_;

 private:
  Control& control_;
  GtkFixed* parent_;
  ObjectRef<GtkWidget> outer_;
  // What is put in the parent: the outer widget, or a small window of its own around it.
  GtkWidget* placed_ = nullptr;
  GtkWidget* main_ = nullptr;
  int writing_ = 0;
  // Whether the widget carries a font or text colour of its own, which a default must undo.
  bool ownFont_ = false;
  bool ownColour_ = false;
  // A double press seen, whose button has not come up yet; and the report of it waiting to run.
  bool doublePressed_ = false;
  SourceHandle doubleClick_;
  std::vector<SignalConnection> connections_;

  static gboolean onButtonPress(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean onButtonRelease(GtkWidget*, GdkEventButton* event, gpointer self);
  static gboolean deliverDoubleClick(gpointer self);
  static gboolean onKeyPress(GtkWidget*, GdkEventKey* event, gpointer self);
  static gboolean onEntryFocusOut(GtkWidget* entry, GdkEventFocus*, gpointer);
};

// Every text of a control on its way into a widget: GTK takes valid UTF-8 only (it blanks a
// whole text for one bad byte, and the accessibility bus aborts on it), so bytes that are no
// UTF-8 show as U+FFFD. The control keeps its own bytes.
inline std::string shown(std::string_view text) { return forms::showable(text); }

// Whether a control without a window of its own is given one when it is placed on a form, and
// paint groups their windows (the default); the comparison of both ways of drawing turns it off.
void setOwnWindowsForWindowless(bool own);
bool ownWindowsForWindowlessControls();

// Whether anything reads the widgets' accessible objects (an accessibility implementation such
// as gail is loaded).
bool accessibilityOn();

// Names a widget and gives its accessible object that name as its ID, so themes, tests and
// scripts find it; the accessible name stays what a screen reader should say.
void nameWidget(GtkWidget* widget, const std::string& name);

}  // namespace forms::gtk
