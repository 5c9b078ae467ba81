// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The main window's layout as data, in the way a form file describes a form: one table holds
// every control with all its properties, and one loop places them. Rows of 18 are made from
// per-row tables in loops; the loop that places their controls also makes the row objects.
#include "ui/main_window_layout.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/controls.h"
#include "ui/main_window_texts.h"

namespace tandrel {

namespace {

using forms::Bounds;

enum class Kind { Label, Memo, Combo, Button, Check, Edit, Group };

// Which control of its row a row control is.
enum class Part { None, Label, Stick, Source, Deadzone, Keyboard, Sequence, Code };

struct Placed {
  Kind kind;
  std::string name;
  Bounds at{};
  // The caption, or the first text of an edit, memo or combo box. In a button's caption '_'
  // stands before the letter that clicks the button together with Alt.
  std::string text{};
  std::string hint{};
  int fontPixels = 0;  // Sans at that size; 0 for the default font
  bool bold = false;
  forms::Colour colour = forms::kDefaultColour;
  std::vector<std::string> items{};  // of a combo box or check group; a memo's lines
  int itemIndex = -1;                // the combo box's selected item
  int columns = 0;                   // of a check group; 0 leaves one
  bool hidden = false;
  bool buffer = false;  // a text buffer of the program, never shown
  bool readOnly = false;
  bool disabled = false;
  bool noWordWrap = false;
  bool digitsOnly = false;
  bool completes = false;      // a combo box that completes typed text to its first matching item
  bool selectsTyped = false;   // a combo box whose typed text selects the item equal to it
  bool hintShowsText = false;  // a combo box whose tooltip shows its whole text below the hint
  bool ticked = false;
  // For a screen reader: the label that names the control, or a name of its own.
  const char* labelledBy = nullptr;
  const char* accessibleName = nullptr;
  // A row control: its row and part, and the column heading that names it with the row's label.
  int row = -1;
  Part part = Part::None;
  const char* heading = nullptr;
  const char* column = nullptr;
};

std::vector<std::string> itemRange(int first, int last) {
  std::vector<std::string> items;
  for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
  return items;
}

// Appended, not prefix + number: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
std::string numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

std::string twoDigits(const char* prefix, int n) {
  return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

std::vector<std::string> buttonItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= kRows; ++i) items.push_back(numbered("B", i));
  return items;
}

template <typename Lines>
std::vector<std::string> toLines(const Lines& lines) {
  return {lines.begin(), lines.end()};
}

// The controls that are not part of a row of 18, in the order they are placed.
std::vector<Placed> singleControls() {
  std::vector<std::string> shiftItems = itemRange(1, kRows);
  shiftItems.push_back("none");
  return {
      // Top strip.
      {.kind = Kind::Label,
       .name = "Label6",
       .at = {112, 8, 0, 0},
       .text = "Joystick devices found:",
       .fontPixels = 20},
      {.kind = Kind::Memo,
       .name = "jsdisp",
       .at = {48, 48, 696, 80},
       .hint = "double click to refresh joystick info",
       .items = toLines(texts::jsdispLines()),
       .labelledBy = "Label6"},
      // At 452, 12 rather than 480, 16: at the design place the caption runs into the selector
      // beside it.
      {.kind = Kind::Label,
       .name = "Label16",
       .at = {452, 12, 0, 0},
       .text = "Select default stick : ",
       .hint = "populates all axes / buttons. change the few you want different"},
      {.kind = Kind::Combo,
       .name = "tmpcombo",
       .at = {600, 6, 240, 0},
       .text = "tmpcombo",
       .labelledBy = "Label16"},
      {.kind = Kind::Button,
       .name = "showUIhelp",
       .at = {776, 48, 200, 27},
       .text = "Show short _Help"},
      {.kind = Kind::Button,
       .name = "showlic",
       .at = {776, 96, 197, 23},
       .text = "show _GPLv3 license"},
      // Key legend.
      {.kind = Kind::Memo,
       .name = "Memo2",
       .at = {1016, 8, 384, 112},
       .items = toLines(texts::keyLegendLines()),
       .readOnly = true,
       .accessibleName = "key legend"},
      // Axis editor headings.
      {.kind = Kind::Label,
       .name = "Label5",
       .at = {16, 130, 0, 0},
       .text = "Virtual stick :",
       .fontPixels = 18},
      {.kind = Kind::Label,
       .name = "Label7",
       .at = {152, 128, 0, 0},
       .text = "Select which joystick controls axis, blank it to disable :",
       .fontPixels = 20},
      {.kind = Kind::Label,
       .name = "Label17",
       .at = {177, 152, 0, 0},
       .text = "type ",
       .hint = texts::typeHintLeft()},
      {.kind = Kind::Label,
       .name = "Label18",
       .at = {472, 152, 0, 0},
       .text = "type ",
       .hint = texts::typeHintRight()},
      {.kind = Kind::Label, .name = "Label19", .at = {248, 152, 0, 0}, .text = "deadzone"},
      {.kind = Kind::Label, .name = "Label20", .at = {536, 152, 0, 0}, .text = "deadzone"},
      {.kind = Kind::Group,
       .name = "Invertax",
       .at = {480, 632, 184, 137},
       .text = "Invert axes",
       .hint = "Axis must be assigned to a stick before saving !!",
       .items = {"X", "Y", "Z", "Rx", "Ry", "Rz", "A6", "A7", "A8", "A9", "A10", "A11", "A12",
                 "A13", "A14", "A15", "A16", "A17"},
       .columns = 3},
      // Command column.
      {.kind = Kind::Button,
       .name = "loadsticks",
       .at = {608, 173, 164, 32},
       .text = "_Load stick selection",
       .hint = "*can* load the stick selection IF they are plugged in..."},
      {.kind = Kind::Button,
       .name = "loadmapbut",
       .at = {608, 209, 164, 32},
       .text = "Load map _key seq."},
      {.kind = Kind::Button, .name = "savemapbut", .at = {608, 250, 164, 27}, .text = "_Save map"},
      {.kind = Kind::Button,
       .name = "loadmap",
       .at = {608, 289, 164, 28},
       .text = "S_tart loadmap -c ",
       .hint = "choose map, start loadmap async in xterm.. "},
      {.kind = Kind::Button,
       .name = "exitmap",
       .at = {608, 329, 164, 28},
       .text = "Sto_p loadmap",
       .hint = "stops any loadmap"},
      // In the room between "Stop loadmap" and "Reset tandrelUI".
      {.kind = Kind::Button,
       .name = "stickmon",
       .at = {608, 362, 164, 28},
       .text = "Stick _monitor",
       .hint = "shows each stick's axes and buttons as you move them (Ctrl+M)"},
      {.kind = Kind::Button,
       .name = "resettandrel",
       .at = {608, 395, 164, 64},
       .text = "_Reset tandrelUI",
       .hint = "clear all data",
       .colour = forms::kRed},
      // Game launcher.
      {.kind = Kind::Combo,
       .name = "rungame",
       .at = {312, 478, 452, 0},
       .text = "rungame",
       .hint = "Double click to run game...",
       .accessibleName = "game to run"},
      {.kind = Kind::Memo,
       .name = "gamelist",
       .at = {312, 528, 452, 86},
       .text = "gamelist",
       .hint = texts::gamelistHint(),
       .accessibleName = "game list"},
      // Button editor: shift row and headings.
      {.kind = Kind::Label,
       .name = "shiftLabel19",
       .at = {838, 144, 0, 0},
       .text = "Shift button #"},
      {.kind = Kind::Combo,
       .name = "shiftbtn",
       .at = {958, 136, 64, 0},
       .hint = texts::shiftbtnHint(),
       .items = std::move(shiftItems),
       .selectsTyped = true,
       .labelledBy = "shiftLabel19"},
      {.kind = Kind::Check,
       .name = "shftyn",
       .at = {1128, 141, 93, 0},
       .text = "Not shifted",
       .hint = texts::shftynHint(),
       .bold = true,
       .colour = forms::kBlue},
      {.kind = Kind::Button,
       .name = "translate_btns",
       .at = {1344, 141, 152, 25},
       .text = "Translate _all Buttons"},
      {.kind = Kind::Label, .name = "Label15", .at = {794, 173, 0, 0}, .text = "B#"},
      {.kind = Kind::Label,
       .name = "Label8",
       .at = {838, 171, 0, 0},
       .text = "Joystick controlling the button :",
       .hint = "if blank, button will be dead !",
       .fontPixels = 16},
      // At 1036, 149 rather than 1064, 165: there it would run into the activation groups'
      // caption at 1128, 165; here it stands over the keyboard boxes.
      {.kind = Kind::Label,
       .name = "Label9",
       .at = {1036, 149, 0, 0},
       .text = "Btn or Kbd",
       .hint = "If selected = keystrokes.. else pass on button ",
       .fontPixels = 13},
      {.kind = Kind::Label,
       .name = "Label10",
       .at = {1208, 166, 0, 0},
       .text = "Desired key sequence:",
       .fontPixels = 13},
      {.kind = Kind::Label,
       .name = "Label14",
       .at = {1411, 166, 0, 0},
       .text = "Translated into Joymap code :",
       .fontPixels = 13},
      // The two activation groups lie on top of each other; the layer on show picks one. They
      // are narrow; a smaller font keeps their captions whole.
      {.kind = Kind::Group,
       .name = "normbtns",
       .at = {1128, 165, 66, 604},
       .text = "Norm btns",
       .hint = "these tick boxes determine if button is active or not",
       .fontPixels = 11,
       .items = buttonItems()},
      {.kind = Kind::Group,
       .name = "shftbtns",
       .at = {1128, 165, 66, 604},
       .text = "Shift Btns",
       .hint = texts::shftbtnsHint(),
       .fontPixels = 11,
       .items = buttonItems(),
       .disabled = true},
      // Hidden text buffers, in the top right corner, never shown. The script installer fills
      // the three script memos.
      {.kind = Kind::Memo,
       .name = "joylsscript",
       .at = {1600, 8, 40, 20},
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Memo,
       .name = "getmapscript",
       .at = {1600, 32, 40, 20},
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Memo,
       .name = "runitscript",
       .at = {1600, 56, 40, 20},
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Memo,
       .name = "tmpmemo",
       .at = {1640, 8, 40, 20},
       .text = "tmpmemo",
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Combo,
       .name = "joysticks",
       .at = {1640, 32, 40, 0},
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Combo,
       .name = "tmpnames",
       .at = {1640, 56, 40, 0},
       .text = "tmpnames",
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Memo,
       .name = "Mapfile",
       .at = {1600, 80, 40, 20},
       .text = "Mapfile",
       .hidden = true,
       .buffer = true},
      {.kind = Kind::Memo,
       .name = "damap",
       .at = {1640, 80, 40, 20},
       .text = "damap used to output mapfile",
       .hidden = true,
       .buffer = true,
       .disabled = true,
       .noWordWrap = true},
  };
}

// Where the controls of one axis row stand.
struct AxisPlace {
  const char* label;
  int labelLeft, labelTop;
  int controlsTop;
  int stickLeft, stickWidth;
  int sourceLeft, sourceWidth;
  int deadzoneLeft;
  bool rightColumn;
};

constexpr int kLeftStick = 16, kLeftSource = 177, kLeftDeadzone = 248;
constexpr int kRightStick = 312, kRightSource = 472, kRightDeadzone = 536;

constexpr AxisPlace left(const char* label, int labelTop, int controlsTop) {
  return {label, kLeftStick,  labelTop, controlsTop,   kLeftStick,
          148,   kLeftSource, 55,       kLeftDeadzone, false};
}
constexpr AxisPlace right(const char* label, int labelTop, int controlsTop) {
  // The row labels stand a little right of the boxes, clear of the left column's heading.
  return {label, kRightStick + 3, labelTop, controlsTop,    kRightStick,
          148,   kRightSource,    55,       kRightDeadzone, true};
}

// The hat axes share a bottom row; their deadzone fields stand hidden below it.
constexpr int kHatDeadzoneTop = 740;
constexpr AxisPlace kAxisPlaces[kRows] = {
    left("X |0 axis Roll", 152, 173),
    left("Y | 1 axis Up <=> Dwn", 204, 224),
    left("Z | 2 Throttle  (fwd / bckwd)", 256, 276),
    left("Rx | 3", 311, 328),
    left("Ry | 4", 360, 375),
    left("Rz | 5 Rudder", 408, 424),
    right("axis | 6", 152, 173),
    right("axis | 7", 206, 224),
    right("axis | 8", 256, 277),
    right("axis | 9", 311, 328),
    right("axis | 10", 361, 375),
    right("axis | 11", 408, 425),
    left("axis | 12", 456, 474),
    left("axis | 13", 504, 520),
    left("axis | 14", 552, 569),
    left("axis | 15", 604, 620),
    {"X hat0 | 16 point of view", 16, 680, 696, 16, 144, 160, 56, 16, false},
    {"Y hat0 | 17 point of view", 224, 679, 696, 224, 144, 368, 56, 224, false},
};

std::vector<std::string> sourceItems() {
  std::vector<std::string> sources = itemRange(0, 23);
  sources.push_back("none");
  return sources;
}

void addAxisRow(std::vector<Placed>& table, int n) {
  const AxisPlace& p = kAxisPlaces[n];
  const bool hat = n >= 16;
  table.push_back({.kind = Kind::Label,
                   .name = numbered("axlabel", n),
                   .at = {p.labelLeft, p.labelTop, 0, 0},
                   .text = p.label,
                   .row = n,
                   .part = Part::Label});
  // At design only the first stick box carries an item.
  table.push_back(
      {.kind = Kind::Combo,
       .name = numbered("ax_dis", n),
       .at = {p.stickLeft, p.controlsTop, p.stickWidth, 0},
       .text = "Choose stick",
       .items = n == 0 ? std::vector<std::string>{"Choose stick"} : std::vector<std::string>{},
       .itemIndex = n == 0 ? 0 : -1,
       .hintShowsText = true,
       .row = n,
       .part = Part::Stick,
       .heading = "Label7",
       .column = "stick"});
  table.push_back({.kind = Kind::Combo,
                   .name = numbered("src", n),
                   .at = {p.sourceLeft, p.controlsTop, p.sourceWidth, 0},
                   .hint = texts::sourceHint(n),
                   .items = sourceItems(),
                   .itemIndex = n,
                   .selectsTyped = true,
                   .row = n,
                   .part = Part::Source,
                   .heading = p.rightColumn ? "Label18" : "Label17",
                   .column = "type"});
  table.push_back({.kind = Kind::Edit,
                   .name = numbered("dz", n),
                   .at = {p.deadzoneLeft, hat ? kHatDeadzoneTop : p.controlsTop, 45, 0},
                   .text = "0",
                   .hidden = hat,
                   .disabled = hat,
                   .digitsOnly = true,
                   .row = n,
                   .part = Part::Deadzone,
                   .heading = p.rightColumn ? "Label20" : "Label19",
                   .column = "deadzone"});
}

// The button rows: left edge and width of each column; row i stands at 191 + 32 i.
constexpr int kButtonRowTop = 191, kButtonRowPitch = 32;
constexpr Bounds kButtonLabel{792, 0, 0, 0};
constexpr Bounds kButtonStick{820, 0, 244, 0};
constexpr Bounds kKeyboardBox{1093, 0, 21, 0};
constexpr Bounds kKeySequence{1199, 0, 175, 0};
constexpr Bounds kKeyCode{1400, 0, 175, 0};

Bounds atRow(Bounds column, int button) {
  column.top = kButtonRowTop + kButtonRowPitch * button;
  return column;
}

void addButtonRow(std::vector<Placed>& table, int i) {
  table.push_back({.kind = Kind::Label,
                   .name = numbered("B", i),
                   .at = atRow(kButtonLabel, i),
                   .text = numbered("B", i + 1),
                   .row = i,
                   .part = Part::Label});
  table.push_back({.kind = Kind::Combo,
                   .name = twoDigits("bu", i),
                   .at = atRow(kButtonStick, i),
                   .items = {"src"},
                   .itemIndex = 0,
                   .completes = true,
                   .hintShowsText = true,
                   .row = i,
                   .part = Part::Stick,
                   .heading = "Label8",
                   .column = "stick"});
  table.push_back({.kind = Kind::Check,
                   .name = numbered("keybut", i),
                   .at = atRow(kKeyboardBox, i),
                   .hint = "If selected = keystrokes.. else pass on button ",
                   .ticked = i >= 2,
                   .row = i,
                   .part = Part::Keyboard,
                   .heading = "Label9",
                   .column = "keyboard"});
  table.push_back({.kind = Kind::Edit,
                   .name = numbered("kbdinp", i),
                   .at = atRow(kKeySequence, i),
                   .text = "#",
                   .hint = "Double click to translate..",
                   .disabled = i < 2,
                   .row = i,
                   .part = Part::Sequence,
                   .heading = "Label10",
                   .column = "key sequence"});
  table.push_back({.kind = Kind::Edit,
                   .name = numbered("kbdcode", i),
                   .at = atRow(kKeyCode, i),
                   .hint = "translated into yoymap code... dbl click key sequence to get it here",
                   .row = i,
                   .part = Part::Code,
                   .heading = "Label14",
                   .column = "joymap code"});
}

// Every control of the window, with the axis rows and then the button rows after the others.
struct LayoutTable {
  std::vector<Placed> controls;
  size_t firstButtonRow;  // where the button rows' controls begin
};

LayoutTable layoutTable() {
  LayoutTable table{singleControls(), 0};
  for (int n = 0; n < kRows; ++n) addAxisRow(table.controls, n);
  table.firstButtonRow = table.controls.size();
  for (int i = 0; i < kRows; ++i) addButtonRow(table.controls, i);
  return table;
}

// A row label as it is spoken: "axis | 7" is "axis 7".
std::string spoken(std::string_view label) {
  std::string words;
  for (char c : label) {
    if (c == '|') c = ' ';
    if (c == ' ' && (words.empty() || words.back() == ' ')) continue;
    words += c;
  }
  while (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// A button's caption without its access key's marker, and where the marker stood (-1: none).
std::pair<std::string, int> withoutMarker(std::string caption) {
  const size_t key = caption.find('_');
  if (key == std::string::npos) return {std::move(caption), -1};
  caption.erase(key, 1);
  return {std::move(caption), static_cast<int>(key)};
}

forms::Control& place(forms::Form& form, const Placed& p) {
  switch (p.kind) {
    case Kind::Label:
      form.add<forms::Label>(p.name).setCaption(p.text);
      break;
    case Kind::Memo: {
      auto& memo = form.add<forms::Memo>(p.name);
      if (!p.text.empty()) memo.setLines({p.text});
      if (!p.items.empty()) memo.setLines(p.items);
      memo.setReadOnly(p.readOnly);
      memo.setWordWrap(!p.noWordWrap);
      break;
    }
    case Kind::Combo: {
      auto& combo = form.add<forms::ComboBox>(p.name);
      combo.setText(p.text);
      if (!p.items.empty()) combo.assignItems(p.items);
      if (p.itemIndex >= 0) combo.setItemIndex(p.itemIndex);
      combo.setAutoComplete(p.completes);
      combo.setSelectsTypedItem(p.selectsTyped);
      combo.setHintShowsText(p.hintShowsText);
      break;
    }
    case Kind::Button: {
      auto& button = form.add<forms::Button>(p.name);
      auto [caption, key] = withoutMarker(p.text);
      button.setCaption(std::move(caption));
      if (key >= 0) button.setAccessKey(key);
      break;
    }
    case Kind::Check: {
      auto& box = form.add<forms::CheckBox>(p.name);
      box.setCaption(p.text);
      box.setChecked(p.ticked);
      break;
    }
    case Kind::Edit: {
      auto& edit = form.add<forms::Edit>(p.name);
      edit.setText(p.text);
      edit.setDigitsOnly(p.digitsOnly);
      break;
    }
    case Kind::Group: {
      auto& group = form.add<forms::CheckGroup>(p.name);
      group.setCaption(p.text);
      if (p.columns > 0) group.setColumns(p.columns);
      group.setItems(p.items);
      break;
    }
  }
  forms::Control& control = *form.find(p.name);
  control.setBounds(p.at);
  control.setHint(p.hint);
  if (p.fontPixels > 0 || p.bold) control.setFont({"Sans", p.fontPixels, p.bold});
  control.setTextColour(p.colour);
  control.setBuffer(p.buffer);
  control.setVisible(!p.hidden);
  control.setEnabled(!p.disabled);
  if (p.labelledBy) control.setLabelledBy({form.find(p.labelledBy)});
  if (p.accessibleName) control.setAccessibleName(p.accessibleName);
  return control;
}

// The controls of a row draw in windows of their own, each covering that row's controls only: an
// axis row with its label (the first row of each column without it: its label stands on the line
// of the column headings); a button row's label, stick and keyboard box, and apart from them its
// two text fields (the "Norm btns" boxes stand between). The hidden deadzone fields of the hat
// row, below it, belong to none.
int paintGroupOf(const Placed& p, bool axisRow) {
  if (axisRow) {
    const bool onHeadingLine = kAxisPlaces[p.row].labelTop == kAxisPlaces[0].labelTop;
    return p.part == Part::Label && onHeadingLine ? -1 : p.row;
  }
  const bool textField = p.part == Part::Sequence || p.part == Part::Code;
  return kRows + 2 * p.row + (textField ? 1 : 0);
}

// The controls of one row as the loop places them, by part.
using RowParts = std::array<forms::Control*, static_cast<size_t>(Part::Code) + 1>;

template <typename T>
T& partOf(const RowParts& parts, Part part) {
  if (auto* control = dynamic_cast<T*>(parts[static_cast<size_t>(part)])) return *control;
  throw std::logic_error("A row of the layout lacks one of its controls");
}

// The order of the keyboard focus, region by region as the window is read. In a group marked
// per row, '#' stands for the row's number and "##" for it in two digits, and the group's
// controls are visited row by row; "group.#" is item # of a check group.
struct FocusGroup {
  bool perRow;
  std::vector<const char*> stops;
};
const std::vector<FocusGroup>& focusOrder() {
  static const std::vector<FocusGroup> order = {
      {false, {"jsdisp", "tmpcombo", "showUIhelp", "showlic", "Memo2"}},
      {true, {"ax_dis#", "src#", "dz#"}},
      {false,
       {"Invertax", "loadsticks", "loadmapbut", "savemapbut", "loadmap", "exitmap", "stickmon",
        "resettandrel", "rungame", "gamelist", "shiftbtn", "shftyn", "translate_btns"}},
      {true, {"bu##", "keybut#", "normbtns.#", "shftbtns.#", "kbdinp#", "kbdcode#"}},
  };
  return order;
}

// Replaces '#' in a stop's name by the row's number ("##": in two digits).
std::string inRow(std::string name, int row) {
  size_t at = name.find("##");
  if (at != std::string::npos) return name.replace(at, 2, twoDigits("", row));
  at = name.find('#');
  if (at != std::string::npos) name.replace(at, 1, std::to_string(row));
  return name;
}

forms::Form::TabStop stopNamed(const forms::Form& form, const std::string& name) {
  size_t dot = name.find('.');
  std::string control = name.substr(0, dot);
  const forms::Control* found = form.find(control);
  if (!found) throw std::logic_error("No control " + control + " for the tab order");
  return {found, dot == std::string::npos ? -1 : std::stoi(name.substr(dot + 1))};
}

// The regions of the window that F6 moves between, as GTK programs move between their panes, in
// the same notation.
struct FocusRegionGroups {
  const char* region;
  std::vector<FocusGroup> groups;
};
const std::vector<FocusRegionGroups>& focusRegions() {
  static const std::vector<FocusRegionGroups> regions = {
      {"top strip", {{false, {"jsdisp", "tmpcombo", "showUIhelp", "showlic"}}}},
      {"axes", {{true, {"ax_dis#", "src#", "dz#"}}, {false, {"Invertax"}}}},
      {"commands",
       {{false,
         {"loadsticks", "loadmapbut", "savemapbut", "loadmap", "exitmap", "stickmon",
          "resettandrel"}}}},
      {"games", {{false, {"rungame", "gamelist"}}}},
      {"buttons",
       {{false, {"shiftbtn", "shftyn", "translate_btns"}},
        {true, {"bu##", "keybut#", "normbtns.#", "shftbtns.#", "kbdinp#", "kbdcode#"}}}},
      {"key legend", {{false, {"Memo2"}}}},
  };
  return regions;
}

std::vector<forms::Form::TabStop> stopsOf(const forms::Form& form,
                                          const std::vector<FocusGroup>& groups) {
  std::vector<forms::Form::TabStop> stops;
  for (const FocusGroup& group : groups) {
    for (int row = 0; row < (group.perRow ? kRows : 1); ++row) {
      for (const char* stop : group.stops) {
        stops.push_back(stopNamed(form, group.perRow ? inRow(stop, row) : stop));
      }
    }
  }
  return stops;
}

void setFocusOrder(forms::Form& form) {
  std::vector<forms::Form::FocusRegion> regions;
  for (const FocusRegionGroups& region : focusRegions()) {
    regions.push_back(stopsOf(form, region.groups));
  }
  form.setFocusRegions(std::move(regions));
  form.setTabOrder(stopsOf(form, focusOrder()));
}

}  // namespace

MainWindowLayout::MainWindowLayout(forms::Application& application)
    : forms::Form(application, "jsctl") {
  setCaption("Joystick mixer control: no file");
  setBounds({237, 232, 1683, 820});

  const LayoutTable table = layoutTable();
  std::array<RowParts, kRows> axisParts{};
  std::array<RowParts, kRows> buttonParts{};
  for (size_t k = 0; k < table.controls.size(); ++k) {
    const Placed& p = table.controls[k];
    forms::Control& control = place(*this, p);
    if (p.part == Part::None) continue;
    if (!p.hidden) control.setPaintGroup(paintGroupOf(p, k < table.firstButtonRow));
    RowParts& parts = (k < table.firstButtonRow ? axisParts : buttonParts).at(p.row);
    parts[static_cast<size_t>(p.part)] = &control;
    if (p.column) {
      // A field of a row is named by the row's label, placed first, and its column's heading.
      const auto& label = partOf<forms::Label>(parts, Part::Label);
      control.setAccessibleName(spoken(label.caption()) + " " + p.column);
      control.setLabelledBy({&label, find(p.heading)});
    }
  }
  for (const RowParts& parts : axisParts) {
    axisRows_.push_back(
        {partOf<forms::Label>(parts, Part::Label), partOf<forms::ComboBox>(parts, Part::Stick),
         partOf<forms::ComboBox>(parts, Part::Source), partOf<forms::Edit>(parts, Part::Deadzone)});
  }
  for (const RowParts& parts : buttonParts) {
    buttonRows_.push_back(
        {partOf<forms::Label>(parts, Part::Label), partOf<forms::ComboBox>(parts, Part::Stick),
         partOf<forms::CheckBox>(parts, Part::Keyboard), partOf<forms::Edit>(parts, Part::Sequence),
         partOf<forms::Edit>(parts, Part::Code)});
  }
  setFocusOrder(*this);
}

}  // namespace tandrel
