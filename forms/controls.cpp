// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
#include "forms/controls.h"

#include <algorithm>

#include "forms/form.h"
#include "forms/textfile.h"

namespace forms {

namespace {

// Holds the state of the concrete controls and keeps program changes apart from user edits. A
// program's setter stores the new value and calls notify() to bring the widget up to date. A user
// method also stores first, then calls the form's userEdited(), and last fires the control's own
// events where it has any to fire. Text edits and list picks skip notify(), since the widget
// already shows them, unless completion changes the text.
bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
    auto lower = [](char c) {
      return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return lower(a) == lower(b);
  });
}

}  // namespace

void Label::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(Aspect::Caption);
}

void Button::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(Aspect::Caption);
}

// The position is checked against the caption held now, so the caption must be set first: 2 on an
// empty caption becomes −1. The key shares the Caption aspect.
void Button::setAccessKey(int position) {
  if (position < -1 || position >= static_cast<int>(caption_.size())) position = -1;
  if (position == accessKey_) return;
  accessKey_ = position;
  notify(Aspect::Caption);
}

void Edit::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  notify(Aspect::Text);
}

bool Edit::accepts(std::string_view typed) const {
  if (!digitsOnly_) return true;
  return std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void Edit::userSetText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  form().userEdited(*this, Aspect::Text);
  onChange.fire(*this);
}

void Memo::setLines(std::vector<std::string> lines) {
  if (lines == lines_) return;
  lines_ = std::move(lines);
  notify(Aspect::Lines);
}

void Memo::addLine(std::string line) {
  lines_.push_back(std::move(line));
  notify(Aspect::Lines);
}

std::string Memo::text() const {
  std::string joined;
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines_[i];
  }
  return joined;
}

void Memo::setText(std::string_view text) { setLines(splitLines(text)); }

void Memo::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  notify(Aspect::ReadOnly);
}

// The file is read before setLines() runs, so a failed read leaves the old lines.
void Memo::loadFromFile(const std::string& path) { setLines(splitLines(readTextFile(path))); }

void Memo::saveToFile(const std::string& path) const {
  writeTextFileAtomically(path, joinLines(lines_));
}

void Memo::userSetText(std::string_view text) {
  // A widget's text has no trailing empty line of its own: "a\n" is the lines "a" and "".
  std::vector<std::string> lines = splitLines(text);
  // text() joins "a" and "" to "a\n"; without the added line this edit would come back as "a"
  // alone and lose the user's last line break.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) lines.emplace_back();
  if (lines == lines_) return;
  lines_ = std::move(lines);
  form().userEdited(*this, Aspect::Lines);
  onChange.fire(*this);
}

void ComboBox::addItem(std::string item) {
  items_.push_back(std::move(item));
  notify(Aspect::Items);
}

// A discovery refills every box with what it mostly had already: the widget hears only of what
// really changed, since taking a list anew costs a box far more than comparing it.
void ComboBox::takeItems(std::vector<std::string> items, bool emptyText,
                         std::vector<std::string> notes) {
  // Both comparisons must come before the members they read are overwritten. With equal items, a
  // selected item 2 still needs the ItemIndex update, while −1 with the text kept needs none.
  const bool sameItems = items == items_ && notes == itemNotes_;
  itemNotes_ = std::move(notes);
  const bool sameSelection = itemIndex_ == -1 && (!emptyText || text_.empty());
  if (!sameItems) items_ = std::move(items);
  itemIndex_ = -1;
  if (emptyText) text_.clear();
  if (!sameItems) {
    // The widget writes the selection, and with it the text, whenever it takes new items.
    notify(Aspect::Items);
  } else if (!sameSelection) {
    notify(Aspect::ItemIndex);
  }
}

void ComboBox::assignItems(std::vector<std::string> items) {
  takeItems(std::move(items), false, {});
}

void ComboBox::clear() { takeItems({}, true, {}); }

void ComboBox::replaceItems(std::vector<std::string> items) {
  takeItems(std::move(items), true, {});
}

void ComboBox::replaceItems(std::vector<std::string> items, std::vector<std::string> notes) {
  takeItems(std::move(items), true, std::move(notes));
}

void ComboBox::setItemIndex(int index) {
  if (index < -1 || index >= itemCount()) return;
  std::string text = index >= 0 ? items_[static_cast<size_t>(index)] : std::string();
  // The text is compared as well: with typed text and no selection the index is already −1, yet
  // setItemIndex(-1) must still empty the text.
  if (index == itemIndex_ && text == text_) return;
  itemIndex_ = index;
  text_ = std::move(text);
  notify(Aspect::ItemIndex);
}

void ComboBox::setText(std::string text) {
  // The first of equal items wins: with "a", "b", "a" and item 2 selected, setText("a") moves the
  // selection to 0.
  auto it = std::find(items_.begin(), items_.end(), text);
  const int index = it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
  if (index == itemIndex_ && text == text_) return;
  itemIndex_ = index;
  text_ = std::move(text);
  notify(Aspect::ItemIndex);
}

int ComboBox::completionFor(std::string_view typed) const {
  // Every item begins with an empty prefix, so without this test an emptied field would complete
  // to item 0.
  if (typed.empty()) return -1;
  for (int i = 0; i < itemCount(); ++i) {
    if (startsWithIgnoringCase(items_[static_cast<size_t>(i)], typed)) return i;
  }
  return -1;
}

void ComboBox::userSelect(int index) {
  if (index < -1 || index >= itemCount()) return;
  // There is no test for an unchanged index: picking the selected item again also fires the
  // events.
  itemIndex_ = index;
  text_ = index >= 0 ? items_[static_cast<size_t>(index)] : std::string();
  form().userEdited(*this, Aspect::ItemIndex);
  onChange.fire(*this);
}

int ComboBox::userType(std::string text, bool complete) {
  int completed = autoComplete_ && complete ? completionFor(text) : -1;
  if (completed >= 0) {
    itemIndex_ = completed;
    text_ = items_[static_cast<size_t>(completed)];
    // The user typed only the start, so the widget must be given the rest: with "alpha" and
    // "beta", "b" selects item 1, makes the text "beta" and returns 1.
    notify(Aspect::ItemIndex);
  } else {
    // Unlike completion, this match needs the whole text in the same case. The return value stays
    // −1 even when an item gets selected here.
    auto equal = selectsTypedItem_ ? std::find(items_.begin(), items_.end(), text) : items_.end();
    itemIndex_ = equal == items_.end() ? -1 : static_cast<int>(equal - items_.begin());
    text_ = std::move(text);
  }
  form().userEdited(*this, Aspect::Text);
  onChange.fire(*this);
  return completed;
}

void ComboBox::setItemNotes(std::vector<std::string> notes) {
  if (notes == itemNotes_) return;
  itemNotes_ = std::move(notes);
  notify(Aspect::Items);
}

std::string ComboBox::shownHint() const {
  // What the box holds is one of its items; text typed on the way to one is not worth a tip.
  if (!hintShowsText_ || itemIndex_ < 0 || text_.empty()) return hint();
  return hint().empty() ? text_ : hint() + "\n" + text_;
}

void CheckBox::setChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  notify(Aspect::Checked);
  onChange.fire(*this);
  onClick.fire(*this);
}

void CheckBox::userToggle() {
  checked_ = !checked_;
  notify(Aspect::Checked);
  form().userEdited(*this, Aspect::Checked);
  onChange.fire(*this);
  onClick.fire(*this);
}

void CheckBox::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(Aspect::Caption);
}

void CheckGroup::userSetChecked(int index, bool checked) {
  // Repeats the tests of setChecked(), which returns silently, so that userEdited() is not called
  // when nothing changed.
  if (index < 0 || index >= itemCount() || this->checked(index) == checked) return;
  setChecked(index, checked);
  form().userEdited(*this, Aspect::ItemChecked);
}

void CheckGroup::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  notify(Aspect::Caption);
}

void CheckGroup::setItems(std::vector<std::string> items) {
  // Equal items are skipped only if nothing is ticked, because taking items clears the ticks: the
  // same list with one item ticked still resets it.
  if (items == items_ && std::none_of(checked_.begin(), checked_.end(), [](bool c) { return c; })) {
    return;
  }
  items_ = std::move(items);
  // Keeps one tick per item; checked() and setChecked() test an index against the items and then
  // use it on this list.
  checked_.assign(items_.size(), false);
  notify(Aspect::Items);
}

bool CheckGroup::checked(int index) const {
  if (index < 0 || index >= itemCount()) return false;
  return checked_[static_cast<size_t>(index)];
}

void CheckGroup::setChecked(int index, bool checked) {
  if (index < 0 || index >= itemCount()) return;
  if (checked_[static_cast<size_t>(index)] == checked) return;
  checked_[static_cast<size_t>(index)] = checked;
  notify(Aspect::ItemChecked, index);
}

}  // namespace forms
