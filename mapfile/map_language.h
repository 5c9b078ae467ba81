// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// joymap's map language as its loader reads it: a lexer and parser that turn a map's text into
// statements with their positions, fields and comments, what joymap makes of each accepted axis,
// button and shift line, and the findings of each statement alone. Pure: text in, values out; no
// file is opened (an include or code file is only named), nothing is shown.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tandrel {

// The more serious kind first.
enum class Severity {
  Refused,  // the loader loads no part of the map ("Error in map file, nothing done")
  Lost,     // the loader runs the map, but part of this line does nothing or gets cut
  Note,     // worth knowing, asks nothing: the map runs as written
};

}  // namespace tandrel

namespace tandrel::joymap {

// A place in the map's text, both from 1.
struct Position {
  int line = 1;
  int column = 1;
  bool operator==(const Position&) const = default;
};

// What one statement alone makes joymap do or refuse; `at` is where its cause stands.
struct Finding {
  Position at;
  Severity severity = Severity::Refused;
  std::string what;  // "joymap has no key 1"
  std::string hint;  // "type [num1] for it"
  bool operator==(const Finding&) const = default;
};

enum class StatementKind {
  Empty,      // blanks and a comment at most
  Axis,       // axis ...
  Button,     // button ...
  Shift,      // shift ...
  Joystick,   // joystick device=N axes=N buttons=N
  Joysticks,  // joysticks N
  Script,     // script ... device=N
  Code,       // code "file"
  Include,    // include "file"
  Unknown,    // anything else: joymap refuses it
};

// "axis", "button", ..., "" for Empty and Unknown.
std::string_view keywordOf(StatementKind kind);

// One name=value pair, or the bare argument of joysticks, code and include (its name empty). The
// texts are views into the map's text, as are a statement's.
struct Field {
  std::string_view name;   // as written, case kept: "src"
  std::string_view value;  // its text, without the quotes of a string
  bool quoted = false;
  Position at;       // where the name starts (the value, for a bare argument)
  Position valueAt;  // where the value starts, at its opening quote when quoted
  bool operator==(const Field&) const = default;
};

// The target word of an axis or button line (NoTarget: none of them; not "None", which X11
// defines as a macro).
enum class TargetKind { NoTarget, JoyAxis, JoyButton, Keyboard, Mouse, Joystick };

// What the line's fields make of its target: a button type plays key strings (`button=`,
// `plus=`, `minus=`), an axis type drives an axis (`axis=`). Kbd, mouse and "joystick" targets
// with neither kind of field do nothing.
enum class OutputKind { Nothing, ButtonType, AxisType };

// One event of a key string: a key name (its Linux key code in `code`) or a bare number joymap
// plays as it stands (a raw key code for kbd, a button number for the other targets).
struct KeyEvent {
  bool release = false;
  std::string_view name;  // the key name, the key table's own text; empty for a bare number
  int code = 0;
  bool operator==(const KeyEvent&) const = default;
};

struct Flags {
  bool shift = false;
  bool invert = false;
  bool press = false;
  bool release = false;
  bool autorelease = false;
  bool binary = false;
  bool trinary = false;
  bool operator==(const Flags&) const = default;
};

// What joymap makes of an accepted axis, button or shift line, the numbers truncated as joymap
// stores them.
struct Mapping {
  StatementKind kind = StatementKind::Button;  // Axis, Button or Shift
  int vendor = 0;                              // 16 bits
  int product = 0;                             // 16 bits
  // The source as joymap looks it up: an axis's ABS code (0 to 255), a button's kernel key code
  // less 288 (0 is BTN_TRIGGER).
  int source = 0;
  bool sourceArrives = true;  // false when joymap drops every event of that source
  bool shifted = false;       // layer 1, looked up only while the shift button is held
  TargetKind target = TargetKind::NoTarget;
  OutputKind output = OutputKind::Nothing;
  int targetNumber = 0;  // the virtual axis (axis=) or button (button=) of joystick targets
  int device = 0;        // the virtual joystick, low 4 bits of device=
  int deadzone = 0;
  int min = 0;
  int max = 0;
  int speed = 0;
  Flags flags;
  std::vector<KeyEvent> keys;   // button=, as played on the source's press (or release)
  std::vector<KeyEvent> plus;   // plus= of axis lines (and of button lines, for the type only)
  std::vector<KeyEvent> minus;  // minus=
  // A button line with a button type but neither button= nor axis=: joymap plays whatever key
  // string the button line before it left behind.
  bool replaysPrevious = false;
  // Whether the line fills the release slot of its source: a one-event string without press or
  // release flags, or any string with the release flag.
  bool onPress = true;
  bool onRelease = false;
  bool operator==(const Mapping&) const = default;
};

struct Statement {
  int firstLine = 1;
  int lastLine = 1;       // a string may span lines
  std::string_view text;  // the source lines from firstLine to lastLine, without the last line end
  StatementKind kind = StatementKind::Empty;
  std::vector<Field> fields;  // in the order written, repeats kept (the last one counts)
  std::optional<std::string_view> comment;  // the text after "#", when the statement has one
  Position commentAt;                       // where the "#" stands
  bool refused = false;                     // this statement alone makes joymap refuse the map
  // Whether joymap never reads the statement: every line after an include is skipped.
  bool skipped = false;
  std::vector<Finding> findings;   // of this statement alone, in the order found
  std::optional<Mapping> mapping;  // accepted axis, button and shift lines only

  // The value of the field joymap uses (the last of that name), or nothing.
  const Field* field(std::string_view name) const;
  bool operator==(const Statement&) const = default;
};

struct ParsedMap {
  // The map's text, which the statements' views point into; shared by copies of the map.
  std::shared_ptr<const std::string> text;
  std::vector<Statement> statements;  // one for each statement, empty lines included
  bool refused = false;               // some statement makes joymap refuse the map
};

// The whole map, statement by statement; the map keeps a copy of the text.
ParsedMap parseMap(std::string_view text);

// The statements of a map one at a time, as parseMap gives them, for a reader that looks at each
// once (the map check). The statement handed out is read over by the next one, so a long map
// costs the memory of a statement or two instead of that of all of them.
class StatementStream {
 public:
  explicit StatementStream(std::string_view text);  // the text must outlive the stream
  ~StatementStream();
  StatementStream(const StatementStream&) = delete;
  StatementStream& operator=(const StatementStream&) = delete;

  // The next statement, or null after the last; valid up to the next call.
  const Statement* next();
  // The place of the statement last handed out in ParsedMap::statements.
  size_t index() const;
  // The lines of the text: no map has more statements, so a reader can size its tables by it.
  size_t lineCount() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Where one kind of event of one source lands: per device (vendor, product), layer, axis or
// button, source and (buttons) press or release slot, the last line that fills it wins.
struct SourceSlot {
  int vendor = 0;
  int product = 0;
  bool shifted = false;
  bool axis = false;
  int source = 0;
  bool release = false;  // the release slot of a button
  bool operator==(const SourceSlot&) const = default;
};

struct SlotWinner {
  SourceSlot slot;
  size_t statement = 0;        // index into ParsedMap::statements
  std::vector<size_t> beaten;  // earlier statements that filled the same slot, in order
};

struct Winners {
  std::vector<SlotWinner> slots;  // in the order their first line appears
  std::vector<size_t> dead;       // statements that win no slot at all, in order
};

// Which accepted axis and button lines take effect. Shift lines, refused and skipped statements
// take no slot.
Winners whichLinesWin(const ParsedMap& map);

// whichLinesWin statement by statement, for a reader of a StatementStream.
class WinnerTally {
 public:
  // The statement at `index` of the map, given in the map's order; whether it takes a slot.
  bool add(const Statement& st, size_t index);
  // The winners of the statements added; the tally is empty afterwards.
  Winners finish();
  // Room for the slots of about this many statements, so that the tables grow no more.
  void reserve(size_t statements);

  // A statement that wins no slot, and the statements that won the slots it filled, in the
  // order of the slots and each once: what finish() tells of it, without the slots of the rest.
  struct DeadLine {
    size_t statement = 0;
    std::vector<size_t> beatenBy;
  };
  // The dead statements in the map's order; the tally is empty afterwards.
  std::vector<DeadLine> finishDeadLines();

 private:
  void fill(std::uint64_t key, std::uint32_t place);
  size_t placeOf(std::uint64_t key) const;  // where the key's probe sequence starts
  void grow(size_t atLeast);                // to a power of two of at least that many entries
  void clear();

  // A map's lines fill thousands of slots, so a slot is kept in 16 bytes: the key holds the
  // whole SourceSlot, the winner and the lines it beat are places in filled_, and the beaten
  // lines, which are few, are a chain in beaten_.
  struct Slot {
    std::uint64_t key = 0;
    std::uint32_t winner = 0;      // its place in filled_
    std::uint32_t lastBeaten = 0;  // the newest link of its chain in beaten_, from 1; 0 for none
  };
  struct BeatenLink {
    std::uint32_t place = 0;     // in filled_
    std::uint32_t previous = 0;  // the link before, from 1; 0 for none
  };

  std::vector<Slot> slots_;  // in the order their first line appears
  std::vector<BeatenLink> beaten_;
  std::vector<std::uint32_t> table_;  // open addressing: a place in slots_ from 1, or 0; a power
                                      // of two long, at most half full
  std::vector<size_t> filled_;        // the statements that filled a slot, in order
};

// The events of a key string as joymap reads it for a kbd (or other button-type) target;
// findings go to `findings`, placed from `at` (the string's first character).
std::vector<KeyEvent> parseKeyString(std::string_view keys, Position at,
                                     std::vector<Finding>& findings);
// The same into `events`, which it empties first and whose storage it keeps.
void parseKeyString(std::string_view keys, Position at, std::vector<Finding>& findings,
                    std::vector<KeyEvent>& events);

// The Linux key code of a joymap key name, or nothing; case-sensitive.
std::optional<int> keyCode(std::string_view name);
// The key name of a Linux key code, or empty.
std::string_view keyName(int code);

}  // namespace tandrel::joymap
