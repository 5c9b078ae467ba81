// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/control.h"

#include <algorithm>
#include <string_view>

#include "forms/application.h"
#include "forms/form.h"

namespace forms {

// Keeps a control's state and runs its events. A setter returns at once on an equal value;
// otherwise it stores the value and then calls notify(), which updates the peer first and the
// form's watcher second, so both read the new state. Events go the other way, from the control
// through the application's dispatch to the handler, so firing a connected one needs a control
// with a form.
void Event::fire(Control& sender) const {
  if (!handler_) return;
  // Copy: the handler may rewire the event while it runs.
  Handler handler = handler_;
  sender.form().application().dispatch([&] { handler(sender); });
}

namespace {

// Only spaces go from the front, but any character of `closing` goes from the end: " Name: " with
// " :" gives "Name". The sets passed here include the space, so the last kept character never lies
// before the first and the length cannot wrap.
std::string trimmed(std::string text, std::string_view closing) {
  size_t end = text.find_last_not_of(closing);
  size_t begin = text.find_first_not_of(' ');
  if (end == std::string::npos || begin == std::string::npos) return {};
  return text.substr(begin, end + 1 - begin);
}

}  // namespace

Control::Control(Form* owner, std::string name) : form_(owner), name_(std::move(name)) {}

// A control made without a window (a text buffer of a test) tells nobody.
void Control::tellForm(Aspect aspect) const {
  if (form_) form_->changed(*this, aspect);
}

void Control::setBounds(Bounds bounds) {
  if (bounds == bounds_) return;
  bounds_ = bounds;
  notify(Aspect::Bounds);
}

void Control::setVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  notify(Aspect::Visible);
}

void Control::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  notify(Aspect::Enabled);
}

void Control::setHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  notify(Aspect::Hint);
}

void Control::setFont(Font font) {
  if (font == font_) return;
  font_ = std::move(font);
  notify(Aspect::Font);
}

void Control::setTextColour(Colour colour) {
  if (colour == textColour_) return;
  textColour_ = colour;
  notify(Aspect::TextColour);
}

Event& Control::onKey(const Key& key) {
  for (auto& [wired, event] : keyEvents_) {
    if (wired == key) return event;
  }
  return keyEvents_.emplace_back(key, Event()).second;
}

bool Control::handlesKey(const Key& key) const {
  return std::any_of(keyEvents_.begin(), keyEvents_.end(), [&](const auto& wired) {
    return wired.first == key && static_cast<bool>(wired.second);
  });
}

bool Control::userKey(const Key& key) {
  // Tested first because onKey() would add an empty event for an unknown key.
  if (!handlesKey(key)) return false;
  onKey(key).fire(*this);
  return true;
}

std::string Control::accessibleName() const {
  if (!accessibleName_.empty()) return accessibleName_;
  std::string caption = trimmed(shownCaption(), " ");
  if (!caption.empty()) return caption;
  // A label whose caption trims to nothing, such as ":", is passed over for the next.
  for (const Control* label : labelledBy_) {
    std::string text = trimmed(label->shownCaption(), " :");
    if (!text.empty()) return text;
  }
  return {};
}

void Control::setAccessibleName(std::string name) {
  if (name == accessibleName_) return;
  accessibleName_ = std::move(name);
  notify(Aspect::AccessibleName);
}

void Control::setLabelledBy(std::vector<const Control*> labels) {
  if (labels == labelledBy_) return;
  labelledBy_ = std::move(labels);
  notify(Aspect::LabelledBy);
  // The labels can decide accessibleName(), so its listeners are told too.
  notify(Aspect::AccessibleName);
}

}  // namespace forms
