// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 the tandrelUI authors
// The parser: statements from the lexer's tokens, and what joymap makes of each.
#include "mapfile/map_language.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <iterator>
#include <span>

#include "mapfile/joymap_syntax.h"
#include "mapfile/map_lexer.h"

namespace tandrel::joymap {

namespace {

struct KindName {
  StatementKind kind;
  std::string_view keyword;
};
constexpr KindName kKindNames[] = {
    {StatementKind::Axis, "axis"},           {StatementKind::Button, "button"},
    {StatementKind::Shift, "shift"},         {StatementKind::Joystick, "joystick"},
    {StatementKind::Joysticks, "joysticks"}, {StatementKind::Script, "script"},
    {StatementKind::Code, "code"},           {StatementKind::Include, "include"},
};

// The 17 field names; every statement of pairs accepts each of them.
constexpr std::string_view kFieldNames[] = {
    "id",    "vendor", "product", "src",     "target", "axis", "plus",     "minus", "device",
    "flags", "button", "axes",    "buttons", "min",    "max",  "deadzone", "speed",
};

constexpr int kFieldCount = static_cast<int>(std::size(kFieldNames));

// The fields by their place in kFieldNames, for the parser's lookups.
namespace F {
enum : int {
  id,
  vendor,
  product,
  src,
  target,
  axis,
  plus,
  minus,
  device,
  flags,
  button,
  axes,
  buttons,
  min,
  max,
  deadzone,
  speed
};
}  // namespace F

// Whether two names are the same, byte by byte: the names are a few bytes long, and most differ
// in length or in their first byte, which this tells sooner than a call to memcmp would.
constexpr bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

// A perfect hash of the field names: their length and their first and middle bytes tell them
// apart, so a name is compared with one field name at most.
constexpr size_t fieldHash(std::string_view name) {
  return (name.size() * 9 + static_cast<unsigned char>(name[0]) * 2 +
          static_cast<unsigned char>(name[name.size() / 2])) %
         32;
}

struct FieldTable {
  std::array<signed char, 32> index{};  // the place in kFieldNames, or -1
  bool perfect = true;                  // no two names share an entry
};

constexpr FieldTable kFieldTable = [] {
  FieldTable table;
  table.index.fill(-1);
  for (int i = 0; i < kFieldCount; ++i) {
    signed char& entry = table.index[fieldHash(kFieldNames[i])];
    if (entry >= 0) table.perfect = false;
    entry = static_cast<signed char>(i);
  }
  return table;
}();
static_assert(kFieldTable.perfect, "two field names have the same fieldHash");

// The place of a field name in kFieldNames, or -1. This runs for every field the parser reads and
// every one it looks up.
int fieldIndex(std::string_view name) {
  if (name.empty()) return -1;
  const int i = kFieldTable.index[fieldHash(name)];
  return i >= 0 && sameShortWord(kFieldNames[i], name) ? i : -1;
}

// Where the first , or ; of a flag list stands, or npos: find_first_of would look for each
// separator at every byte.
size_t flagSeparator(std::string_view flags) {
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] == ',' || flags[i] == ';') return i;
  }
  return std::string_view::npos;
}

struct FlagName {
  std::string_view name;
  bool Flags::*flag;
};
constexpr FlagName kFlagNames[] = {
    {"autorelease", &Flags::autorelease},
    {"release", &Flags::release},
    {"press", &Flags::press},
    {"shift", &Flags::shift},
    {"invert", &Flags::invert},
    {"binary", &Flags::binary},
    {"trinary", &Flags::trinary},
};

struct TargetName {
  std::string_view name;
  TargetKind kind;
  bool bareAllowed;  // "joystick" is a keyword, so it stands only in quotes
};
constexpr TargetName kTargetNames[] = {
    {"joyaxis", TargetKind::JoyAxis, true},    {"joybtn", TargetKind::JoyButton, true},
    {"kbd", TargetKind::Keyboard, true},       {"mouse", TargetKind::Mouse, true},
    {"joystick", TargetKind::Joystick, false},
};

// Joystick buttons arrive as kernel key codes from 256 up; a button's src counts from 288
// (BTN_JOYSTICK), and joymap keeps the code in 16 bits.
constexpr int kButtonBase = 288;
constexpr int kFirstButtonCode = 256;
constexpr int kLastKeyCode = 767;
// Axes joymap looks up: ABS codes below 64; it keeps an axis source in 8 bits.
constexpr int kAxisSources = 64;
constexpr int kDevices = 8;
constexpr int kJoysticks = 8;
constexpr int kFullScale = 32767;

std::string quote(std::string_view text) {
  std::string quoted = "\"";
  quoted.append(text);
  return quoted += '"';
}

int low16(long long v) { return static_cast<int>(static_cast<std::uint16_t>(v)); }

// What the reader of one statement after another keeps from one to the next, so that reading a
// long map does not allocate for every line: the key events' storage of the statement before,
// and the keys a sequence holds.
struct ReaderScratch {
  Mapping spare;  // only its vectors' storage counts
  std::vector<const KeyEvent*> held;

  // The mapping's vectors, emptied, become the spare's.
  void keep(Mapping& m) {
    for (auto vectors : {&Mapping::keys, &Mapping::plus, &Mapping::minus}) {
      if ((m.*vectors).capacity() > (spare.*vectors).capacity()) {
        spare.*vectors = std::move(m.*vectors);
        (spare.*vectors).clear();
      }
    }
  }
  // A new mapping with the spare's storage.
  Mapping take() {
    Mapping m;
    for (auto vectors : {&Mapping::keys, &Mapping::plus, &Mapping::minus}) {
      m.*vectors = std::move(spare.*vectors);
      (spare.*vectors).clear();
    }
    return m;
  }
};

class StatementReader {
 public:
  StatementReader(Statement& st, ReaderScratch& scratch) : st_(st), scratch_(scratch) {}

  void refuse(Position at, std::string what, std::string hint) {
    st_.refused = true;
    st_.findings.push_back({at, Severity::Refused, std::move(what), std::move(hint)});
  }
  void lose(Position at, std::string what, std::string hint) {
    st_.findings.push_back({at, Severity::Lost, std::move(what), std::move(hint)});
  }
  void note(Position at, std::string what, std::string hint) {
    st_.findings.push_back({at, Severity::Note, std::move(what), std::move(hint)});
  }

  void read(std::span<const Token> tokens);
  void refuseError(const Token& t);

 private:
  void readPairs(std::span<const Token> tokens);
  void readArgument(std::span<const Token> tokens);
  void interpretPairs();
  void interpretMapping();
  // Inline, as most of the fields asked for are not there; reading one that is stays a call.
  [[gnu::always_inline]] std::optional<long long> number(int field, bool required = false) {
    const Field* f = this->field(field);
    if (!f) {
      if (required) refuseMissing(field);
      return std::nullopt;
    }
    return numberOf(field, *f);
  }
  std::optional<long long> numberOf(int field, const Field& f);
  // The findings of number(), apart from it: they are rare, and building their texts inline
  // would weigh on every number read.
  [[gnu::cold, gnu::noinline]] void refuseMissing(int field);
  [[gnu::cold, gnu::noinline]] void refuseNotNumber(int field, const Field& f);
  bool readsDevice();
  void keyString(const Field& f, bool numbersOnly, std::vector<KeyEvent>& events);
  void checkSequence(const Mapping& m, Position at);

  // The field joymap uses of that name (the last one), or none.
  const Field* field(int index) const {
    const size_t place = byName_[static_cast<size_t>(index)];
    return place == 0 ? nullptr : &st_.fields[place - 1];
  }
  // Adds a field of pairs, noting it under its name as the one joymap uses so far.
  void addField(int index, const Token& name, const Token& value) {
    st_.fields.push_back({name.text, value.text, value.kind == Token::String, name.at, value.at});
    if (index >= 0)
      byName_[static_cast<size_t>(index)] = static_cast<std::uint32_t>(st_.fields.size());
  }

  Statement& st_;
  ReaderScratch& scratch_;
  // Where the field of each name stands in the statement's fields, from 1; 0 for none.
  std::array<std::uint32_t, kFieldCount> byName_{};
  // The numbers number() read, by field; 0 for a field not read (or not there).
  // They are ints: readNumber() gives -1 for any value past one. Both tables are kept small,
  // as they are cleared for every statement.
  std::array<int, kFieldCount> numbers_{};
};

// A token the lexer refused, told with the byte that caused it.
void StatementReader::refuseError(const Token& t) {
  const size_t column = static_cast<size_t>(t.at.column - 1);
  const char c = t.at.line == st_.firstLine && column < st_.text.size() ? st_.text[column] : ' ';
  const bool printable = c > ' ' && c < 0x7f;
  const std::string byte = printable ? quote(std::string(1, c)) : "byte other than ASCII";
  if (t.text == kUnclosed) {
    refuse(t.at, "a string that is not closed", "end it with \" on the same line");
  } else if (t.text == kAfterWord) {
    refuse(t.at, "joymap allows no " + byte + " right after a word",
           c == '#' ? "put a blank before the #" : "quote the value, or leave it out");
  } else if (t.text == kUnderscore) {
    refuse(t.at, "joymap allows _ in a field name only", "leave the _ out");
  } else if (t.text == kWordAtEnd) {
    refuse(t.at, "a bare word ends the file, and joymap then looks for a =",
           "end the file with a line end");
  } else {
    refuse(t.at, "joymap allows no " + byte + " here", "quote the value, or leave it out");
  }
}

void StatementReader::read(std::span<const Token> tokens) {
  if (tokens.empty()) return;
  const Token& first = tokens[0];
  if (first.kind == Token::Error || first.kind == Token::Hang) {
    st_.kind = StatementKind::Unknown;
    refuse(first.at,
           first.kind == Token::Hang
               ? "joymap's loader hangs on " + std::string(first.text)
               : "joymap reads no line that begins so: " + std::string(first.text),
           "begin it with axis, button or shift, or make it a comment with #");
    return;
  }
  if (first.kind != Token::Keyword) {
    st_.kind = StatementKind::Unknown;
    refuse(first.at, "joymap knows no line that begins with " + quote(first.text),
           "begin it with axis, button or shift, or make it a comment with #");
    return;
  }
  for (const KindName& k : kKindNames) {
    if (sameName(k.keyword, first.text)) {
      st_.kind = k.kind;
      break;
    }
  }
  if (st_.kind == StatementKind::Joysticks || st_.kind == StatementKind::Code ||
      st_.kind == StatementKind::Include) {
    readArgument(tokens);
  } else {
    readPairs(tokens);
    if (!st_.refused) interpretPairs();
  }
}

// joysticks N, code "file", include "file": one argument, and nothing after it.
void StatementReader::readArgument(std::span<const Token> tokens) {
  const Token& keyword = tokens[0];
  const bool count = st_.kind == StatementKind::Joysticks;
  if (tokens.size() < 2) {
    refuse(keyword.endAt,
           std::string(keyword.text) + " without its " + (count ? "number" : "file name"),
           count ? "write the number of joysticks after it: joysticks 2"
                 : "name the file in quotes after it");
    return;
  }
  const Token& arg = tokens[1];
  if (st_.kind == StatementKind::Include && (arg.kind != Token::String || tokens.size() > 2)) {
    refuse(arg.at, "joymap's loader hangs on an include that is not one quoted file name",
           "write it as include \"file\"");
    return;
  }
  if (arg.kind == Token::Error || arg.kind == Token::Hang) {
    refuseError(arg);
    return;
  }
  if (arg.kind == Token::Word || arg.kind == Token::String) {
    st_.fields.push_back({{}, arg.text, arg.kind == Token::String, arg.at, arg.at});
  }
  if (tokens.size() > 2 || (st_.kind == StatementKind::Include && arg.kind != Token::String)) {
    refuse(tokens.size() > 2 ? tokens[2].at : arg.at,
           "joymap's loader hangs on a second word after " + std::string(keyword.text),
           count ? "write one number after it" : "name one file, in quotes");
    return;
  }
  if (count) {
    const std::optional<long long> n =
        arg.kind == Token::Word ? readNumber(arg.text) : std::nullopt;
    if (!n) {
      refuse(arg.at,
             "joysticks " + (arg.kind == Token::String ? quote(arg.text) : std::string(arg.text)) +
                 ": joymap takes a bare number here",
             "write the number of joysticks, 0 to 8");
    } else if (*n < 0 || *n > kJoysticks) {
      refuse(arg.at, "joysticks " + std::string(arg.text) + ": joymap makes 0 to 8 joysticks",
             "write a number from 0 to 8");
    }
  } else if (arg.kind != Token::String) {
    refuse(arg.at, std::string(keyword.text) + " takes its file name in quotes",
           std::string(keyword.text) + " \"" + std::string(arg.text) + "\"");
  }
}

void StatementReader::readPairs(std::span<const Token> tokens) {
  st_.fields.reserve(tokens.size() / 2);
  bool inStrays = false;
  bool lastWasKeys = false;
  for (size_t i = 1; i < tokens.size(); ++i) {
    const Token& t = tokens[i];
    if (t.kind == Token::Hang) {
      refuse(t.at, "joymap's loader hangs on " + std::string(t.text),
             "start the word with a letter or a digit");
      return;
    }
    if (t.kind == Token::Error) {
      refuseError(t);
      continue;
    }
    if (t.kind != Token::Name) {
      // Of a run of stray tokens the first is told. Right after a key string they are most
      // likely the rest of a key code that held a ", which ended the string early.
      const bool afterKeys = lastWasKeys;
      lastWasKeys = false;
      if (inStrays) continue;
      inStrays = true;
      if (afterKeys) {
        refuse(t.at, "a \" in the key code ends joymap's string there", "type [leftshift]' for \"");
      } else if (t.kind == Token::Keyword) {
        refuse(t.at, "a second " + std::string(t.text) + " on the line",
               "joymap reads one statement per line: start a new line");
      } else {
        refuse(t.at, quote(t.text) + " stands without a value", "write it as name=value");
      }
      continue;
    }
    const int index = fieldIndex(t.text);
    if (index < 0) {
      std::string lower(t.text);
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
      const bool capitals =
          lower != t.text &&
          std::find(std::begin(kFieldNames), std::end(kFieldNames), lower) != std::end(kFieldNames);
      refuse(t.at, "joymap knows no field " + std::string(t.text),
             capitals ? "field names are lower case: " + lower + "="
                      : "use one of joymap's fields, such as src= or target=");
    }
    if (i + 1 >= tokens.size()) {
      refuse(t.at, std::string(t.text) + "= has no value", "write it as name=value");
      return;
    }
    const Token& v = tokens[++i];
    if (v.kind == Token::Keyword) {
      refuse(v.at,
             std::string(t.text) + "=" + std::string(v.text) + ": joymap reads " +
                 std::string(v.text) + " as a keyword",
             "quote it: " + std::string(t.text) + "=" + quote(v.text));
      // Kept as the field it was meant to be: the statement is refused either way.
      addField(index, t, v);
      continue;
    }
    if (v.kind != Token::Word && v.kind != Token::String) {
      --i;  // the next loop turn tells of what stands there instead
      if (v.kind == Token::Name) {
        refuse(t.at, std::string(t.text) + "= has no value", "write it as name=value");
      }
      continue;
    }
    addField(index, t, v);
    inStrays = false;
    lastWasKeys =
        v.kind == Token::String && (index == F::button || index == F::plus || index == F::minus);
  }
}

std::optional<long long> StatementReader::numberOf(int index, const Field& f) {
  const std::optional<long long> n = readNumber(f.value);
  numbers_[static_cast<size_t>(index)] = static_cast<int>(n.value_or(0));
  if (!n) refuseNotNumber(index, f);
  return n;
}

void StatementReader::refuseMissing(int index) {
  const std::string name(kFieldNames[index]);
  refuse({st_.firstLine, 1}, "the line has no " + name + "=",
         "joymap needs " + name + "= on every " + std::string(keywordOf(st_.kind)) + " line");
}

void StatementReader::refuseNotNumber(int index, const Field& f) {
  const std::string name(kFieldNames[index]);
  refuse(f.valueAt, name + "=" + std::string(f.value) + ": joymap takes a number here",
         index == F::src ? "choose a source axis, or leave the axis without a stick"
         : f.value.starts_with("0X")
             ? "write hexadecimal after 0x (a lower-case x)"
             : "write it in decimal, or in hexadecimal after 0x (a lower-case x)");
}

// The joystick a line names: vendor and product, or id.
bool StatementReader::readsDevice() {
  const std::optional<long long> vendor = number(F::vendor), product = number(F::product);
  number(F::id);
  if (st_.refused) return false;
  if (!field(F::id) && (!field(F::vendor) || !field(F::product))) {
    refuse({st_.firstLine, 1},
           field(F::vendor) || field(F::product) ? "the line names vendor= or product= alone"
                                                 : "the line names no joystick",
           "give both vendor= and product= of the stick");
    return false;
  }
  (void)vendor;
  (void)product;
  return true;
}

void StatementReader::interpretPairs() {
  switch (st_.kind) {
    case StatementKind::Axis:
    case StatementKind::Button:
    case StatementKind::Shift:
      interpretMapping();
      return;
    case StatementKind::Script:
      if (readsDevice()) number(F::device, true);
      return;
    case StatementKind::Joystick: {
      const std::optional<long long> device = number(F::device, true);
      number(F::axes);
      number(F::buttons);
      if (device && (*device < 0 || *device > kDevices)) {
        refuse(field(F::device)->valueAt,
               "device=" + std::string(field(F::device)->value) +
                   ": joymap has virtual joysticks 0 to 7",
               "write a device from 0 to 7");
      } else if (device && *device == kDevices) {
        lose(field(F::device)->valueAt,
             "device=8 is past joymap's virtual joysticks 0 to 7: joymap writes beyond its table",
             "write a device from 0 to 7");
      }
      return;
    }
    default:
      return;
  }
}

void StatementReader::keyString(const Field& f, bool numbersOnly, std::vector<KeyEvent>& events) {
  const size_t before = st_.findings.size();
  parseKeyString(f.value, f.valueAt, st_.findings, events);
  for (size_t i = before; i < st_.findings.size(); ++i) {
    if (st_.findings[i].severity == Severity::Refused) st_.refused = true;
  }
  const bool named =
      std::any_of(events.begin(), events.end(), [](const KeyEvent& e) { return !e.name.empty(); });
  if (numbersOnly && named && !st_.refused) {
    refuse(f.valueAt,
           std::string(f.name) + "=" + std::string(f.value) +
               ": a joystick target takes a number here",
           "write the virtual button's number");
  }
}

void StatementReader::interpretMapping() {
  const bool isAxis = st_.kind == StatementKind::Axis;
  const bool isShift = st_.kind == StatementKind::Shift;
  if (!readsDevice()) return;
  Mapping m = scratch_.take();
  // A line refused on the way gives the storage back.
  struct GiveBack {
    Mapping& m;
    ReaderScratch& scratch;
    ~GiveBack() { scratch.keep(m); }
  } giveBack{m, scratch_};
  m.kind = st_.kind;
  const Field* vendor = field(F::vendor);
  const Field* product = field(F::product);
  m.vendor = vendor ? low16(numbers_[F::vendor]) : 0;
  m.product = product ? low16(numbers_[F::product]) : 0;
  const std::optional<long long> src = number(F::src, true);
  if (!src) return;
  const Field& srcField = *field(F::src);
  if (isAxis) {
    m.source = static_cast<int>(static_cast<std::uint8_t>(*src));
    m.sourceArrives = m.source < kAxisSources;
  } else {
    const int code = low16(*src + kButtonBase);
    m.source = code - kButtonBase;
    m.sourceArrives = code >= kFirstButtonCode && code <= kLastKeyCode;
  }

  if (isShift) {
    // joymap reads nothing else of a shift line.
    const Field* target = field(F::target);
    if (target && target->value == "kbd") {
      const Field* keys = field(F::button);
      lose(target->at,
           "joymap ignores the target of a shift line" +
               (keys ? ": its keys " + std::string(keys->value) + " are never typed"
                     : std::string()),
           "give the keys to another button; the shift button only shifts");
    } else if (target && target->value == "joybtn") {
      note(target->at, "the game never sees the shift button: joymap keeps it to switch the layer",
           "nothing to do, if that is meant");
    }
    if (!m.sourceArrives) {
      lose(srcField.valueAt, "joymap never sees button src=" + std::string(srcField.value),
           "choose one of the stick's buttons");
    }
    st_.mapping = std::move(m);
    return;
  }

  // Flags: only the first separator splits, so two flags at most.
  if (const Field* flags = field(F::flags)) {
    const std::string v(flags->value);
    const std::string_view whole = flags->value;
    const size_t cut = flagSeparator(whole);
    const std::string_view pieces[] = {whole.substr(0, cut), cut == std::string::npos
                                                                 ? std::string_view()
                                                                 : whole.substr(cut + 1)};
    for (size_t i = 0; i < (cut == std::string::npos ? 1u : 2u); ++i) {
      const std::string_view piece = pieces[i];
      const auto known = std::find_if(std::begin(kFlagNames), std::end(kFlagNames),
                                      [&](const FlagName& f) { return sameName(f.name, piece); });
      if (known != std::end(kFlagNames)) {
        m.flags.*(known->flag) = true;
      } else if (piece.empty()) {
        refuse(flags->valueAt, "flags=" + v + ": an empty flag", "leave out the extra , or ;");
      } else if (flagSeparator(piece) != std::string::npos) {
        refuse(flags->valueAt, "flags=" + v + ": joymap reads two flags at most",
               "keep the two that matter");
      } else {
        refuse(flags->valueAt, "joymap knows no flag " + std::string(piece),
               "use shift, invert, press, release, autorelease, binary or trinary (lower case)");
      }
    }
  }
  m.shifted = m.flags.shift;

  const Field* target = field(F::target);
  if (!target) {
    refuse({st_.firstLine, 1}, "the line has no target=", "add target=joyaxis, joybtn or kbd");
    return;
  }
  const auto targetName =
      std::find_if(std::begin(kTargetNames), std::end(kTargetNames), [&](const TargetName& t) {
        return t.name == target->value && (t.bareAllowed || target->quoted);
      });
  if (targetName == std::end(kTargetNames)) {
    refuse(target->valueAt, "joymap knows no target " + std::string(target->value),
           "use joyaxis, joybtn, kbd or mouse (lower case)");
    return;
  }
  m.target = targetName->kind;
  const Field* button = field(F::button);
  const Field* axis = field(F::axis);
  const Field* plus = field(F::plus);
  const Field* minus = field(F::minus);
  if (m.target == TargetKind::JoyAxis) {
    m.output = OutputKind::AxisType;
  } else if (m.target == TargetKind::JoyButton) {
    m.output = OutputKind::ButtonType;
  } else {
    const bool buttonType = button || plus || minus;
    if (buttonType && axis) {
      refuse(axis->at,
             "axis= with button=, plus= or minus= on a " + std::string(target->value) + " target",
             "keep either axis= or the keys");
      return;
    }
    m.output = buttonType ? OutputKind::ButtonType
               : axis     ? OutputKind::AxisType
                          : OutputKind::Nothing;
  }
  const bool joystickTarget = m.target == TargetKind::JoyButton || m.target == TargetKind::Joystick;

  number(F::device);
  number(F::speed);
  if (isAxis) {
    for (const int f : {F::axis, F::min, F::max, F::deadzone}) number(f);
  }
  // On a button line, axis= names a virtual axis of a joystick target only: on a keyboard or
  // mouse target joymap reads it as the line's key string, as it would button=.
  const bool keysInAxis = !isAxis && m.output == OutputKind::AxisType &&
                          (m.target == TargetKind::Keyboard || m.target == TargetKind::Mouse);
  if (m.output == OutputKind::AxisType && !keysInAxis) number(F::axis);
  if (st_.refused) return;
  const auto value = [&](int index) { return numbers_[static_cast<size_t>(index)]; };
  const int device = value(F::device);
  m.device = device & 0xf;
  m.speed = value(F::speed);
  if (isAxis) {
    m.min = value(F::min);
    m.max = value(F::max);
    m.deadzone = value(F::deadzone);
  }

  if (m.output == OutputKind::AxisType && !keysInAxis) m.targetNumber = value(F::axis);
  if (isAxis) {
    if (plus) keyString(*plus, joystickTarget, m.plus);
    if (minus) keyString(*minus, joystickTarget, m.minus);
  } else if (m.output == OutputKind::ButtonType) {
    // A joystick target reads button= as a number; axis= in its place it plays as keys.
    const Field* keys = button ? button : axis;
    if (keys) {
      keyString(*keys, joystickTarget && button, m.keys);
    } else {
      m.replaysPrevious = true;
    }
  } else if (keysInAxis) {
    keyString(*axis, false, m.keys);
  }
  if (st_.refused) return;
  if (joystickTarget && !m.keys.empty() && m.output == OutputKind::ButtonType) {
    m.targetNumber = m.keys.front().code;
  }

  const bool toJoystick = m.target == TargetKind::JoyAxis || joystickTarget;
  // Keyboard and mouse lines never use their device.
  if (toJoystick && device > kDevices) {
    refuse(
        field(F::device)->valueAt,
        "device=" + std::string(field(F::device)->value) + ": joymap has virtual joysticks 0 to 7",
        "write a device from 0 to 7");
    return;
  }
  if (toJoystick && device == kDevices) {
    lose(field(F::device)->valueAt,
         "device=8 is past joymap's virtual joysticks 0 to 7: joymap writes beyond its table",
         "write a device from 0 to 7");
  } else if (toJoystick && device < 0) {
    lose(field(F::device)->valueAt,
         "device=" + std::string(field(F::device)->value) + " is no virtual joystick joymap makes",
         "write a device from 0 to 7");
  }

  if (!m.sourceArrives) {
    lose(srcField.valueAt,
         std::string("joymap never sees ") + (isAxis ? "axis" : "button") +
             " src=" + std::string(srcField.value),
         isAxis ? "choose a source axis from 0 to 63" : "choose one of the stick's buttons");
  }
  if (!field(F::vendor) && field(F::id)) {
    lose(field(F::id)->at, "joymap does not choose the stick by id=: the line maps nothing",
         "give the stick's vendor= and product=");
  }
  if (m.output == OutputKind::Nothing) {
    lose(target->at, "the line does nothing: it has no button=, plus=, minus= or axis=",
         "give it the keys or the axis it drives");
  }
  if (m.replaysPrevious) {
    lose(target->at, "without button= joymap plays the keys of the button line before it",
         "give it button=");
  }
  if (isAxis && m.deadzone < 0) {
    lose(field(F::deadzone)->valueAt,
         "a negative deadzone pushes the axis away from its centre instead of holding it there",
         "write a deadzone of 0 or more");
  } else if (isAxis && m.deadzone >= kFullScale) {
    lose(field(F::deadzone)->valueAt, "a deadzone of the whole range leaves the axis no travel",
         "write a deadzone below 32767");
  }
  if (m.target == TargetKind::Keyboard) {
    const Position at = (button ? button : target)->valueAt;
    checkSequence(m, at);
    const bool raw = m.keys.size() == 1 && m.keys[0].name.empty();
    if (raw && m.keys[0].code == 0) {
      lose(at, "types nothing", "type a key sequence and translate it, or untick its keyboard box");
    } else if (raw && button) {
      const std::string_view name = keyNameOf(m.keys[0].code);
      note(at,
           "joymap reads button=" + std::string(button->value) + " as the key code " +
               std::string(button->value) +
               (name.empty() ? ", a key joymap has no name for" : ", the key " + std::string(name)),
           "type the key by its name if another was meant, such as [num1] for 1");
    }
  }
  if (isAxis) {
    // What each direction of the axis does.
  } else {
    const bool oneEvent = m.keys.size() == 1;
    m.onPress = !m.flags.release;
    m.onRelease = m.flags.release || (oneEvent && !m.flags.press) || m.replaysPrevious;
  }
  st_.mapping = std::move(m);
}

// Keys a keyboard line leaves held, or releases before it pressed them.
void StatementReader::checkSequence(const Mapping& m, Position at) {
  if (m.keys.empty() || m.flags.autorelease) return;
  // A lone event without press or release flags is played back flipped on the release.
  const bool selfReleasing = m.keys.size() == 1 && !m.flags.press && !m.flags.release;
  if (selfReleasing) {
    if (m.keys[0].release) {
      lose(at,
           "REL " + std::string(m.keys[0].name) +
               " first releases the key, and the button's release then presses it and leaves it "
               "held",
           "leave out REL");
    }
    return;
  }
  // A key is its name, or its code when it has none; the text is built only to be told.
  const auto sameKey = [](const KeyEvent* a, const KeyEvent& b) {
    return a->code == b.code && a->name == b.name;
  };
  const auto keyText = [](const KeyEvent& e) {
    return e.name.empty() ? std::to_string(e.code) : std::string(e.name);
  };
  std::vector<const KeyEvent*>& held = scratch_.held;
  held.clear();
  for (const KeyEvent& e : m.keys) {
    const auto it =
        std::find_if(held.begin(), held.end(), [&](const KeyEvent* k) { return sameKey(k, e); });
    if (!e.release) {
      if (it == held.end()) held.push_back(&e);
    } else if (it != held.end()) {
      held.erase(it);
    } else {
      const std::string key = keyText(e);
      lose(at, "REL " + key + " releases a key the sequence has not pressed",
           "press it first, or leave REL " + key + " out");
    }
  }
  if (!held.empty()) {
    std::string keys;
    for (const KeyEvent* k : held) keys += (keys.empty() ? "" : ", ") + keyText(*k);
    lose(at, keys + (held.size() == 1 ? " stays" : " stay") + " held after the sequence",
         "end it with REL " + keyText(*held.back()));
  }
}

}  // namespace

std::string_view keywordOf(StatementKind kind) {
  for (const KindName& k : kKindNames) {
    if (k.kind == kind) return k.keyword;
  }
  return {};
}

const Field* Statement::field(std::string_view name) const {
  const auto found = std::find_if(fields.rbegin(), fields.rend(),
                                  [name](const Field& f) { return f.name == name; });
  return found == fields.rend() ? nullptr : &*found;
}

namespace {

// Reads statement after statement from the lexer. What one statement is never depends on the
// statements after it, but for the finding of a bare "joysticks", which becomes a hang once a line
// that is not empty follows: the reader tells of such a statement, and its caller mends it.
class StatementParser {
 public:
  explicit StatementParser(std::string_view text) : text_(text), lexer_(text) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      ++lines_;
    }
  }

  bool atEnd() const { return ended_ || lexer_.offset() >= text_.size(); }
  size_t lineCount() const { return lines_; }

  // Reads the next statement into `st`, clearing it first but keeping the storage it has.
  // Returns whether it is a bare "joysticks" that a later line that is not empty makes hang.
  bool read(Statement& st);

 private:
  std::string_view text_;
  Lexer lexer_;
  size_t lines_ = 1;
  // One statement's tokens, the first tokenCount_ of them: the tokens stay from statement to
  // statement, and each is read over in place.
  std::vector<Token> tokens_;
  size_t tokenCount_ = 0;

  Token& nextToken() {
    if (tokenCount_ == tokenRoom_) {
      tokens_.resize(std::max<size_t>(16, 2 * tokenRoom_));
      tokenRoom_ = tokens_.size();
    }
    return tokens_.data()[tokenCount_++];
  }
  size_t tokenRoom_ = 0;  // tokens_.size(), kept apart: the vector's size costs a division
  bool afterInclude_ = false;
  bool ended_ = false;
  ReaderScratch scratch_;
};

void clearKeepingStorage(Statement& st, ReaderScratch& scratch) {
  st.firstLine = st.lastLine = 1;
  st.text = {};
  st.kind = StatementKind::Empty;
  st.fields.clear();
  st.comment.reset();
  st.commentAt = {};
  st.refused = st.skipped = false;
  st.findings.clear();
  if (st.mapping) scratch.keep(*st.mapping);
  st.mapping.reset();
}

bool StatementParser::read(Statement& st) {
  clearKeepingStorage(st, scratch_);
  // A statement starts at the start of a line: the one before ended with its line end.
  const size_t from = lexer_.offset();
  tokenCount_ = 0;
  lexer_.takeComment();
  // Each token is read into its place in `tokens_`; the line end or the end of the text that
  // closes the statement is taken off again.
  Token* t = &nextToken();
  lexer_.next(*t);
  st.firstLine = t->at.line;
  int lastLine = t->at.line;
  while (t->kind != Token::LineEnd && t->kind != Token::End) {
    lastLine = t->endAt.line;
    if (t->kind == Token::Hang) lexer_.skipLine();
    const bool nameAtLineEnd = t->kind == Token::Name;
    t = &nextToken();
    lexer_.next(*t);
    // A field with no value takes the first word of the next line.
    if (nameAtLineEnd && t->kind == Token::LineEnd) lexer_.next(*t);
  }
  const Token::Kind endKind = t->kind;
  const Position endAt = t->at;
  --tokenCount_;
  const std::span<const Token> tokens(tokens_.data(), tokenCount_);
  if (endKind == Token::LineEnd) lastLine = endAt.line;
  // A field without a value may have read on into the file's last line, up to its end.
  if (endKind == Token::End && endAt.column > 1) lastLine = std::max(lastLine, endAt.line);
  if (lexer_.hasComment()) lastLine = std::max(lastLine, lexer_.commentAt().line);
  st.lastLine = lastLine;
  // The text runs to the end of the last line: the line end just read, or at the end of the map
  // the end of the line a field without a value read on into.
  size_t to = lexer_.offset() - 1;
  if (endKind == Token::End) {
    to = from;
    for (int line = st.firstLine;; ++line) {
      const size_t end = text_.find('\n', to);
      if (end == std::string_view::npos || line == st.lastLine) {
        to = std::min(end, text_.size());
        break;
      }
      to = end + 1;
    }
  }
  st.text = text_.substr(from, to - from);
  if (lexer_.hasComment()) {
    st.comment.emplace(lexer_.comment());
    st.commentAt = lexer_.commentAt();
  }
  StatementReader reader(st, scratch_);
  reader.read(tokens);
  st.skipped = afterInclude_;
  if (st.skipped) {
    st.refused = false;
    st.findings.clear();
    st.mapping.reset();
  }
  if (st.kind == StatementKind::Include && !st.refused && !st.skipped) afterInclude_ = true;
  if (endKind == Token::End) ended_ = true;
  // A bare "joysticks" that joymap never reads (after an include) holds no loader up.
  return st.kind == StatementKind::Joysticks && tokens.size() == 1 && !st.skipped &&
         !st.findings.empty();
}

// A bare "joysticks" reads on into the next line that is not empty, and the loader hangs there.
void hangsOnNextLine(Statement& joysticks) {
  Finding& told = joysticks.findings.back();
  told = {told.at, Severity::Refused, "joymap's loader hangs on joysticks without its number",
          "write the number of joysticks after it: joysticks 2"};
}

}  // namespace

ParsedMap parseMap(std::string_view text) {
  ParsedMap map;
  map.text = std::make_shared<const std::string>(text);
  StatementParser parser(*map.text);
  map.statements.reserve(parser.lineCount());
  std::optional<size_t> waiting;  // a bare "joysticks" that a later line makes hang
  while (!parser.atEnd()) {
    Statement& st = map.statements.emplace_back();
    const bool waits = parser.read(st);
    if (waiting && st.kind != StatementKind::Empty) {
      hangsOnNextLine(map.statements[*waiting]);
      waiting.reset();
    }
    if (waits) waiting = map.statements.size() - 1;
    if (st.refused) map.refused = true;
  }
  return map;
}

struct StatementStream::State {
  explicit State(std::string_view text) : parser(text) {}

  StatementParser parser;
  Statement current;            // read over for each statement, its storage kept
  std::deque<Statement> ahead;  // read on past a bare "joysticks", not handed out yet
  size_t handedOut = 0;
};

StatementStream::StatementStream(std::string_view text) : state_(std::make_unique<State>(text)) {}

StatementStream::~StatementStream() = default;

const Statement* StatementStream::next() {
  State& s = *state_;
  if (!s.ahead.empty()) {
    s.current = std::move(s.ahead.front());
    s.ahead.pop_front();
    ++s.handedOut;
    return &s.current;
  }
  if (s.parser.atEnd()) return nullptr;
  ++s.handedOut;
  if (!s.parser.read(s.current)) return &s.current;
  // Read on until a line that is not empty tells what the bare "joysticks" does.
  s.ahead.push_back(std::move(s.current));
  size_t waiting = 0;
  while (!s.parser.atEnd()) {
    Statement& later = s.ahead.emplace_back();
    const bool waits = s.parser.read(later);
    if (later.kind == StatementKind::Empty) continue;
    hangsOnNextLine(s.ahead[waiting]);
    if (!waits) break;
    waiting = s.ahead.size() - 1;
  }
  s.current = std::move(s.ahead.front());
  s.ahead.pop_front();
  return &s.current;
}

size_t StatementStream::index() const { return state_->handedOut - 1; }

size_t StatementStream::lineCount() const { return state_->parser.lineCount(); }

}  // namespace tandrel::joymap
