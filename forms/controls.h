// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The controls of the forms library. Each holds its whole state; the set... methods are what the
// program calls, the user... methods are what the widgetset calls when the user acts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "forms/control.h"

namespace forms {

class Label : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::string shownCaption() const override { return caption_; }

 private:
  std::string caption_;
};

class Button : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::string shownCaption() const override { return caption_; }
  // The position in the caption of the letter that clicks the button together with Alt (the
  // widgetset underlines it); −1 for none. The caption's text stays as it is.
  int accessKey() const { return accessKey_; }
  void setAccessKey(int position);
  void userClick() { onClick.fire(*this); }

 private:
  std::string caption_;
  int accessKey_ = -1;
};

// A single-line edit.
class Edit : public Control {
 public:
  using Control::Control;
  const std::string& text() const { return text_; }
  void setText(std::string text);
  bool digitsOnly() const { return digitsOnly_; }
  void setDigitsOnly(bool digitsOnly) { digitsOnly_ = digitsOnly; }
  // Whether typed text may go into the field: a digits-only field takes digits alone, though it
  // may still be emptied.
  bool accepts(std::string_view typed) const;
  // The user's edit, already accepted by the widget; fires onChange.
  void userSetText(std::string text);

 private:
  std::string text_;
  bool digitsOnly_ = false;
};

// A multi-line text whose contents are a list of lines.
class Memo : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& lines() const { return lines_; }
  void setLines(std::vector<std::string> lines);
  void addLine(std::string line);
  void clear() { setLines({}); }
  // The lines joined with LF between them, as the widget shows them.
  std::string text() const;
  void setText(std::string_view text);
  bool readOnly() const { return readOnly_; }
  void setReadOnly(bool readOnly);
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wordWrap) { wordWrap_ = wordWrap; }
  // Whether Tab types a tab character into the memo; if not, Tab moves the focus on.
  bool wantTabs() const { return wantTabs_; }
  void setWantTabs(bool wantTabs) { wantTabs_ = wantTabs; }
  // Replaces the lines with those of the file; throws std::runtime_error naming the file.
  void loadFromFile(const std::string& path);
  // Writes the lines, each ended by LF, replacing the file atomically; throws on failure.
  void saveToFile(const std::string& path) const;
  // The user's edit of the whole text; fires onChange.
  void userSetText(std::string_view text);

 private:
  std::vector<std::string> lines_;
  bool readOnly_ = false;
  bool wordWrap_ = true;
  bool wantTabs_ = false;
};

// A combo box with an editable text field. The item index is −1 when no item is selected.
class ComboBox : public Control {
 public:
  using Control::Control;
  const std::vector<std::string>& items() const { return items_; }
  int itemCount() const { return static_cast<int>(items_.size()); }
  void addItem(std::string item);
  // Copies the list into the items; no item is selected afterwards, the text stays.
  void assignItems(std::vector<std::string> items);
  // Removes every item and empties the text.
  void clear();
  // Replaces the items and empties the text, as clear() followed by assignItems() does, with one
  // update of the widget instead of two.
  void replaceItems(std::vector<std::string> items);
  // The same, with the notes beside the new items.
  void replaceItems(std::vector<std::string> items, std::vector<std::string> notes);
  int itemIndex() const { return itemIndex_; }
  // Selects item `index` and shows its text; −1 deselects and empties the text. An index outside
  // the items changes nothing.
  void setItemIndex(int index);
  const std::string& text() const { return text_; }
  // Sets the text; the item equal to it, if any, becomes the selected one.
  void setText(std::string text);
  bool autoComplete() const { return autoComplete_; }
  void setAutoComplete(bool autoComplete) { autoComplete_ = autoComplete; }
  // Whether the items pop up as a scrolled list (the default) rather than as a menu. A menu makes
  // a widget of each item, again each time the items change, and for thousands of items takes
  // seconds to open; a list draws only the rows in view. Read when the widget is made.
  bool listPopup() const { return listPopup_; }
  void setListPopup(bool listPopup) { listPopup_ = listPopup; }
  // Whether text typed into the field that equals an item selects that item, as picking it from
  // the list would.
  bool selectsTypedItem() const { return selectsTypedItem_; }
  void setSelectsTypedItem(bool selects) { selectsTypedItem_ = selects; }
  // Notes shown beside the items in the pop-up list, entry n beside item n; only shown, the item
  // texts stay what the box holds. Missing entries show nothing.
  const std::vector<std::string>& itemNotes() const { return itemNotes_; }
  void setItemNotes(std::vector<std::string> notes);
  // Whether the tooltip shows the whole text of the item selected below the hint: a narrow box
  // shows only the start of a long text.
  bool hintShowsText() const { return hintShowsText_; }
  void setHintShowsText(bool shows) { hintShowsText_ = shows; }
  std::string shownHint() const override;
  // The first item that begins with `typed`, compared without regard to ASCII case; −1 if none
  // (also for an empty text).
  int completionFor(std::string_view typed) const;

  // The user picked item `index` from the list; fires onChange.
  void userSelect(int index);
  // The user typed into the field. With auto-completion the text becomes the first matching item,
  // which is selected; otherwise no item is selected. Fires onChange. Returns the item completed
  // to, or −1. `complete` is false for an edit that must not complete, such as a deletion (which
  // would otherwise bring back the completed remainder the user just removed).
  int userType(std::string text, bool complete = true);

 private:
  // Takes the items with no item selected, and also an empty text if `emptyText`.
  void takeItems(std::vector<std::string> items, bool emptyText, std::vector<std::string> notes);

  std::vector<std::string> items_;
  int itemIndex_ = -1;
  std::string text_;
  bool autoComplete_ = false;
  bool listPopup_ = true;
  bool selectsTypedItem_ = false;
  bool hintShowsText_ = false;
  std::vector<std::string> itemNotes_;
};

// A check box. Setting it to a new state, by the program or by the user, runs its change and then
// its click handler; setting it to the state it already has runs nothing.
class CheckBox : public Control {
 public:
  using Control::Control;
  bool checked() const { return checked_; }
  void setChecked(bool checked);
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::string shownCaption() const override { return caption_; }
  void userToggle();

 private:
  bool checked_ = false;
  std::string caption_;
};

// A framed group of check boxes laid out in columns; item n is addressed by its number.
class CheckGroup : public Control {
 public:
  using Control::Control;
  const std::string& caption() const { return caption_; }
  void setCaption(std::string caption);
  std::string shownCaption() const override { return caption_; }
  int columns() const { return columns_; }
  void setColumns(int columns) { columns_ = columns; }
  const std::vector<std::string>& items() const { return items_; }
  int itemCount() const { return static_cast<int>(items_.size()); }
  void setItems(std::vector<std::string> items);
  // An index outside the items reads as unticked and is ignored when set.
  bool checked(int index) const;
  void setChecked(int index, bool checked);
  void userSetChecked(int index, bool checked);

 private:
  std::string caption_;
  int columns_ = 1;
  std::vector<std::string> items_;
  std::vector<bool> checked_;
};

// A picture from embedded JPEG data, scaled proportionally into the control's bounds.
class Image : public Control {
 public:
  using Control::Control;
  std::string_view jpeg() const { return jpeg_; }
  void setJpeg(std::string_view jpeg) { jpeg_ = jpeg; }

 private:
  std::string_view jpeg_;
};

}  // namespace forms
