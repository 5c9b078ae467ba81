// The main window's layout as data: where each control stands, its caption or first text, its
// hint and font. Rows of 18 are made from per-row tables in loops.
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scripts/script_texts.h"
#include "ui/main_window_texts.h"
#include "ui/tjsctl.h"

namespace tandrel {

namespace {

using forms::Bounds;

enum class Kind { Label, Memo, Combo, Button, Check, Edit, Group };

struct Placed {
  Kind kind;
  const char* name;
  Bounds at;
  std::string caption;  // caption, or the first text of a memo, combo box or edit
  std::string hint;
  int fontPixels = 0;  // Sans at that size; 0 for the default font
};

// The controls that are not part of a row of 18.
std::vector<Placed> singleControls() {
  return {
      // Top strip.
      {Kind::Label, "Label6", {112, 8, 0, 0}, "Joystick devices found:", "", 20},
      {Kind::Memo, "jsdisp", {48, 48, 696, 80}, "", "double click to refresh joystick info"},
      {Kind::Label,
       "Label16",
       {452, 12, 0, 0},
       "Select default stick : ",
       "populates all axes / buttons. change the few you want different"},
      {Kind::Combo, "tmpcombo", {600, 6, 240, 0}, "tmpcombo", ""},
      {Kind::Button, "showUIhelp", {776, 48, 200, 27}, "Show short Help", ""},
      {Kind::Button, "showlic", {776, 96, 197, 23}, "show GPLv3 license", ""},
      // Key legend.
      {Kind::Memo, "Memo2", {1016, 8, 384, 112}, "", ""},
      // Axis editor headings.
      {Kind::Label, "Label5", {16, 130, 0, 0}, "Virtual stick :", "", 18},
      {Kind::Label,
       "Label7",
       {152, 128, 0, 0},
       "Select which joystick controls axis, blank it to disable :",
       "",
       20},
      {Kind::Label, "Label17", {177, 152, 0, 0}, "type ", texts::typeHintLeft()},
      {Kind::Label, "Label18", {472, 152, 0, 0}, "type ", texts::typeHintRight()},
      {Kind::Label, "Label19", {248, 152, 0, 0}, "deadzone", ""},
      {Kind::Label, "Label20", {536, 152, 0, 0}, "deadzone", ""},
      {Kind::Group,
       "Invertax",
       {480, 632, 184, 137},
       "Invert axes",
       "Axis must be assigned to a stick before saving !!"},
      // Command column.
      {Kind::Button,
       "loadsticks",
       {608, 173, 164, 32},
       "Load stick selection",
       "*can* load the stick selection IF they are plugged in..."},
      {Kind::Button, "loadmapbut", {608, 209, 164, 32}, "Load map key seq.", ""},
      {Kind::Button, "savemapbut", {608, 250, 164, 27}, "Save map", ""},
      {Kind::Button,
       "loadmap",
       {608, 289, 164, 28},
       "Start loadmap -c ",
       "choose map, start loadmap async in xterm.. "},
      {Kind::Button, "exitmap", {608, 329, 164, 28}, "Stop loadmap", "stops any loadmap"},
      {Kind::Button, "resettandrel", {608, 395, 164, 64}, "Reset tandrelUI", "clear all data"},
      // Game launcher.
      {Kind::Combo, "rungame", {312, 478, 452, 0}, "rungame", "Double click to run game..."},
      {Kind::Memo, "gamelist", {312, 528, 452, 86}, "gamelist", texts::gamelistHint()},
      // Button editor: shift row and headings.
      {Kind::Label, "shiftLabel19", {838, 144, 0, 0}, "Shift button #", ""},
      {Kind::Combo, "shiftbtn", {958, 136, 64, 0}, "", texts::shiftbtnHint()},
      {Kind::Check, "shftyn", {1128, 141, 93, 0}, "Not shifted", texts::shftynHint()},
      {Kind::Button, "translate_btns", {1344, 141, 152, 25}, "Translate all Buttons", ""},
      {Kind::Label, "Label15", {794, 173, 0, 0}, "B#", ""},
      {Kind::Label,
       "Label8",
       {838, 171, 0, 0},
       "Joystick controlling the button :",
       "if blank, button will be dead !",
       16},
      {Kind::Label,
       "Label9",
       {1036, 149, 0, 0},
       "Btn or Kbd",
       "If selected = keystrokes.. else pass on button ",
       13},
      {Kind::Label, "Label10", {1208, 166, 0, 0}, "Desired key sequence:", "", 13},
      {Kind::Label, "Label14", {1411, 166, 0, 0}, "Translated into Joymap code :", "", 13},
      // The two activation groups lie on top of each other; the layer on show picks one.
      {Kind::Group,
       "normbtns",
       {1128, 165, 66, 604},
       "Norm btns",
       "these tick boxes determine if button is active or not"},
      {Kind::Group, "shftbtns", {1128, 165, 66, 604}, "Shift Btns", texts::shftbtnsHint()},
      // Hidden text buffers, in the top right corner, never shown.
      {Kind::Memo, "joylsscript", {1600, 8, 40, 20}, "", ""},
      {Kind::Memo, "getmapscript", {1600, 32, 40, 20}, "", ""},
      {Kind::Memo, "runitscript", {1600, 56, 40, 20}, "", ""},
      {Kind::Memo, "tmpmemo", {1640, 8, 40, 20}, "tmpmemo", ""},
      {Kind::Combo, "joysticks", {1640, 32, 40, 0}, "", ""},
      {Kind::Combo, "tmpnames", {1640, 56, 40, 0}, "tmpnames", ""},
      {Kind::Memo, "Mapfile", {1600, 80, 40, 20}, "Mapfile", ""},
      {Kind::Memo, "damap", {1640, 80, 40, 20}, "damap used to output mapfile", ""},
  };
}

// What names a control that shows no caption of its own, for a screen reader: the label beside
// it, or a name of its own where no label stands.
struct Naming {
  const char* control;
  const char* label;
  const char* name;
};
constexpr Naming kNamings[] = {
    {"jsdisp", "Label6", nullptr},         {"tmpcombo", "Label16", nullptr},
    {"shiftbtn", "shiftLabel19", nullptr}, {"Memo2", nullptr, "key legend"},
    {"rungame", nullptr, "game to run"},   {"gamelist", nullptr, "game list"},
};

// The buttons' captions with '_' before the letter that clicks the button together with Alt.
constexpr std::pair<const char*, const char*> kAccessKeys[] = {
    {"showUIhelp", "Show short _Help"},
    {"showlic", "show _GPLv3 license"},
    {"loadsticks", "_Load stick selection"},
    {"loadmapbut", "Load map _key seq."},
    {"savemapbut", "_Save map"},
    {"loadmap", "S_tart loadmap -c "},
    {"exitmap", "Sto_p loadmap"},
    {"resettandrel", "_Reset tandrelUI"},
    {"translate_btns", "Translate _all Buttons"},
};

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
       {"Invertax", "loadsticks", "loadmapbut", "savemapbut", "loadmap", "exitmap", "resettandrel",
        "rungame", "gamelist", "shiftbtn", "shftyn", "translate_btns"}},
      {true, {"bu##", "keybut#", "normbtns.#", "shftbtns.#", "kbdinp#", "kbdcode#"}},
  };
  return order;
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

// One axis row: its label and where its controls stand.
struct AxisRow {
  const char* label;
  int labelLeft, labelTop;
  int controlsTop;
  int stickLeft, stickWidth;
  int sourceLeft, sourceWidth;
  int deadzoneLeft;
};

constexpr int kLeftStick = 16, kLeftSource = 177, kLeftDeadzone = 248;
constexpr int kRightStick = 312, kRightSource = 472, kRightDeadzone = 536;

constexpr AxisRow left(const char* label, int labelTop, int controlsTop) {
  return {label, kLeftStick,  labelTop, controlsTop,  kLeftStick,
          148,   kLeftSource, 55,       kLeftDeadzone};
}
constexpr AxisRow right(const char* label, int labelTop, int controlsTop) {
  // The row labels stand a little right of the boxes, clear of the left column's heading.
  return {label, kRightStick + 3, labelTop, controlsTop,   kRightStick,
          148,   kRightSource,    55,       kRightDeadzone};
}

// The hat axes share a bottom row; their deadzone fields stand hidden below it.
constexpr int kHatDeadzoneTop = 740;
constexpr AxisRow kAxisRows[kRows] = {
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
    {"X hat0 | 16 point of view", 16, 680, 696, 16, 144, 160, 56, 16},
    {"Y hat0 | 17 point of view", 224, 679, 696, 224, 144, 368, 56, 224},
};

constexpr const char* kInvertItems[kRows] = {"X",   "Y",   "Z",   "Rx",  "Ry",  "Rz",
                                             "A6",  "A7",  "A8",  "A9",  "A10", "A11",
                                             "A12", "A13", "A14", "A15", "A16", "A17"};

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

// Appended, not prefix + number: g++ 12 at -O3 warns falsely (-Wrestrict) on a literal + string.
std::string numbered(const char* prefix, int n) {
  std::string name = prefix;
  name += std::to_string(n);
  return name;
}

std::string twoDigits(const char* prefix, int n) {
  return prefix + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

std::vector<std::string> itemRange(int first, int last) {
  std::vector<std::string> items;
  for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
  return items;
}

template <typename T>
T& place(forms::Form& form, const std::string& name, Bounds at) {
  T& control = form.add<T>(name);
  control.setBounds(at);
  return control;
}

void placeSingle(forms::Form& form, const Placed& p) {
  forms::Control* control = nullptr;
  switch (p.kind) {
    case Kind::Label:
      control = &form.add<forms::Label>(p.name);
      static_cast<forms::Label*>(control)->setCaption(p.caption);
      break;
    case Kind::Memo: {
      auto& memo = form.add<forms::Memo>(p.name);
      if (!p.caption.empty()) memo.setLines({p.caption});
      control = &memo;
      break;
    }
    case Kind::Combo: {
      auto& combo = form.add<forms::ComboBox>(p.name);
      combo.setText(p.caption);
      control = &combo;
      break;
    }
    case Kind::Button:
      control = &form.add<forms::Button>(p.name);
      static_cast<forms::Button*>(control)->setCaption(p.caption);
      break;
    case Kind::Check:
      control = &form.add<forms::CheckBox>(p.name);
      static_cast<forms::CheckBox*>(control)->setCaption(p.caption);
      break;
    case Kind::Edit:
      control = &form.add<forms::Edit>(p.name);
      static_cast<forms::Edit*>(control)->setText(p.caption);
      break;
    case Kind::Group:
      control = &form.add<forms::CheckGroup>(p.name);
      static_cast<forms::CheckGroup*>(control)->setCaption(p.caption);
      break;
  }
  control->setBounds(p.at);
  control->setHint(p.hint);
  if (p.fontPixels > 0) control->setFont({"Sans", p.fontPixels, false});
}

// A field of a row named for a screen reader by the row's label and its column's heading.
void nameInRow(forms::Control& field, const forms::Label& row, const std::string& column,
               const char* heading) {
  field.setAccessibleName(spoken(row.caption()) + " " + column);
  field.setLabelledBy({&row, field.form().find(heading)});
}

void placeAxisRows(forms::Form& form) {
  for (int n = 0; n < kRows; ++n) {
    const AxisRow& row = kAxisRows[n];
    auto& label =
        place<forms::Label>(form, numbered("axlabel", n), {row.labelLeft, row.labelTop, 0, 0});
    label.setCaption(row.label);
    const bool rightColumn = row.stickLeft == kRightStick;

    auto& stick = place<forms::ComboBox>(form, numbered("ax_dis", n),
                                         {row.stickLeft, row.controlsTop, row.stickWidth, 0});
    if (n == 0) {
      stick.assignItems({"Choose stick"});
      stick.setItemIndex(0);
    } else {
      stick.setText("Choose stick");
    }

    auto& source = place<forms::ComboBox>(form, numbered("src", n),
                                          {row.sourceLeft, row.controlsTop, row.sourceWidth, 0});
    std::vector<std::string> sources = itemRange(0, 23);
    sources.push_back("none");
    source.assignItems(std::move(sources));
    source.setItemIndex(n);
    source.setHint(texts::sourceHint(n));

    const bool hat = n >= 16;
    auto& deadzone =
        place<forms::Edit>(form, numbered("dz", n),
                           {row.deadzoneLeft, hat ? kHatDeadzoneTop : row.controlsTop, 45, 0});
    deadzone.setText("0");
    deadzone.setDigitsOnly(true);
    nameInRow(stick, label, "stick", "Label7");
    nameInRow(source, label, "type", rightColumn ? "Label18" : "Label17");
    nameInRow(deadzone, label, "deadzone", rightColumn ? "Label20" : "Label19");
    if (hat) {
      deadzone.setVisible(false);
      deadzone.setEnabled(false);
    }
  }
}

void placeButtonRows(forms::Form& form) {
  for (int i = 0; i < kRows; ++i) {
    auto& label = place<forms::Label>(form, numbered("B", i), atRow(kButtonLabel, i));
    label.setCaption(numbered("B", i + 1));

    auto& stick = place<forms::ComboBox>(form, twoDigits("bu", i), atRow(kButtonStick, i));
    stick.setAutoComplete(true);
    stick.assignItems({"src"});
    stick.setItemIndex(0);

    auto& keyboard = place<forms::CheckBox>(form, numbered("keybut", i), atRow(kKeyboardBox, i));
    keyboard.setHint("If selected = keystrokes.. else pass on button ");
    keyboard.setChecked(i >= 2);

    auto& sequence = place<forms::Edit>(form, numbered("kbdinp", i), atRow(kKeySequence, i));
    sequence.setText("#");
    sequence.setEnabled(i >= 2);
    sequence.setHint("Double click to translate..");

    auto& code = place<forms::Edit>(form, numbered("kbdcode", i), atRow(kKeyCode, i));
    code.setHint("translated into yoymap code... dbl click key sequence to get it here");

    nameInRow(stick, label, "stick", "Label8");
    nameInRow(keyboard, label, "keyboard", "Label9");
    nameInRow(sequence, label, "key sequence", "Label10");
    nameInRow(code, label, "joymap code", "Label14");
  }
}

void nameSingles(forms::Form& form) {
  for (const Naming& naming : kNamings) {
    forms::Control& control = *form.find(naming.control);
    if (naming.label) control.setLabelledBy({form.find(naming.label)});
    if (naming.name) control.setAccessibleName(naming.name);
  }
  for (const auto& [name, marked] : kAccessKeys) {
    auto& button = dynamic_cast<forms::Button&>(*form.find(name));
    std::string caption = marked;
    size_t key = caption.find('_');
    caption.erase(key, 1);
    if (caption != button.caption()) {
      throw std::logic_error(std::string("The access key of ") + name + " changes its caption");
    }
    button.setAccessKey(static_cast<int>(key));
  }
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

void setFocusOrder(forms::Form& form) {
  std::vector<forms::Form::TabStop> order;
  for (const FocusGroup& group : focusOrder()) {
    for (int row = 0; row < (group.perRow ? kRows : 1); ++row) {
      for (const char* stop : group.stops) {
        order.push_back(stopNamed(form, group.perRow ? inRow(stop, row) : stop));
      }
    }
  }
  form.setTabOrder(std::move(order));
}

std::vector<std::string> buttonItems() {
  std::vector<std::string> items;
  for (int i = 1; i <= kRows; ++i) items.push_back(numbered("B", i));
  return items;
}

}  // namespace

bool Tjsctl::buildLayout() {
  setCaption("Joystick mixer control: no file");
  setBounds({237, 232, 1683, 820});
  for (const Placed& p : singleControls()) placeSingle(*this, p);
  placeAxisRows(*this);
  placeButtonRows(*this);
  nameSingles(*this);
  setFocusOrder(*this);

  for (const char* buffer : {"joylsscript", "getmapscript", "runitscript", "tmpmemo", "joysticks",
                             "tmpnames", "Mapfile", "damap"}) {
    Control& control = *find(buffer);
    control.setBuffer(true);
    control.setVisible(false);
  }
  control<forms::Memo>("joylsscript").setText(scripttexts::joyls);
  control<forms::Memo>("joylsscript").setReadOnly(true);
  control<forms::Memo>("getmapscript").setText(scripttexts::joyaxes);
  control<forms::Memo>("getmapscript").setReadOnly(true);
  control<forms::Memo>("runitscript").setText(scripttexts::runit);
  auto& damapMemo = control<forms::Memo>("damap");
  damapMemo.setEnabled(false);
  damapMemo.setWordWrap(false);

  auto& legend = control<forms::Memo>("Memo2");
  legend.setLines({texts::keyLegendLines().begin(), texts::keyLegendLines().end()});
  legend.setReadOnly(true);
  control<forms::Memo>("jsdisp").setLines(
      {texts::jsdispLines().begin(), texts::jsdispLines().end()});

  auto& invert = control<forms::CheckGroup>("Invertax");
  invert.setColumns(3);
  invert.setItems({std::begin(kInvertItems), std::end(kInvertItems)});

  std::vector<std::string> shiftItems = itemRange(1, kRows);
  shiftItems.push_back("none");
  control<forms::ComboBox>("shiftbtn").assignItems(std::move(shiftItems));

  // The game list may be long: a menu of its entries would take seconds to open.
  control<forms::ComboBox>("rungame").setListPopup(true);

  auto& layer = control<forms::CheckBox>("shftyn");
  layer.setFont({"Sans", 0, true});
  layer.setTextColour(forms::kBlue);

  auto& reset = control<forms::Button>("resettandrel");
  reset.setTextColour(forms::kRed);

  // The groups are narrow; a smaller font keeps their captions whole.
  auto& normal = control<forms::CheckGroup>("normbtns");
  normal.setItems(buttonItems());
  normal.setFont({"Sans", 11, false});
  auto& shifted = control<forms::CheckGroup>("shftbtns");
  shifted.setItems(buttonItems());
  shifted.setFont({"Sans", 11, false});
  shifted.setEnabled(false);
  return true;
}

}  // namespace tandrel
