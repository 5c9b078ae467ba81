// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The base of every control: a plain object that holds its own state and events. A widgetset may
// attach a peer that mirrors the state on screen; without one the control works in memory alone.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "forms/types.h"

namespace forms {

class Control;
class Form;

// What changed in a control, so the peer can bring its widget up to date.
enum class Aspect {
  Bounds,
  Visible,
  Enabled,
  Hint,
  Font,
  TextColour,
  Caption,
  Text,
  Lines,
  Items,
  ItemIndex,
  Checked,
  ItemChecked,  // index: the item
  ReadOnly,
  BringToFront,
  AccessibleName,
  LabelledBy,
  TabOrder,  // of a form
  Values,    // the live readings of a stick view
};

// The widgetset's side of a control. update() runs after the control's state has changed; the
// peer writes the widget without echoing an event back.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void update(Aspect aspect, int index) = 0;
};

// One event of a control with at most one handler, as a form designer wires it.
class Event {
 public:
  using Handler = std::function<void(Control& sender)>;
  void connect(Handler handler) { handler_ = std::move(handler); }
  explicit operator bool() const { return static_cast<bool>(handler_); }
  // Runs the handler through the application's dispatch point, which hands an error that escapes
  // the outermost handler to the application's error handler.
  void fire(Control& sender) const;

 private:
  Handler handler_;
};

class Control {
 public:
  Control(Form* owner, std::string name);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  const std::string& name() const { return name_; }
  Form& form() const { return *form_; }

  const Bounds& bounds() const { return bounds_; }
  void setBounds(Bounds bounds);
  bool visible() const { return visible_; }
  void setVisible(bool visible);
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  const std::string& hint() const { return hint_; }
  void setHint(std::string hint);
  // The tooltip as shown: the hint, and for some controls what they hold below it.
  virtual std::string shownHint() const { return hint_; }
  const Font& font() const { return font_; }
  void setFont(Font font);
  Colour textColour() const { return textColour_; }
  void setTextColour(Colour colour);

  // A text buffer of the program: it is never shown, so the widgetset makes no widget for it.
  bool isBuffer() const { return buffer_; }
  void setBuffer(bool buffer) { buffer_ = buffer; }
  // Controls that stand together, such as one row of a table, may share a paint group: a
  // widgetset may then draw them in one window of their own that covers the group (and nothing
  // of any other control). -1, the default: no group. Read when the widgets are made.
  int paintGroup() const { return paintGroup_; }
  void setPaintGroup(int group) { paintGroup_ = group; }

  Event onClick;
  Event onDoubleClick;
  Event onChange;

  // A user's double click on the control (what the widgetset reports).
  void userDoubleClick() { onDoubleClick.fire(*this); }

  // The event of a key pressed while the control has the keyboard focus; a form's key events
  // take the keys that the control with the focus leaves alone.
  Event& onKey(const Key& key);
  bool handlesKey(const Key& key) const;
  // A user's key press; true when an event of the control took the key.
  bool userKey(const Key& key);

  // What a screen reader says for the control: the name given to it, else its caption, else
  // the caption of the first label that names it on screen (without closing blanks or colon).
  std::string accessibleName() const;
  void setAccessibleName(std::string name);
  // The labels and headings that name the control on screen, the nearest first.
  const std::vector<const Control*>& labelledBy() const { return labelledBy_; }
  void setLabelledBy(std::vector<const Control*> labels);
  // The caption the control shows, if it has one.
  virtual std::string shownCaption() const { return {}; }

  ControlPeer* peer() const { return peer_; }
  void attachPeer(ControlPeer* peer) { peer_ = peer; }

 protected:
  void notify(Aspect aspect, int index = -1) {
    if (peer_) peer_->update(aspect, index);
    tellForm(aspect);
  }

 private:
  void tellForm(Aspect aspect) const;

  Form* form_;
  std::string name_;
  Bounds bounds_;
  bool visible_ = true;
  bool enabled_ = true;
  bool buffer_ = false;
  int paintGroup_ = -1;
  std::string hint_;
  Font font_;
  Colour textColour_;
  std::string accessibleName_;
  std::vector<const Control*> labelledBy_;
  // A deque: the event of a key added later leaves those handed out before in place.
  std::deque<std::pair<Key, Event>> keyEvents_;
  ControlPeer* peer_ = nullptr;
};

}  // namespace forms
